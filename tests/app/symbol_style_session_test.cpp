// The ladder symbol style in the started program: View > Edit Mode makes a style the editor's,
// its marks show it, the cells are drawn in it, and the next start takes it from the settings
// store. A binary of its own, so that the style it stores meets no other test.
#include <array>

#include "tests/app/editor_session.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {
namespace {

// One start of the program over the folders set before it.
struct Run {
    bool Start() {
        const char* argv[] = {"plinkqv"};
        if (!program.Main(1, argv)) return false;
        main = program.MainWindow();
        editor_window = qobject_cast<LadderEditorWindow*>(main->editor_window);
        return editor_window != nullptr;
    }
    QList<bool> Marks() const {
        QList<bool> marks;
        for (QAction* item : main->EditModeItems) marks << item->isChecked();
        return marks;
    }
    // What contact 0 shows with I1 on it.
    CellPicture DrawnI1() {
        program.program.ladder_cells[0] = 73;
        program.program.ladder_cells[1] = 210;
        editor_window->RefreshLadderView(false);
        return editor_window->Grid()->Contact(0).drawn;
    }

    RecordingMessageService messages;
    FixedDisplayMetrics display{768, 96, 96};
    Application program{{.messages = &messages, .run_modal = [](QDialog&) {}, .display = &display}};
    MainWindow* main = nullptr;
    LadderEditorWindow* editor_window = nullptr;
};

}  // namespace

class SymbolStyleSessionTests : public QObject {
    Q_OBJECT
private slots:
    void theStyleChosenInTheViewMenuIsTheEditorsAndOutlivesARestart() {
        ScratchFolder folder;
        Session::Folders folders{folder};
        std::array<CellPicture, 3> drawn;  // contact 0 in each style
        {
            Run run;
            QVERIFY(run.Start());
            // Nothing stored yet: style 0.
            QCOMPARE(run.program.editor.symbol_style, SymbolStyle::Zelmo);
            QCOMPARE(run.Marks(), (QList<bool>{true, false, false}));
            drawn[0] = run.DrawnI1();
            // The item already marked, chosen again, keeps its mark.
            for (int item : {1, 2, 2}) {
                run.main->EditModeItems[static_cast<size_t>(item)]->trigger();
                QCOMPARE(run.program.editor.symbol_style, static_cast<SymbolStyle>(item));
                QList<bool> marks = {false, false, false};
                marks[item] = true;
                QCOMPARE(run.Marks(), marks);
                drawn[static_cast<size_t>(item)] = run.editor_window->Grid()->Contact(0).drawn;
            }
            QVERIFY(!(drawn[0] == drawn[1]) && !(drawn[1] == drawn[2]) && !(drawn[0] == drawn[2]));
        }
        Run restarted;
        QVERIFY(restarted.Start());
        QCOMPARE(restarted.program.editor.symbol_style, SymbolStyle::Electrical);
        QCOMPARE(restarted.Marks(), (QList<bool>{false, false, true}));
        QVERIFY(restarted.DrawnI1() == drawn[2]);
        QVERIFY(restarted.messages.messages.empty());
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::SymbolStyleSessionTests>(argc, argv);
}

#include "symbol_style_session_test.moc"
