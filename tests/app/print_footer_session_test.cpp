// The print-footer edit mode in the started program: File > Edit Print Footer and the panel's OK
// button switch it, the editor takes the mode's size and ignores keys and clicks, the boxes take
// only what they accept, and the toolbox and the error list come back as they were, every window
// in its place to the pixel.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>
#include <memory>
#include <new>

#include "editor/print_footer.h"
#include "editor/ui/find_dialog.h"
#include "editor/ui/footer_panel.h"
#include "tests/app/editor_session.h"
#include "tests/app/window_places.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {
namespace {

// The started program with footer texts.
struct FooterSession : Session {
    using Session::Session;
    bool Start() {
        if (!Session::Start()) return false;
        main = program.MainWindow();
        const char* texts[] = {"Pump station", "Ana", "v1.0", "Rui", "2024", "Page 1"};
        for (size_t i = 0; i < 6; ++i) program.program.footer_texts[i] = texts[i];
        program.program.footer_texts[6] = "kept";
        return true;
    }
    QLineEdit* Box(int i) const {
        return editor_window->FooterPicture->FooterBoxes[static_cast<size_t>(i)];
    }
    QWidget* Frame(QWidget* child) const { return main->SubWindowOf(child); }
    bool Modified() const { return program.session.program_modified; }

    MainWindow* main = nullptr;
};

// The cells drawn in the selection colour.
QStringList SelectedCells(const LadderEditorWindow& editor_window) {
    QStringList cells;
    const std::pair<int, const char*> kinds[] = {
        {kCellContact, "contact"}, {kCellConnection, "connection"}, {kCellCoil, "coil"}};
    for (const auto& [kind, name] : kinds)
        for (int i = 0; i < (kind == kCellCoil ? kVisibleRungs : kContactCellsOnScreen); ++i)
            if (editor_window.CellBackColor(kind, i) == kSelectionBackColor)
                cells << QString("%1 %2").arg(name).arg(i);
    return cells;
}

// The mode's steps over the program's windows, with step `fail_at` failing once as memory
// running out would.
class FailingFooterView : public PrintFooterView {
public:
    explicit FailingFooterView(PrintFooterView& windows) : windows_(windows) {}

    void EnableMainCommands(bool enable) override { windows_.EnableMainCommands(enable); }
    void SetMenuItemEnabled(FooterMenuItem item, bool enabled) override {
        windows_.SetMenuItemEnabled(item, enabled);
    }
    void SetMenuItemVisible(FooterMenuItem item, bool visible) override {
        windows_.SetMenuItemVisible(item, visible);
    }
    void SetMenuItemChecked(FooterMenuItem item, bool checked) override {
        windows_.SetMenuItemChecked(item, checked);
    }
    bool IsWindowVisible(FooterWindow window) const override {
        return windows_.IsWindowVisible(window);
    }
    void SetWindowVisible(FooterWindow window, bool visible) override {
        Step("SetWindowVisible");
        windows_.SetWindowVisible(window, visible);
    }
    void SetDrawingAreaEnabled(bool enabled) override { windows_.SetDrawingAreaEnabled(enabled); }
    void SetFooterLabel(const std::string& text) override { windows_.SetFooterLabel(text); }
    void SetFooterBoxText(int box, const std::string& text) override {
        windows_.SetFooterBoxText(box, text);
    }
    void ShowFooterPanel(bool shown) override { windows_.ShowFooterPanel(shown); }
    void GreyRungCommentBoxes() override { windows_.GreyRungCommentBoxes(); }
    void PlaceEditorWindow(int width, int height) override {
        windows_.PlaceEditorWindow(width, height);
    }
    void FocusEditor() override {
        Step("FocusEditor");
        windows_.FocusEditor();
    }
    void KeepWindowPlaces() override { windows_.KeepWindowPlaces(); }
    void RestoreWindowPlaces() override {
        Step("RestoreWindowPlaces");
        windows_.RestoreWindowPlaces();
    }

    std::string fail_at;

private:
    void Step(const std::string& name) {
        if (name != fail_at) return;
        fail_at.clear();
        throw std::bad_alloc();
    }

    PrintFooterView& windows_;
};

// The View items' marks of the windows the mode puts away.
QList<bool> ViewMarks(const MainWindow& main) {
    return {main.ViewFunctionToolboxItem->isChecked(), main.ViewProgramErrorsItem->isChecked(),
            main.ViewToolbarItem->isChecked()};
}

}  // namespace

class PrintFooterSessionTests : public QObject {
    Q_OBJECT
private slots:
    void modeWindowTextsAndWindowsAsTheyWere() {
        FooterSession s;
        QVERIFY(s.Start());
        const auto texts = s.program.program.footer_texts;
        // The toolbox closed by View > Function Toolbox; the error list open with a row.
        s.main->ViewFunctionToolboxItem->trigger();
        QVERIFY(s.Frame(s.toolbox)->isHidden());
        auto* row = new QLabel("E1 Rung 3", s.main->error_list_window);
        QVERIFY(s.main->ViewProgramErrorsItem->isChecked());

        s.main->EditPrintFooterItem->trigger();
        QVERIFY(s.main->EditPrintFooterItem->isChecked());
        QVERIFY(s.main->EditPrintFooterItem->isEnabled());
        QVERIFY(s.editor_window->FooterPicture->isVisible());
        QVERIFY(s.editor_window->FooterOkButton->isVisible());
        QVERIFY(!s.editor_window->RungScrollBar->isVisible());
        QVERIFY(!s.editor_window->DrawingAreaEnabled());
        QCOMPARE(s.editor_window->FooterPicture->FooterCaptions[1]->text(), QString("Author :"));
        QVERIFY(!s.editor_window->FooterPicture->FooterCaptions[5]->isEnabled());
        QVERIFY(!s.Box(5)->isEnabled());
        QCOMPARE(s.Box(0)->text(), QString("Pump station"));
        QCOMPARE(s.Box(5)->text(), QString("Page 1"));
        QCOMPARE(s.Frame(s.editor_window)->pos(), QPoint(0, 0));
        QCOMPARE(s.Frame(s.editor_window)->size(), QSize(15315 / 15, qRound(9920 / 15.0)));
        QVERIFY(s.Frame(s.main->error_list_window)->isHidden());
        QVERIFY(!s.main->ViewProgramErrorsItem->isChecked());
        QVERIFY(s.main->toolbarMain->isHidden());
        QVERIFY(!s.main->EditUndoItem->isVisible());
        QVERIFY(!s.main->FindSeparator->isVisible());
        QVERIFY(!s.main->EditFindItem->isEnabled());
        QVERIFY(!s.main->FileSaveItem->isEnabled());

        // Leaving by the panel's OK button, nothing typed.
        QTest::mouseClick(s.editor_window->FooterOkButton, Qt::LeftButton);
        QVERIFY(!s.main->EditPrintFooterItem->isChecked());
        QVERIFY(!s.editor_window->FooterPicture->isVisible());
        QVERIFY(s.editor_window->RungScrollBar->isVisible());
        QVERIFY(s.editor_window->DrawingAreaEnabled());
        QCOMPARE(s.program.program.footer_texts, texts);
        QVERIFY(!s.Modified());
        QVERIFY(s.Frame(s.toolbox)->isHidden());
        QVERIFY(!s.main->ViewFunctionToolboxItem->isChecked());
        QVERIFY(!s.Frame(s.main->error_list_window)->isHidden());
        QVERIFY(s.main->ViewProgramErrorsItem->isChecked());
        QVERIFY(row->parent() == s.main->error_list_window);
        QCOMPARE(row->text(), QString("E1 Rung 3"));
        QVERIFY(!s.main->toolbarMain->isHidden());
        QVERIFY(s.main->EditUndoItem->isVisible() && s.main->FindSeparator->isVisible());
        QVERIFY(s.main->FileSaveItem->isEnabled());
    }

    // Entering the mode and leaving it, by the menu or by the OK button, leaves every window
    // where it was and as it was, to the pixel, with its View mark and the selected cell: from a
    // fresh start, with the toolbox, the error list or both closed, with the toolbar hidden, and
    // in a main window of a size of its own. At the design's 96 DPI and at the display's.
    void everyWindowIsBackWhereItWasAfterTheMode_data() {
        QTest::addColumn<bool>("display_dpi");
        QTest::addColumn<bool>("by_ok");
        QTest::addRow("menu") << false << false;
        QTest::addRow("OK") << false << true;
        QTest::addRow("menu, the display's DPI") << true << false;
        QTest::addRow("OK, the display's DPI") << true << true;
    }
    void everyWindowIsBackWhereItWasAfterTheMode() {
        QFETCH(bool, display_dpi);
        QFETCH(bool, by_ok);
        const auto session = display_dpi ? std::make_unique<FooterSession>(Session::OnTheScreen{})
                                         : std::make_unique<FooterSession>();
        FooterSession& s = *session;
        QVERIFY(s.Start());
        MainWindow* main = s.main;
        s.Click(kCellContact, 4, 0.5, 0.5);
        QCoreApplication::processEvents();  // the start's placement settled
        const std::pair<const char*, std::function<void()>> layouts[] = {
            {"as started", [] {}},
            {"toolbox closed", [main] { main->ViewFunctionToolboxItem->trigger(); }},
            {"both closed", [main] { main->ViewProgramErrorsItem->trigger(); }},
            {"error list closed", [main] { main->ViewFunctionToolboxItem->trigger(); }},
            {"toolbar hidden",
             [main] {
                 main->ViewProgramErrorsItem->trigger();
                 main->ViewToolbarItem->trigger();
             }},
            {"main window of its own size",
             [main] {
                 main->ViewToolbarItem->trigger();
                 main->showNormal();
                 main->setGeometry(40, 30, 700, 600);
             }},
        };
        for (const auto& [layout, make] : layouts) {
            make();
            QCoreApplication::processEvents();
            const WindowPlaces before(s);
            const QList<bool> marks = ViewMarks(*main);
            const QStringList selected = SelectedCells(*s.editor_window);
            main->EditPrintFooterItem->trigger();
            QVERIFY2(s.program.editor.footer_mode, layout);
            QVERIFY2(!before.Differences(WindowPlaces(s)).isEmpty(), layout);
            if (by_ok)
                QTest::mouseClick(s.editor_window->FooterOkButton, Qt::LeftButton);
            else
                main->EditPrintFooterItem->trigger();
            QVERIFY2(!s.program.editor.footer_mode, layout);
            const QString moved = before.Differences(WindowPlaces(s));
            QVERIFY2(moved.isEmpty(), qPrintable(QString(layout) + ": " + moved));
            QCoreApplication::processEvents();
            const QString moved_later = before.Differences(WindowPlaces(s));
            QVERIFY2(moved_later.isEmpty(), qPrintable(QString(layout) + ": " + moved_later));
            QCOMPARE(ViewMarks(*main), marks);
            QCOMPARE(SelectedCells(*s.editor_window), selected);
            QVERIFY2(s.editor_window->isAncestorOf(QApplication::focusWidget()), layout);
        }
        QCOMPARE(s.messages.messages.size(), size_t(0));
    }

    // A failure on the way out of the mode shows its box, and the way back puts every window
    // where it was all the same: failing as the windows come back, at the editor's activation,
    // and at the putting back itself.
    void aFailureLeavingTheModePutsTheWindowsBackAllTheSame_data() {
        QTest::addColumn<QString>("fail_at");
        for (const char* step : {"SetWindowVisible", "FocusEditor", "RestoreWindowPlaces"})
            QTest::addRow("%s", step) << QString(step);
    }
    void aFailureLeavingTheModePutsTheWindowsBackAllTheSame() {
        QFETCH(QString, fail_at);
        FooterSession s(Session::OnTheScreen{});
        QVERIFY(s.Start());
        QCoreApplication::processEvents();
        const WindowPlaces before(s);
        FailingFooterView failing(s.program.Windows());
        PrintFooterState state;
        PrintFooterContext footer{
            .editor = s.program.Windows().Editor(), .view = failing, .state = state};
        ShowFooter(footer);
        QVERIFY(s.program.editor.footer_mode);
        QVERIFY(!before.Differences(WindowPlaces(s)).isEmpty());
        failing.fail_at = fail_at.toStdString();
        ShowFooter(footer);
        QVERIFY(failing.fail_at.empty());
        QVERIFY(!s.program.editor.footer_mode);
        QCOMPARE(s.messages.messages.size(), size_t(1));
        QCOMPARE(s.messages.messages[0].text, std::string("Out of memory"));
        QCoreApplication::processEvents();
        const QString moved = before.Differences(WindowPlaces(s));
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        QVERIFY(!s.main->EditPrintFooterItem->isChecked());
        QVERIFY(s.main->ViewFunctionToolboxItem->isChecked() &&
                s.main->ViewProgramErrorsItem->isChecked());
    }

    // A Find window open at entry closes; in the mode the Edit menu shows no cell item.
    void entryClosesFindAndPutsTheCellItemsAway() {
        FooterSession s;
        QVERIFY(s.Start());
        QTest::mouseClick(s.editor_window->Grid(), Qt::RightButton, {},
                          s.At(kCellContact, 1, 0.3, 0.2));
        s.main->EditMenu->hide();
        QVERIFY(s.main->CellItems[6]->isVisible());
        s.main->EditFindItem->trigger();
        QVERIFY(OpenFindWindow(s.main));
        s.main->EditPrintFooterItem->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!OpenFindWindow(s.main));
        for (QAction* item : s.main->CellItems) QVERIFY(!item->isVisible());
        QVERIFY(!s.main->EditCopyItem->isEnabled());
        s.main->EditPrintFooterItem->trigger();
        QVERIFY(s.main->CellItems[6]->isVisible());
    }

    // Leaving the mode selects again the cell selected before it, and nothing else: by the OK
    // button after a Paste Line, and by the menu while a footer box has the focus.
    void leavingSelectsTheSelectedCellOnly() {
        for (const bool by_button : {true, false}) {
            FooterSession s;
            QVERIFY(s.Start());
            QTest::mouseClick(s.editor_window->RungButtons[2], Qt::LeftButton);
            s.main->EditCopyItem->trigger();
            QTest::mouseClick(s.editor_window->RungButtons[5], Qt::LeftButton);
            s.main->EditPasteItem->trigger();
            s.Click(kCellContact, 4, 0.5, 0.5);
            QCOMPARE(SelectedCells(*s.editor_window), QStringList{"contact 4"});

            s.main->EditPrintFooterItem->trigger();
            QVERIFY(SelectedCells(*s.editor_window).isEmpty());
            if (by_button) {
                QTest::mouseClick(s.editor_window->FooterOkButton, Qt::LeftButton);
            } else {
                s.Box(1)->setFocus();
                s.main->EditPrintFooterItem->trigger();
            }
            QCOMPARE(SelectedCells(*s.editor_window), QStringList{"contact 4"});
            QCOMPARE(s.program.editor.selected_rung, -1);
        }
    }

    void keysAndGridClicksDoNothingAndBoxesFilterTyping() {
        FooterSession s;
        QVERIFY(s.Start());
        // An element chosen in the toolbox, ready to be placed by a click.
        s.toolbox->findChild<QAction*>("Inputs")->trigger();
        auto* element = s.toolbox->findChild<QLabel*>("lblElement_0");
        QVERIFY(element);
        QTest::mouseClick(element, Qt::LeftButton);
        const EditorState before = s.program.editor;
        const auto cells = s.program.program.ladder_cells;

        s.main->EditPrintFooterItem->trigger();
        const int selected = s.program.editor.selected_screen_index;
        for (QWidget* target :
             {static_cast<QWidget*>(s.editor_window->Grid()),
              static_cast<QWidget*>(s.editor_window), static_cast<QWidget*>(s.Box(2))})
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right})
                QTest::keyClick(target, key,
                                key == Qt::Key_End ? Qt::ControlModifier : Qt::KeyboardModifiers());
        QCOMPARE(s.editor_window->RungScrollBar->value(), 0);
        QCOMPARE(s.program.editor.selected_screen_index, selected);
        // Neither the wheel nor a dropped program file reaches the program behind the panel.
        QWheelEvent wheel(QPointF(30, 30), QPointF(30, 30), {}, QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(s.Box(0), &wheel);
        QCOMPARE(s.editor_window->RungScrollBar->value(), 0);
        const std::string dropped = s.folder.File("dropped.q64");
        WriteBytes(dropped, ReadBytes(FixturePath("editor_session.q64")));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
        QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.editor_window, &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(s.editor_window, &drop);
        QCoreApplication::processEvents();
        QVERIFY(s.program.program.program_path != dropped);
        const QRect cell = s.editor_window->Grid()->CellRect(kCellContact, 4);
        QTest::mouseClick(s.editor_window->Grid(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(s.editor_window->RungButtons[3], Qt::LeftButton);
        QCOMPARE(s.program.program.ladder_cells, cells);
        QCOMPARE(s.program.editor.selected_rung, before.selected_rung);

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
        QCOMPARE(s.program.program.footer_texts[0], std::string("Pump station"));
        QTest::keyClicks(s.Box(1), " Lima");
        QVERIFY(!s.Modified());
        s.main->EditPrintFooterItem->trigger();
        QCOMPARE(s.program.program.footer_texts[0], std::string("Pumpx station"));
        QCOMPARE(s.program.program.footer_texts[1], std::string("Ana Lima"));
        QCOMPARE(s.program.program.footer_texts[2], std::string(44, 'z'));
        QCOMPARE(s.program.program.footer_texts[4], std::string("122024"));
        QCOMPARE(s.program.program.footer_texts[6], std::string("kept"));
        QVERIFY(s.Modified());
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::PrintFooterSessionTests>(argc, argv);
}

#include "print_footer_session_test.moc"
