/*
 * Drives the real toolbox window with clicks, keys and the clipboard, and checks its widgets
 * against the shared editor state and program. Every test builds its own ToolboxFixture, which
 * puts the window beside an editor frame in an MDI area and runs Load; the test then calls
 * OpenToolBar, since Load leaves the window collapsed. Controls are found by object name, so the
 * names in the fixture's helpers have to match those the window gives. Sizes are planned in twips
 * and compared in pixels.
 */
#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "editor/ui/toolbox_window.h"
#include "editor/undo_redo.h"
#include "platform/recording_message_service.h"
#include "platform/twips.h"
#include "tests/support/null_views.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/test_support.h"

using namespace plinkqv;

namespace {

const QColor kHighlight(0, 192, 192);

// Counts the calls that ask the ladder view to show the element comments again, so a test can tell
// a user's edit from a fill by code.
class CountingEditorView : public test::NullEditorView {
public:
    void ShowElementComments() override { ++comment_refreshes; }
    int comment_refreshes = 0;
};

// The toolbox docked beside an editor frame in an MDI area, as the main window holds them.
struct ToolboxFixture {
    test::ScratchFolder folder;
    RecordingMessageService messages;
    LadderProgram program;
    EditorState state;
    CountingEditorView view;
    TextService texts;
    UndoRedoStore undo{folder.path(), messages, texts};
    bool simulation_running = false;
    bool program_modified = false;
    EditorContext editor{.program = program,
                         .state = state,
                         .view = view,
                         .undo = undo,
                         .messages = messages,
                         .simulation_running = simulation_running,
                         .program_modified = program_modified,
                         .texts = texts};
    ScreenMetrics metrics;  // not measured: no re-layout
    QAction ViewFunctionToolboxItem;
    bool docked = true;
    int activations = 0;
    // Declared after the objects the window works on and therefore destroyed before them. The area
    // owns both frames and, through them, the form, so the raw pointers below are not deleted
    // here.
    QMdiArea area;
    QMdiSubWindow* editor_frame = nullptr;
    QMdiSubWindow* toolbox_frame = nullptr;
    ToolboxWindow* form = nullptr;

    ToolboxFixture() {
        ResetToNewProgram(program);
        ViewFunctionToolboxItem.setCheckable(true);
        area.resize(1200, 700);
        editor_frame = area.addSubWindow(new QWidget, Qt::FramelessWindowHint);
        editor_frame->setGeometry(0, 0, TwipsToPixelsTruncated(15045), 613);
        // The callbacks run when the window asks, so they see the current frame, viewport width
        // and height. The added 1300 twips are what ToolboxDetailsGeometry takes off the main
        // height (12000 gives 10700).
        form = new ToolboxWindow(
            {.editor = editor,
             .texts = texts,
             .metrics = metrics,
             .ViewFunctionToolboxItem = &ViewFunctionToolboxItem,
             .docked_layout = docked,
             .editor_frame = [this] { return static_cast<QWidget*>(editor_frame); },
             .client_width = [this] { return PixelsToTwips(area.viewport()->width()); },
             .main_height = [this] { return PixelsToTwips(area.height()) + 1300; },
             .activate_editor = [this] { ++activations; }});
        toolbox_frame = area.addSubWindow(form, Qt::FramelessWindowHint);
        // The area is shown first: a hidden widget gets its pending resize on being shown, so the
        // viewport that client_width measures has its real size before Load runs.
        area.show();
        form->Load();
    }

    template <typename T>
    T* Find(const QString& name) const {
        // A wrong name or type stops the whole run with the name in the message, instead of a null
        // pointer failing later at its first use.
        T* found = form->findChild<T*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLabel* Label(int row) const { return Find<QLabel>(QString("lblElement_%1").arg(row)); }
    QLineEdit* Box(int row) const { return Find<QLineEdit>(QString("Text1_%1").arg(row)); }
    QWidget* Row(int row) const { return Find<QWidget>(QString("Picture2_%1").arg(row)); }
    QWidget* Unit(int unit) const { return Find<QWidget>(QString("Picture5_%1").arg(unit)); }
    // Actions are named by their key, and the show/hide action changes its name with its state:
    // `Show` while collapsed, `Hide` while expanded.
    QAction* Button(const QString& key) const { return Find<QAction>(key); }
    QScrollBar* PageBar() const { return Find<QScrollBar>("VScroll1"); }

    QStringList ShownLabels() const {
        QStringList shown;
        // isVisibleTo asks whether the label would show if the form did, so the result does not
        // depend on the form itself being on screen.
        for (int row = 0; row < kToolboxRows; ++row)
            if (Label(row)->isVisibleTo(form)) shown << Label(row)->text();
        return shown;
    }
    static QColor Back(const QWidget* w) { return w->palette().color(QPalette::Window); }
};

QStringList Numbered(const QString& letter, int first, int last) {
    QStringList labels;
    for (int n = first; n <= last; ++n) labels << QString("%1-%2").arg(letter).arg(n);
    return labels;
}

}  // namespace

// QtTest runs the private slots one by one, and a failed QCOMPARE or QVERIFY leaves its slot at
// once. Q_OBJECT in a .cpp file needs the generated .moc file included after the class, as the
// last line does.
class ToolboxWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Load leaves the window collapsed to its toolbar; OpenToolBar expands it on the inputs and
    // the docked editor ends at the toolbox's left edge.
    void openToolBarShowsTheInputsExpanded() {
        ToolboxFixture f;
        // 720 is the toolbar's 600 twips plus 120. Load has already fitted the docked editor to
        // the toolbox's left edge.
        QCOMPARE(f.toolbox_frame->width(), TwipsToPixelsTruncated(720));
        QVERIFY(f.Button("Show"));
        QVERIFY(f.ViewFunctionToolboxItem.isChecked());
        QCOMPARE(f.form->property("categoryBarWidth").toInt(), 600);
        QCOMPARE(f.editor_frame->width(), f.toolbox_frame->x());

        // The main window's arrangement gives the editor its design width again.
        f.editor_frame->resize(TwipsToPixelsTruncated(15045), f.editor_frame->height());

        // I3 used on rung 2.
        f.program.ladder_cells[12 + ContactCodeSlot(2)] = 73;
        // An offset of 12 cells skips the first rung, and 73 in the cell above is the letter I.
        f.program.ladder_cells[12 + ContactNumberSlot(2)] = OperandNumberBase + 3;
        f.form->OpenToolBar();
        QCOMPARE(f.ShownLabels(), Numbered("I", 1, 8));
        for (int row = 0; row < kToolboxRows; ++row) {
            QLabel* mark = f.Find<QLabel>(QString("CheckMark_%1").arg(row));
            QCOMPARE(!mark->pixmap().isNull(), row == 2);
        }
        QVERIFY(!f.Box(8)->isEnabled());
        QVERIFY(f.Box(7)->isEnabled());
        QVERIFY(f.Button("Inputs")->isChecked());
        QVERIFY(f.form->findChild<QAction*>("Hide"));
        QCOMPARE(f.activations, 0);
        // At 15 twips to a pixel the area is 18000 twips wide, so the editor's 15045 leave less
        // than 3120 and the minimum width applies.
        QCOMPARE(f.toolbox_frame->width(), TwipsToPixelsTruncated(3120));
        QCOMPARE(f.toolbox_frame->x() + f.toolbox_frame->width(), f.area.viewport()->width());
        QCOMPARE(f.editor_frame->width(), f.toolbox_frame->x());
        QCOMPARE(f.form->property("helpContextId").toInt(), 40);
        // Texts of the language in place of the string ids.
        QCOMPARE(f.Button("Auxilury Relay")->toolTip(), QString("Auxiliary relays"));
        QCOMPARE(f.Unit(0)->toolTip(), QString("Main Unit"));
        QCOMPARE(f.Find<QPushButton>("Command1")->text(), QString("Cancel Selection"));

        // The show/hide button collapses; "Show" expands and activates the editor after it.
        f.Button("Hide")->trigger();
        QCOMPARE(f.toolbox_frame->width(), TwipsToPixelsTruncated(720));
        QCOMPARE(f.ShownLabels(), Numbered("I", 1, 8));
        f.Button("Show")->trigger();
        QCOMPARE(f.toolbox_frame->width(), TwipsToPixelsTruncated(3120));
        QCOMPARE(f.activations, 1);

        // A category press while collapsed expands again.
        f.Button("Hide")->trigger();
        f.Button("Timers")->trigger();
        QCOMPARE(f.toolbox_frame->width(), TwipsToPixelsTruncated(3120));
        QCOMPARE(f.ShownLabels(), Numbered("T", 1, 16));
    }

    // A click on a row's label chooses its element as the tool and moves the highlight.
    void rowClickChoosesTheTool() {
        ToolboxFixture f;
        f.form->OpenToolBar();
        QTest::mouseClick(f.Label(2), Qt::LeftButton);
        QCOMPARE(f.state.tool_slot, 2);
        QCOMPARE(f.state.tool_code, 73);
        QCOMPARE(f.state.tool_number, 212);
        QCOMPARE(f.state.selected_cell_kind, kCellNone);
        QCOMPARE(ToolboxFixture::Back(f.Row(2)), kHighlight);
        QCOMPARE(f.Label(2)->cursor().shape(), Qt::BitmapCursor);

        QTest::mouseClick(f.Row(5), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(f.state.tool_slot, 5);
        QCOMPARE(ToolboxFixture::Back(f.Row(5)), kHighlight);
        QCOMPARE(ToolboxFixture::Back(f.Row(2)), QColor(Qt::white));

        // A row without an element chooses nothing.
        QTest::mouseClick(f.Row(12), Qt::LeftButton, {}, QPoint(2, 2));
        // The click is ignored as a whole: the tool chosen before it stays.
        QCOMPARE(f.state.tool_slot, 5);

        f.Find<QPushButton>("Command1")->click();
        QCOMPARE(f.state.tool_slot, kNoToolSlot);
        QCOMPARE(ToolboxFixture::Back(f.Row(5)), QColor(Qt::white));
    }

    // Only the configured extensions show; a unit click lists its inputs and drops the tool.
    void unitClickListsThatUnit() {
        ToolboxFixture f;
        f.program.ext_modules = {0, 1, 0};
        f.program.comments_k[0] = "K one";
        // The modules are set after Load, so the window is activated once more to take them in
        // before it opens.
        f.form->Form_Activate();
        f.form->OpenToolBar();
        QVERIFY(f.Unit(0)->isVisibleTo(f.form));
        QVERIFY(!f.Unit(1)->isVisibleTo(f.form));
        QVERIFY(f.Unit(2)->isVisibleTo(f.form));
        // Chooses a tool first, so that there is one for the unit click to drop.
        QTest::mouseClick(f.Label(0), Qt::LeftButton);
        QCOMPARE(f.state.tool_slot, 0);

        QTest::mouseClick(f.Unit(2), Qt::LeftButton);
        QCOMPARE(f.ShownLabels(), Numbered("K", 1, 8));
        QCOMPARE(f.Box(0)->text(), QString("K one"));
        QCOMPARE(f.state.tool_slot, kNoToolSlot);
        QCOMPARE(ToolboxFixture::Back(f.Row(0)), QColor(Qt::white));
        QCOMPARE(ToolboxFixture::Back(f.Unit(2)), kHighlight);
        QCOMPARE(ToolboxFixture::Back(f.Unit(0)), QColor(Qt::white));

        // Outputs keep the unit.
        f.Button("Relay Outputs")->trigger();
        QCOMPARE(f.ShownLabels(), Numbered("V", 1, 4));
        // Other categories hide the unit selector.
        f.Button("Counters")->trigger();
        QVERIFY(!f.Find<QWidget>("Picture6")->isVisibleTo(f.form));
    }

    // Typed and pasted "," and "&" never reach the box or the comments; only the user's change
    // marks the program modified and refreshes the ladder view's comments.
    void commentBoxesDropCommaAndAmpersand() {
        ToolboxFixture f;
        f.form->OpenToolBar();
        QLineEdit* box = f.Box(0);
        for (int row = 0; row < kToolboxRows; ++row)
            QCOMPARE(f.Box(row)->contextMenuPolicy(), Qt::NoContextMenu);
        box->setFocus();
        // The characters arrive one by one, so the comment grows with them; the refresh count is
        // checked just for being above zero.
        QTest::keyClicks(box, "a,b&c");
        QCOMPARE(box->text(), QString("abc"));
        QCOMPARE(f.program.comments_i[0], std::string("abc"));
        QVERIFY(f.program_modified);
        QVERIFY(f.view.comment_refreshes > 0);

        // The paste arrives as one change and not as single keys, so the refused characters are
        // taken out of the changed text. The cursor ends at 6, behind the six kept characters, not
        // at 8 where the raw paste would have put it.
        QGuiApplication::clipboard()->setText("d,e&f");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QString("abcdef"));
        QCOMPARE(f.program.comments_i[0], std::string("abcdef"));
        QCOMPARE(box->cursorPosition(), 6);

        // A fill by code changes the boxes without marking anything.
        f.program_modified = false;
        // Taken before the fill, because the typing above has already raised the counter.
        const int refreshes = f.view.comment_refreshes;
        f.program.comments_i[1] = "by code";
        f.form->SelectToolboxCategory(0);
        QCOMPARE(f.Box(1)->text(), QString("by code"));
        QVERIFY(!f.program_modified);
        QCOMPARE(f.view.comment_refreshes, refreshes);
        QVERIFY(!f.state.filling_comment_boxes);
    }

    // A comment longer than its box shows its first characters: the box's left part shows what
    // a box holding only the comment's start shows.
    void longCommentShowsItsStart() {
        ToolboxFixture f;
        f.form->OpenToolBar();
        const QString comment = "Stop button for the emergency  reset";
        const QFontMetrics metrics(f.Box(0)->font());
        QVERIFY(metrics.horizontalAdvance(comment) > f.Box(0)->width());
        // Shortened until it takes at most half the box, so this text fits without scrolling. The
        // loop ends at the latest with the empty string, whose width is 0.
        QString start = comment;
        while (metrics.horizontalAdvance(start) > f.Box(1)->width() / 2) start.chop(1);
        f.program.comments_i[0] = comment.toStdString();
        f.program.comments_i[1] = start.toStdString();
        f.form->SelectToolboxCategory(0);
        QCOMPARE(f.Box(0)->text(), comment);
        // A third of the width lies within the half that the short text may fill, so both pictures
        // should show the same letters; a box scrolled to the end of its comment would show
        // others.
        const QRect left(0, 0, f.Box(0)->width() / 3, f.Box(0)->height());
        QCOMPARE(f.Box(0)->grab().toImage().copy(left), f.Box(1)->grab().toImage().copy(left));
    }

    // The M list's page bar shows the second page, whose rows choose M17 onwards.
    void auxiliaryRelayPages() {
        ToolboxFixture f;
        f.form->OpenToolBar();
        QVERIFY(!f.PageBar()->isVisibleTo(f.form));
        f.Button("Auxilury Relay")->trigger();
        QVERIFY(f.PageBar()->isVisibleTo(f.form));
        QCOMPARE(f.ShownLabels(), Numbered("M", 1, 16));
        // Setting the value has the effect of the user's scrolling: the rows fill with M-17
        // onwards, and row 0 now gives tool number 209 + 17 = 226 and comment index 16.
        f.PageBar()->setValue(1);
        QCOMPARE(f.ShownLabels(), Numbered("M", 17, 32));
        QTest::mouseClick(f.Label(0), Qt::LeftButton);
        QCOMPARE(f.state.tool_number, 226);
        QTest::keyClicks(f.Box(0), "page two");
        QCOMPARE(f.program.comments_m[16], std::string("page two"));

        f.Button("Inputs")->trigger();
        QVERIFY(!f.PageBar()->isVisibleTo(f.form));
    }

    // Categories with a note show it; the others hide it.
    void notesFollowTheCategory() {
        ToolboxFixture f;
        f.form->OpenToolBar();
        QLabel* note = f.Find<QLabel>("lblNote");
        QVERIFY(!note->isVisibleTo(f.form));
        f.Button("Z Keys")->trigger();
        QVERIFY(note->isVisibleTo(f.form));
        QVERIFY(f.Find<QWidget>("picNote")->isVisibleTo(f.form));
        QCOMPARE(note->text(),
                 QString("Two or more Z-keys cannot be used in series directly or indirectly."));
        QCOMPARE(f.form->property("helpContextId").toInt(), 130);
        f.Button("Timers")->trigger();
        QVERIFY(!note->isVisibleTo(f.form));
    }

    // Closing the window hides it, takes the mark off the menu item and widens the docked
    // editor by the toolbox's width less 120 twips.
    void closingHidesTheWindow() {
        ToolboxFixture f;
        f.form->OpenToolBar();
        // Both widths are read while the window is still open, since closing changes the editor's.
        const int editor_width = f.editor_frame->width();
        const int toolbox_width = f.toolbox_frame->width();
        // close() returns false because the window refuses the close and hides instead. The frame
        // and the form in it stay alive, as the parent check at the end confirms.
        QVERIFY(!f.toolbox_frame->close());
        QVERIFY(f.toolbox_frame->isHidden());
        QVERIFY(!f.ViewFunctionToolboxItem.isChecked());
        QCOMPARE(f.editor_frame->width(),
                 editor_width + toolbox_width - TwipsToPixelsTruncated(120));
        QVERIFY(f.form->parent() == f.toolbox_frame);
    }

    // The AC models have no analog functions.
    void modelNameSetsTheAnalogButton() {
        ToolboxFixture f;
        f.form->OpenToolBar();
        // Model 0 has no analog functions and model 1 has them, so the button is switched off and
        // then on again.
        f.form->ShowModelName(0);
        QVERIFY(!f.Button("Analog Functions")->isEnabled());
        QVERIFY(!f.Find<QLabel>("Label7")->text().isEmpty());
        f.form->ShowModelName(1);
        QVERIFY(f.Button("Analog Functions")->isEnabled());
        // Compares the property with the display's own help id rather than a fixed number, because
        // the change of model can reset it.
        QCOMPARE(f.form->property("helpContextId").toInt(), f.form->Display().help_id);
    }
};

int main(int argc, char** argv) { return test::RunQtTests<ToolboxWindowTest>(argc, argv); }

#include "toolbox_window_test.moc"
