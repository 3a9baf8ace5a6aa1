// A block dialog opened from its ladder cell in the started program: what OK writes, the check
// that follows, and the undo store, which a block dialog leaves alone.
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/main_window.h"
#include "blocks/ui/timer_dialog_window.h"
#include "tests/app/editor_session.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {

// Edit > Properties of the selected contact.
void OpenProperties(Session& s) { s.program.MainWindow()->CellItems[9]->trigger(); }

class BlockDialogSessionTests : public QObject {
    Q_OBJECT
private slots:
    void aTimerOpenedFromItsCellWritesItsBlockWithoutAnUndoPoint() {
        Session s;
        QVERIFY(s.Start());
        s.Choose("Timers", 2);
        s.Click(kCellContact, 0, 0.3, 0.2);
        QCOMPARE(int(s.program.program.ladder_cells[1]), 212);  // T3
        const int undo_top = s.program.UndoStore().UndoTop();
        const bool can_undo = s.program.UndoStore().CanUndoMore();

        bool shown = false;
        s.on_modal = [&](QDialog& dialog) {
            auto* form = qobject_cast<TimerDialogWindow*>(&dialog);
            QVERIFY(form);
            dialog.show();
            shown = true;
            QTest::keyClicks(form->CommentBox, "pump delay");
            form->OkButton->click();
            QVERIFY(!dialog.isVisible());
        };
        OpenProperties(s);
        QVERIFY(shown);

        QCOMPARE(s.program.program.comments_t[2], std::string("pump delay"));
        QVERIFY(s.program.session.program_modified);
        QVERIFY(!s.program.dialogs.timer_form_loaded);
        QCOMPARE(s.program.dialogs.current_timer, 2);
        // The check that follows the dialog sees the timer used.
        QCOMPARE(s.program.program.timer_params[TimerIndex(0, 2)] & 1, 1);
        QCOMPARE(s.program.UndoStore().UndoTop(), undo_top);
        QCOMPARE(s.program.UndoStore().CanUndoMore(), can_undo);
    }

    // Cancel drops the edits: the document is as it was, and nothing is marked modified.
    void cancelLeavesTheDocumentAsItWas() {
        Session s;
        QVERIFY(s.Start());
        s.Choose("Timers", 0);
        s.Click(kCellContact, 0, 0.3, 0.2);
        const LadderProgram before = s.program.program;
        const bool modified = s.program.session.program_modified;
        s.on_modal = [&](QDialog& dialog) {
            auto* form = qobject_cast<TimerDialogWindow*>(&dialog);
            QVERIFY(form);
            dialog.show();
            QTest::keyClicks(form->CommentBox, "dropped");
            form->CancelButton->click();
        };
        OpenProperties(s);
        QVERIFY(s.program.program == before);
        QCOMPARE(s.program.session.program_modified, modified);
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::BlockDialogSessionTests>(argc, argv);
}
#include "block_dialog_session_test.moc"
