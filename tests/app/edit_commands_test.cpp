// The Edit menu in the started program: lines through the system clipboard, Undo and Redo from the
// keyboard, and the Find window.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "editor/toolbox.h"
#include "editor/ui/find_dialog.h"
#include "editor/undo_redo.h"
#include "tests/app/editor_session.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {
namespace {

using namespace std::chrono_literals;

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

// I1 and a contactor Q1 on one rung.
constexpr uint8_t kRungI1[12] = {73, 210, 133, 133, 133, 133, 133, 133, 133, 148, 81, 210};

// A left click on the button of screen row `row`: its rung is selected as a whole.
void PressRung(Session& s, int row) {
    QTest::mouseClick(s.editor_window->RungButtons[static_cast<size_t>(row)], Qt::LeftButton);
}

// The program started in the language `offset` names (0 English, 900 Portuguese, 1800 Polish).
bool StartIn(Session& s, int offset) {
    const std::string config = s.folder.File("Config.ini");
    std::string text = ReadBytes(config);
    const std::string english = "Language:= 0\r\n";
    const size_t at = text.find(english);
    if (at == std::string::npos) return false;
    text.replace(at, english.size(), "Language:= " + std::to_string(offset) + "\r\n");
    WriteBytes(config, text);
    return s.Start() && s.program.texts.LanguageOffset() == offset;
}

// `child` becomes the active window of the main window's child area.
void ActivateChild(Session& s, QWidget* child) {
    MainWindow& main = *s.program.MainWindow();
    main.mdiArea->setActiveSubWindow(main.SubWindowOf(child));
}

// The cells the drawing area shows in the selection colour, read from its picture near each
// cell's top right corner, where no symbol or label is drawn.
QStringList CellsShownSelected(Session& s) {
    const QImage picture = s.editor_window->Grid()->grab().toImage();
    const QRgb selection = qRgb(0x00, 0xC0, 0xC0);
    QStringList cells;
    const std::pair<int, const char*> kinds[] = {
        {kCellContact, "contact"}, {kCellConnection, "connection"}, {kCellCoil, "coil"}};
    for (const auto& [kind, name] : kinds)
        for (int i = 0; i < (kind == kCellCoil ? kVisibleRungs : kContactCellsOnScreen); ++i)
            if (picture.pixel(s.At(kind, i, 0.9, 0.1)) == selection)
                cells << QString("%1 %2").arg(name).arg(i);
    return cells;
}

// The seven cells of screen row `row`, as CellsShownSelected names them.
QStringList RowCells(int row) {
    return {QString("contact %1").arg(row * 3),
            QString("contact %1").arg(row * 3 + 1),
            QString("contact %1").arg(row * 3 + 2),
            QString("connection %1").arg(row * 3),
            QString("connection %1").arg(row * 3 + 1),
            QString("connection %1").arg(row * 3 + 2),
            QString("coil %1").arg(row)};
}

}  // namespace

class EditCommandsTests : public QObject {
    Q_OBJECT
private slots:
    void lineCopyAndPasteGoThroughTheClipboard() {
        Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        s.Choose("Inputs", 0);
        s.Click(kCellContact, 0, 0.3, 0.2);
        s.Choose("Relay Outputs", 0);
        s.Click(kCellCoil, 0, 0.8, 0.2);
        const std::string drawn = s.Rung(0);
        QCOMPARE(drawn, std::string("73 210 133 133 133 133 133 133 133 148 81 210"));

        // The rung button's press puts the line captions in place.
        PressRung(s, 0);
        QCOMPARE(s.program.editor.selected_rung, 0);
        QCOMPARE(main.EditCopyItem->text(), QString("&Copy Line"));
        QCOMPARE(main.EditPasteItem->text(), QString("&Paste Line"));
        main.EditCopyItem->trigger();
        QCOMPARE(ClipboardText(),
                 QString(" ZelmoCutCopyPaste: Line: Number of Elements: 12, c1+0: 73, c1+1: 210, "
                         "c1+2: 133, c1+3: 133, c1+4: 133, c1+5: 133, c1+6: 133, c1+7: 133, "
                         "c1+8: 133, c1+9: 148, c1+10: 81, c1+11: 210"));
        QVERIFY(s.waits.empty());

        // Pasted as a line into rung 4 from the toolbar: its 12 bytes come back there, after the
        // half-second pause.
        PressRung(s, 3);
        main.toolbarButtons[ToolbarButton::Paste]->trigger();
        QCOMPARE(s.Rung(3), drawn);
        QCOMPARE(s.Rung(0), drawn);
        QCOMPARE(s.waits, (std::vector<std::chrono::milliseconds>{500ms}));
        QVERIFY(main.EditUndoItem->isEnabled());

        // Copy Line with no rung selected (a scroll ended the rung's selection, the line
        // captions stay) empties the clipboard and changes nothing.
        PressRung(s, 2);
        s.editor_window->RungScrollBar->setValue(1);
        QCOMPARE(s.program.editor.selected_rung, -1);
        QCOMPARE(main.EditCopyItem->text(), QString("&Copy Line"));
        QGuiApplication::clipboard()->setText("someone else's text");
        const auto cells = s.program.program.ladder_cells;
        main.EditCopyItem->trigger();
        QCOMPARE(ClipboardText(), QString());
        QCOMPARE(s.program.program.ladder_cells, cells);
    }

    // Cut, Copy and Paste take the rung after its button's press and the element after a click
    // on a cell, whatever their captions in the language of the run.
    void clipboardCommandsTakeTheLineOrTheElementInEachLanguage() {
        const QString line_i1 =
            " ZelmoCutCopyPaste: Line: Number of Elements: 12, c1+0: 73, c1+1: 210, c1+2: 133, "
            "c1+3: 133, c1+4: 133, c1+5: 133, c1+6: 133, c1+7: 133, c1+8: 133, c1+9: 148, "
            "c1+10: 81, c1+11: 210";
        const QString element_i1 =
            " ZelmoCutCopyPaste: Element: Number of Elements: 8, c1+0: 0, c1+1: 0, c1+2: 0, "
            "c1+3: 0, c1+4: 73, c1+5: 210, c1+6: 133, c1+7: 133";
        const QString line_m2 =
            " ZelmoCutCopyPaste: Line: Number of Elements: 12, c1+0: 77, c1+1: 211, c1+2: 133, "
            "c1+3: 128, c1+4: 128, c1+5: 128, c1+6: 128, c1+7: 128, c1+8: 128, c1+9: 83, "
            "c1+10: 77, c1+11: 212";
        const QString element_i4_nc =
            " ZelmoCutCopyPaste: Element: Number of Elements: 8, c1+0: 0, c1+1: 0, c1+2: 0, "
            "c1+3: 0, c1+4: 99, c1+5: 213, c1+6: 128, c1+7: 128";
        const std::string rung_i1 = "73 210 133 133 133 133 133 133 133 148 81 210";
        const std::string empty = "128 128 128 128 128 128 128 128 128 128 128 128";
        struct Case {
            const char* name;
            QAction* MainWindow::*command;
            bool line;
            QString clipboard_before;  // what a paste finds
            QString clipboard_after;
            std::string rung_after;
        };
        const Case cases[] = {
            {"Copy Line", &MainWindow::EditCopyItem, true, "", line_i1, rung_i1},
            {"Copy", &MainWindow::EditCopyItem, false, "", element_i1, rung_i1},
            // The rung goes and the empty one after it moves up.
            {"Cut Line", &MainWindow::EditCutItem, true, "", line_i1, empty},
            {"Cut", &MainWindow::EditCutItem, false, "", element_i1,
             "128 128 133 133 133 133 133 133 133 148 81 210"},
            {"Paste Line", &MainWindow::EditPasteItem, true, line_m2, line_m2,
             "77 211 133 128 128 128 128 128 128 83 77 212"},
            {"Paste", &MainWindow::EditPasteItem, false, element_i4_nc, element_i4_nc,
             "99 213 133 133 133 133 133 133 133 148 81 210"},
        };
        struct Language {
            int offset;
            QStringList line, element;  // the captions of Cut, Copy and Paste
        };
        const Language languages[] = {
            {0, {"Cu&t Line", "&Copy Line", "&Paste Line"}, {"Cu&t", "&Copy", "&Paste"}},
            {900,
             {"Recortar Linha", "Copiar Linha", "Colar Linha"},
             {"Recor&tar", "&Copiar", "Co&lar"}},
            {1800, {"Cu&t Line", "&Copy Line", "&Paste Line"}, {"Wytnij", "Kopiuj", "Wstaw"}},
        };
        for (const Language& language : languages) {
            Session s;
            QVERIFY(StartIn(s, language.offset));
            MainWindow& main = *s.program.MainWindow();
            QVERIFY(!s.program.editor.ToolChosen());  // a click on a cell only selects it
            for (const Case& c : cases) {
                const QString where = QString("%1 in language %2").arg(c.name).arg(language.offset);
                std::copy_n(kRungI1, 12, s.program.program.ladder_cells.begin());
                s.editor_window->RefreshLadderView(true);
                if (c.line)
                    PressRung(s, 0);
                else
                    s.Click(kCellContact, 0, 0.3, 0.2);
                const QStringList captions = {main.EditCutItem->text(), main.EditCopyItem->text(),
                                              main.EditPasteItem->text()};
                QVERIFY2(captions == (c.line ? language.line : language.element),
                         qPrintable(where + ": " + captions.join(", ")));
                QGuiApplication::clipboard()->setText(c.clipboard_before);
                (main.*c.command)->trigger();
                QVERIFY2(ClipboardText() == c.clipboard_after, qPrintable(where));
                QVERIFY2(s.Rung(0) == c.rung_after, qPrintable(where + ": " + s.Rung(0).c_str()));
            }
        }
    }

    // After a cut, copy or paste of the line or of an element only the cell selected again
    // shows the selection colour; the next rung button or cell click shows its own alone.
    void clipboardCommandsLeaveOnlyTheRestoredCellSelected() {
        Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        struct Case {
            const char* name;
            QAction* MainWindow::*command;
            bool line;
        };
        // Each paste finds what the cut before it left on the clipboard.
        const Case cases[] = {
            {"Copy Line", &MainWindow::EditCopyItem, true},
            {"Cut Line", &MainWindow::EditCutItem, true},
            {"Paste Line", &MainWindow::EditPasteItem, true},
            {"Copy", &MainWindow::EditCopyItem, false},
            {"Cut", &MainWindow::EditCutItem, false},
            {"Paste", &MainWindow::EditPasteItem, false},
        };
        for (const Case& c : cases) {
            std::copy_n(kRungI1, 12, s.program.program.ladder_cells.begin());
            s.editor_window->RefreshLadderView(true);
            if (c.line) {
                PressRung(s, 0);
                QVERIFY2(CellsShownSelected(s) == RowCells(0), c.name);
            } else {
                s.Click(kCellContact, 0, 0.3, 0.2);
            }
            (main.*c.command)->trigger();
            QVERIFY2(main.EditCopyItem->text() == QString("&Copy"), c.name);
            QVERIFY2(CellsShownSelected(s) == QStringList{"contact 0"},
                     qPrintable(QString(c.name) + ": " + CellsShownSelected(s).join(", ")));
            PressRung(s, 5);
            QVERIFY2(CellsShownSelected(s) == RowCells(5),
                     qPrintable(QString(c.name) + ": " + CellsShownSelected(s).join(", ")));
            s.Click(kCellCoil, 2, 0.8, 0.2);
            QVERIFY2(CellsShownSelected(s) == QStringList{"coil 2"},
                     qPrintable(QString(c.name) + ": " + CellsShownSelected(s).join(", ")));
        }
    }

    void pasteDuringASimulationDoesNothing() {
        Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        QGuiApplication::clipboard()->setText(
            " ZelmoCutCopyPaste: Element: Number of Elements: 8, c1+0: 0, c1+1: 0, c1+2: 0, "
            "c1+3: 0, c1+4: 73, c1+5: 210, c1+6: 133, c1+7: 128");
        const auto cells = s.program.program.ladder_cells;
        QCOMPARE(s.program.editor.selected_cell_index, 0);

        s.program.session.simulation_running = true;
        main.EditPasteItem->trigger();
        QCOMPARE(s.program.program.ladder_cells, cells);
        QVERIFY(!s.program.UndoStore().CanUndoMore());
        QVERIFY(s.waits.empty());

        // Once it has ended the same paste writes the element.
        s.program.session.simulation_running = false;
        main.EditPasteItem->trigger();
        QCOMPARE(int(s.program.program.ladder_cells[0]), 73);
        QCOMPARE(int(s.program.program.ladder_cells[1]), 210);
        QVERIFY(s.program.UndoStore().CanUndoMore());
        QCOMPARE(s.waits, (std::vector<std::chrono::milliseconds>{500ms}));
    }

    void undoAndRedoFromTheKeyboard() {
        Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        ToolboxDisplay& toolbox = s.toolbox->Display();
        auto& cells = s.program.program.ladder_cells;

        // I1 on rung 31, then back at the top a timer chosen as the tool, a comment given to T1
        // (which takes no undo point) and the toolbox collapsed.
        s.editor_window->RungScrollBar->setValue(30);
        s.Choose("Inputs", 0);
        s.Click(kCellContact, 0, 0.3, 0.2);
        QCOMPARE(int(cells[360]), 73);
        s.editor_window->RungScrollBar->setValue(0);
        s.Choose("Timers", 0);
        QVERIFY(s.program.editor.ToolChosen());
        QTest::keyClicks(s.toolbox->CommentBoxes[0], "oven");
        s.toolbox->showHideButton->trigger();
        QCOMPARE(toolbox.show_hide_key, std::string(kShowKey));
        const int timers = ToolboxButtonOfKey("Timers");

        // Keys reach the main window's shortcuts while it is the active window.
        QVERIFY(main.isActiveWindow());
        ActivateChild(s, s.editor_window);
        QVERIFY(main.EditUndoItem->isEnabled());
        QVERIFY(!main.EditRedoItem->isEnabled());
        QTest::keyClick(s.editor_window->Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(cells[360]), 128);
        QCOMPARE(s.program.editor.top_rung, 30);
        QCOMPARE(s.editor_window->RungScrollBar->value(), 30);
        QCOMPARE(s.program.editor.selected_cell_index, 360);
        QCOMPARE(s.program.editor.highlighted, (HighlightedCell{kSavedContact, 0}));
        // The timers again, filled from the restored comments, no tool, the toolbox expanded.
        QCOMPARE(toolbox.pressed_button, timers);
        QCOMPARE(s.toolbox->CommentBoxes[0]->text(), QString());
        QVERIFY(!s.program.editor.ToolChosen());
        QCOMPARE(toolbox.show_hide_key, std::string(kHideKey));
        QVERIFY(main.EditRedoItem->isEnabled());
        QVERIFY(main.toolbarButtons[ToolbarButton::Redo]->isEnabled());

        s.editor_window->RungScrollBar->setValue(0);
        QTest::keyClick(s.editor_window->Grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(int(cells[360]), 73);
        QCOMPARE(s.program.editor.top_rung, 30);
        QCOMPARE(s.program.editor.selected_cell_index, 360);
        QCOMPARE(s.toolbox->CommentBoxes[0]->text(), QString("oven"));
        QVERIFY(main.EditUndoItem->isEnabled());

        // While the editor is not the active child window both are off, keys and toolbar alike.
        ActivateChild(s, s.toolbox);
        QVERIFY(!main.EditUndoItem->isEnabled());
        QVERIFY(!main.toolbarButtons[ToolbarButton::Undo]->isEnabled());
        QTest::keyClick(s.editor_window->Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(cells[360]), 73);
        ActivateChild(s, s.editor_window);
        QVERIFY(main.EditUndoItem->isEnabled());
    }

    void findSelectsEachCellOfTheOperandInTurn() {
        Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        auto& cells = s.program.program.ladder_cells;
        cells[60] = 110;  // T3 normally closed on rung 5
        cells[61] = 212;
        cells[489] = 148;  // the coil of rung 40
        cells[490] = 84;
        cells[491] = 212;
        s.editor_window->RefreshLadderView(true);

        main.EditFindItem->trigger();
        QPointer<FindDialog> find = OpenFindWindow(&main);
        QVERIFY(find);
        QCOMPARE(find->parent(), &main);
        QVERIFY(!find->isModal());
        QCOMPARE(find->windowTitle(), QString("Find"));
        const QPoint centre = main.screen()->geometry().center();
        const QPoint off = find->frameGeometry().center() - centre;
        QVERIFY(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2);
        QCOMPARE(find->CategoryList->currentText(), QString());
        QCOMPARE(find->CategoryList->count(), 16);
        QVERIFY(!find->CategoryList->isEditable());
        QVERIFY(find->FindButton->isDefault());
        // The toolbar button brings the same window forward.
        main.toolbarButtons[ToolbarButton::Find]->trigger();
        QCOMPARE(main.findChildren<FindDialog*>().size(), 1);

        find->CategoryList->setCurrentIndex(find->CategoryList->findText("T"));
        QTest::keyClicks(find->NumberBox, "3");
        QCOMPARE(find->FindButton->text(), QString("&Find"));
        QTest::mouseClick(find->FindButton, Qt::LeftButton);
        QCOMPARE(s.program.editor.selected_cell_index, 60);
        QCOMPARE(s.program.editor.top_rung, 0);
        QCOMPARE(find->FindButton->text(), QString("&Find Next"));
        QTest::keyClick(find->NumberBox, Qt::Key_Return);  // the default button
        QCOMPARE(s.program.editor.selected_cell_index, 490);
        QCOMPARE(s.program.editor.top_rung, 40);
        QVERIFY(s.messages.messages.empty());
        // The Edit menu now holds the timer coil's items.
        QCOMPARE(main.CellItems[0]->text(), QString("Tri&gger Input"));
        QTest::mouseClick(find->FindButton, Qt::LeftButton);
        QCOMPARE(s.program.editor.selected_cell_index, 60);
        QCOMPARE(s.program.editor.top_rung, 0);
        QCOMPARE(s.messages.messages.size(), size_t(1));
        QCOMPARE(s.messages.messages[0].text,
                 std::string("Application has searched the whole document."));
        QCOMPARE(find->FindButton->text(), QString("&Find"));

        // A change of either field makes the next press a new search.
        QTest::mouseClick(find->FindButton, Qt::LeftButton);
        QCOMPARE(find->FindButton->text(), QString("&Find Next"));
        QTest::keyClick(find->NumberBox, Qt::Key_Backspace);
        QCOMPARE(find->FindButton->text(), QString("&Find"));
        QTest::keyClicks(find->NumberBox, "3");
        QTest::mouseClick(find->FindButton, Qt::LeftButton);
        QCOMPARE(find->FindButton->text(), QString("&Find Next"));
        find->CategoryList->setCurrentIndex(find->CategoryList->findText("C"));
        QCOMPARE(find->FindButton->text(), QString("&Find"));
    }

    void findNumberTakesTwoDigitsOnly() {
        Session s;
        QVERIFY(s.Start());
        s.program.MainWindow()->EditFindItem->trigger();
        QLineEdit* number = OpenFindWindow(s.program.MainWindow())->NumberBox;
        QTest::keyClicks(number, "a1-b2.3");
        QCOMPARE(number->text(), QString("12"));
        const struct {
            const char* pasted;
            const char* kept;
        } pastes[] = {{"4x", "4"}, {" 7", "7"}, {"567", "56"}, {"a1b2c3", "12"}, {"9", "9"}};
        for (const auto& paste : pastes) {
            number->clear();
            QGuiApplication::clipboard()->setText(paste.pasted);
            number->paste();
            QCOMPARE(number->text(), QString(paste.kept));
        }
        number->paste();
        QCOMPARE(number->text(), QString("99"));
        number->paste();
        QCOMPARE(number->text(), QString("99"));
    }

    // Cancel, Esc, the close box and the start of a simulation: the window goes and the editor
    // takes the focus back on its highlighted cell.
    void closingFindSelectsTheEditorCellAgain() {
        Session s;
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        const std::function<void(FindDialog&)> ways[] = {
            [](FindDialog& find) { QTest::mouseClick(find.CloseButton, Qt::LeftButton); },
            [](FindDialog& find) { QTest::keyClick(find.NumberBox, Qt::Key_Escape); },
            [](FindDialog& find) { find.close(); },
            [&main](FindDialog&) { UnloadFindWindow(&main); },
        };
        for (const auto& close : ways) {
            main.EditFindItem->trigger();
            QPointer<FindDialog> find = OpenFindWindow(&main);
            QVERIFY(find);
            s.toolbox->CommentBoxes[0]->setFocus();
            QCOMPARE(main.focusWidget(), static_cast<QWidget*>(s.toolbox->CommentBoxes[0]));
            close(*find);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!find);
            QVERIFY(!OpenFindWindow(&main));
            QCOMPARE(main.focusWidget(), static_cast<QWidget*>(s.editor_window->Grid()));
            QCOMPARE(s.program.editor.highlighted, (HighlightedCell{kSavedContact, 0}));
        }
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::EditCommandsTests>(argc, argv);
}

#include "edit_commands_test.moc"
