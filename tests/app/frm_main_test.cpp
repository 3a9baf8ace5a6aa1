/*
 * Shows the main window on the screen and checks that its title is the program's name, still
 * untranslated.
 */
#include <QtTest>

#include "app/frm_main.h"

class FrmMainTest : public QObject {
    Q_OBJECT
private slots:
    void opensTitledWithTheProgramName() {
        plinkqv::frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("P-LINK QV"));
    }
};

QTEST_MAIN(FrmMainTest)
#include "frm_main_test.moc"
