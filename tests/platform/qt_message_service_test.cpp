/*
 * Checks the Qt message box in three steps: the box as it is built, the answer derived from a
 * pressed button, and a whole call that waits for a click. The first two need no event loop, so a
 * fault in wording or mapping shows up apart from the modal call.
 */
#include <QAbstractButton>
#include <QtTest>

#include "platform/ui/qt_message_service.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;

// Qt Test runs the private slots as tests and finds them through the meta-object, which is why the
// class has Q_OBJECT and the moc file is included after it.
class QtMessageServiceTest : public QObject {
    Q_OBJECT
private slots:
    void buildsTheBoxAsAsked() {
        auto box = BuildMessageBox("Do you want to save the changes you made?", MsgIcon::Warning,
                                   MsgButtons::YesNoCancel, "P-LINK QV", nullptr);
        QCOMPARE(box->windowTitle(), QString("P-LINK QV"));
        QCOMPARE(box->text(), QString("Do you want to save the changes you made?"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // With plain text Qt does not interpret a message that happens to look like markup.
        QCOMPARE(box->textFormat(), Qt::PlainText);
    }

    void answersTheButtonPressed() {
        QCOMPARE(AnswerOf(QMessageBox::Yes, MsgButtons::YesNoCancel), MsgAnswer::Yes);
        QCOMPARE(AnswerOf(QMessageBox::No, MsgButtons::YesNo), MsgAnswer::No);
        QCOMPARE(AnswerOf(QMessageBox::Retry, MsgButtons::RetryCancel), MsgAnswer::Retry);
        // Without a pressed button the answer is Cancel where the box offers it, and Ok where that
        // is the sole button.
        QCOMPARE(AnswerOf(QMessageBox::NoButton, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
        QCOMPARE(AnswerOf(QMessageBox::NoButton, MsgButtons::Ok), MsgAnswer::Ok);
    }

    void showsAndReturnsTheClickedAnswer() {
        QtMessageService service;
        // The click is queued before the call because Show does not return until the box is
        // answered. The timer fires once the box's own event loop runs, when the box is the active
        // modal widget.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(service.Show("Question?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    }
};

int main(int argc, char** argv) { return test::RunQtTests<QtMessageServiceTest>(argc, argv); }
#include "qt_message_service_test.moc"
