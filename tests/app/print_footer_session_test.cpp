// The print-footer edit mode in the started program: File > Edit Print Footer and the panel's OK
// button switch it, the editor takes the mode's size and ignores keys and clicks, the boxes take
// only what they accept, and the toolbox and the error list come back as they were.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QtTest>

#include "app/frm_main.h"
#include "app/startup.h"
#include "editor/form1.h"
#include "editor/form2.h"
#include "platform/recording_message_service.h"
#include "tests/support/fakes.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {
namespace {

// The started program over a scratch folder, on a 768-pixel screen of 96 DPI, with footer texts.
struct Session {
    Session() {
        qputenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str());
        qputenv("XDG_CONFIG_HOME", folder.path().c_str());
        qputenv("XDG_RUNTIME_DIR", folder.path().c_str());
        QFile::copy(QString::fromStdString(FixturePath("../../resources/Config.ini")),
                    QString::fromStdString(folder.File("Config.ini")));
    }
    bool Start() {
        const char* argv[] = {"plinkqv"};
        if (!program.Main(1, argv)) return false;
        main = program.MainWindow();
        form1 = qobject_cast<Form1*>(main->Form1);
        form2 = qobject_cast<Form2*>(main->Form2);
        const char* texts[] = {"Pump station", "Ana", "v1.0", "Rui", "2024", "Page 1"};
        for (size_t i = 0; i < 6; ++i) program.program.gstrFooterTexts[i] = texts[i];
        program.program.gstrFooterTexts[6] = "kept";
        return form1 && form2;
    }
    QLineEdit* Box(int i) const { return form1->Picture1->Text2[static_cast<size_t>(i)]; }
    QWidget* Frame(QWidget* child) const { return main->SubWindowOf(child); }
    bool Modified() const { return program.session.gblnProgramModified; }

    ScratchFolder folder;
    RecordingMessageService messages;
    ScriptedFileChooser files;
    FixedDisplayMetrics display{768, 96, 96};
    Application program{{&messages, [](QDialog&) {}, &files, &display}};
    frmMain* main = nullptr;
    Form1* form1 = nullptr;
    Form2* form2 = nullptr;
};

}  // namespace

class PrintFooterSessionTests : public QObject {
    Q_OBJECT
private slots:
    void modeWindowTextsAndWindowsAsTheyWere() {
        Session s;
        QVERIFY(s.Start());
        const auto texts = s.program.program.gstrFooterTexts;
        // The toolbox closed by View > Function Toolbox; the error list open with a row.
        s.main->mnuViewFuncSelector->trigger();
        QVERIFY(s.Frame(s.form2)->isHidden());
        auto* row = new QLabel("E1 Rung 3", s.main->error_form);
        QVERIFY(s.main->mnuViewErrors->isChecked());

        s.main->mnuEditPrintFooter->trigger();
        QVERIFY(s.main->mnuEditPrintFooter->isChecked());
        QVERIFY(s.main->mnuEditPrintFooter->isEnabled());
        QVERIFY(s.form1->Picture1->isVisible());
        QVERIFY(s.form1->Command4->isVisible());
        QVERIFY(!s.form1->VScroll1->isVisible());
        QVERIFY(!s.form1->Picture4->isEnabled());
        QCOMPARE(s.form1->Picture1->Label4[1]->text(), QString("Author :"));
        QVERIFY(!s.form1->Picture1->Label4[5]->isEnabled());
        QVERIFY(!s.Box(5)->isEnabled());
        QCOMPARE(s.Box(0)->text(), QString("Pump station"));
        QCOMPARE(s.Box(5)->text(), QString("Page 1"));
        QCOMPARE(s.Frame(s.form1)->pos(), QPoint(0, 0));
        QCOMPARE(s.Frame(s.form1)->size(), QSize(15315 / 15, qRound(9920 / 15.0)));
        QVERIFY(s.Frame(s.main->error_form)->isHidden());
        QVERIFY(!s.main->mnuViewErrors->isChecked());
        QVERIFY(s.main->toolbarMain->isHidden());
        QVERIFY(!s.main->mnuEditUndo->isVisible());
        QVERIFY(!s.main->mnuEditBar2->isVisible());
        QVERIFY(!s.main->mnuEditFind->isEnabled());
        QVERIFY(!s.main->mnuFileSave->isEnabled());

        // Leaving by the panel's OK button, nothing typed.
        QTest::mouseClick(s.form1->Command4, Qt::LeftButton);
        QVERIFY(!s.main->mnuEditPrintFooter->isChecked());
        QVERIFY(!s.form1->Picture1->isVisible());
        QVERIFY(s.form1->VScroll1->isVisible());
        QVERIFY(s.form1->Picture4->isEnabled());
        QCOMPARE(s.program.program.gstrFooterTexts, texts);
        QVERIFY(!s.Modified());
        QVERIFY(s.Frame(s.form2)->isHidden());
        QVERIFY(!s.main->mnuViewFuncSelector->isChecked());
        QVERIFY(!s.Frame(s.main->error_form)->isHidden());
        QVERIFY(s.main->mnuViewErrors->isChecked());
        QVERIFY(row->parent() == s.main->error_form);
        QCOMPARE(row->text(), QString("E1 Rung 3"));
        QVERIFY(!s.main->toolbarMain->isHidden());
        QVERIFY(s.main->mnuEditUndo->isVisible() && s.main->mnuEditBar2->isVisible());
        QVERIFY(s.main->mnuFileSave->isEnabled());
    }

    void keysAndGridClicksDoNothingAndBoxesFilterTyping() {
        Session s;
        QVERIFY(s.Start());
        // An element chosen in the toolbox, ready to be placed by a click.
        s.form2->findChild<QAction*>("Inputs")->trigger();
        auto* element = s.form2->findChild<QLabel*>("lblElement_0");
        QVERIFY(element);
        QTest::mouseClick(element, Qt::LeftButton);
        const EditorState before = s.program.editor;
        const auto cells = s.program.program.gbytLadderCells;

        s.main->mnuEditPrintFooter->trigger();
        const int selected = s.program.editor.gintSelScreenIndex;
        for (QWidget* target : {static_cast<QWidget*>(s.form1->Grid()),
                                static_cast<QWidget*>(s.form1), static_cast<QWidget*>(s.Box(2))})
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right})
                QTest::keyClick(target, key,
                                key == Qt::Key_End ? Qt::ControlModifier : Qt::KeyboardModifiers());
        QCOMPARE(s.form1->VScroll1->value(), 0);
        QCOMPARE(s.program.editor.gintSelScreenIndex, selected);
        const QRect cell = s.form1->Grid()->CellRect(kCellContact, 4);
        QTest::mouseClick(s.form1->Grid(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(s.form1->Command2[3], Qt::LeftButton);
        QCOMPARE(s.program.program.gbytLadderCells, cells);
        QCOMPARE(s.program.editor.intSelectedRung, before.intSelectedRung);

        // Typed: the full stop and Enter insert nothing, the 45th character is refused.
        QLineEdit* project = s.Box(0);
        project->setFocus();
        project->setCursorPosition(4);
        QTest::keyClicks(project, ".x");
        QTest::keyClick(project, Qt::Key_Return);
        QCOMPARE(project->text(), QString("Pumpx station"));
        QLineEdit* version = s.Box(2);
        QTest::keyClick(version, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(version, Qt::Key_Backspace);
        QTest::keyClicks(version, QString(44, 'z') + "y");
        QCOMPARE(version->text(), QString(44, 'z'));
        // Pasted: the same filters.
        QLineEdit* date = s.Box(4);
        date->setCursorPosition(0);
        QGuiApplication::clipboard()->setText("1.\n2");
        QTest::keyClick(date, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(date->text(), QString("122024"));
        QCOMPARE(date->cursorPosition(), 2);
        QGuiApplication::clipboard()->setText("q");
        QTest::keyClick(version, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(version->text(), QString(44, 'z'));

        // Stored only when the mode is left; the Author's change marks the program modified.
        QCOMPARE(s.program.program.gstrFooterTexts[0], std::string("Pump station"));
        QTest::keyClicks(s.Box(1), " Lima");
        QVERIFY(!s.Modified());
        s.main->mnuEditPrintFooter->trigger();
        QCOMPARE(s.program.program.gstrFooterTexts[0], std::string("Pumpx station"));
        QCOMPARE(s.program.program.gstrFooterTexts[1], std::string("Ana Lima"));
        QCOMPARE(s.program.program.gstrFooterTexts[2], std::string(44, 'z'));
        QCOMPARE(s.program.program.gstrFooterTexts[4], std::string("122024"));
        QCOMPARE(s.program.program.gstrFooterTexts[6], std::string("kept"));
        QVERIFY(s.Modified());
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::PrintFooterSessionTests>(argc, argv);
}

#include "print_footer_session_test.moc"
