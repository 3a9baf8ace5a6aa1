/*
 * Clicks ladder cells and compares the edit menu that results with tables of captions and enabled
 * marks, then runs items by index and reads the rung back. A click selects the cell and leaves the
 * menu in state.edit_menu; RunCellItem then acts on that selection, so the click has to come
 * first. Rung, language and simulation flag feed the menu while it is built and have to be set
 * before the click.
 */
#include "editor/cell_menus.h"

#include "editor/cell_selection.h"
#include "editor/editor_window_logic.h"
#include "editor/mouse_editing.h"
#include "tests/editor/editor_fixture.h"

namespace plinkqv {
namespace {

using Items = std::vector<std::string>;

// The editor with the menu rules behind its view, as in the program: a right click builds the
// menu. Rung 0 holds the coil or contacts a case needs.
class CellMenuTest : public test::EditorTest {
protected:
    CellMenuTest() { view.menu_context = &ctx; }

    const EditMenu& Menu() const { return state.edit_menu; }

    // The visible items in order, a disabled one marked "~".
    Items Shown() const {
        // Hidden items drop out, so a position in this list need not be the item's index for
        // RunCellItem. After a rung button, for example, entry 0 here is items[6].
        Items shown;
        for (const EditMenuItem& item : Menu().items)
            if (item.visible) shown.push_back((item.enabled ? "" : "~") + item.caption);
        return shown;
    }
    Items Clipboard() const {
        Items captions;
        for (const EditMenuCommand& command : Menu().clipboard)
            captions.push_back((command.enabled ? "" : "~") + command.caption);
        return captions;
    }
    // Leaves the three contacts and their links empty. Function and letter are independent, so a
    // case may start from a pair such as 149 with 'T' to see whether an item overwrites the
    // function.
    void SetCoil(int function, int letter, int number = 210) {
        SetRung(0, {128, 128, 128, 128, 128, 128, 128, 128, 128, function, letter, number});
    }
};

// One right click and the menu it should leave. In the expected lists "~-" is a disabled separator
// and "" an enabled item without a caption.
struct MenuCase {
    const char* name;
    bool coil;
    int screen_index;  // contact 0..29 or coil row
    std::array<int, 12> rung0;
    bool simulating;
    // Language offset of the texts; the cases use 0 for English, 900 for Portuguese and 1800 for
    // Polish.
    int offset;
    Items shown;
    Items clipboard;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MenuCase; otherwise a failure would print the raw bytes of the struct.
void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class CellMenus : public CellMenuTest, public ::testing::WithParamInterface<MenuCase> {};

constexpr std::array<int, 12> kEmptyRung = {128, 128, 128, 128, 128, 128,
                                            128, 128, 128, 128, 128, 128};
// I1, a link, an empty contact and a coil whose letter each case sets.
constexpr std::array<int, 12> Rung(int coil_letter, int first = 73) {
    // The function stays 148 even for a timer or counter letter. Contact 1 is cells 0 and 1 with
    // its link in cell 2, contact 2 is cells 3 and 4, and the empty contact 3 is cells 6 and 7. A
    // first code of 'T' + 26 = 110 makes contact 1 a normally closed timer contact.
    return {first, 210, 133, 133, 133, 133, 128, 128, 128, 148, coil_letter, 210};
}

const Items kElementClipboard = {"Cu&t", "&Copy", "&Paste"};
const Items kClipboardOff = {"~Cu&t", "~&Copy", "~&Paste"};

TEST_P(CellMenus, RightClickBuildsTheItemsOfTheCell) {
    const MenuCase& c = GetParam();
    SetRung(0, c.rung0);
    texts.SetLanguageOffset(c.offset);
    simulation_running = c.simulating;
    if (c.coil)
        CoilClick(ctx, c.screen_index, kRightButton);
    else
        ContactClick(ctx, c.screen_index, kRightButton);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Clipboard(), c.clipboard);
    EXPECT_TRUE(Menu().bar3_visible);
    ASSERT_FALSE(view.shown_menus.empty());
    // The menu in the state is not enough: the view must have been handed the same one after it
    // was built.
    EXPECT_EQ(view.shown_menus.back().items[0], Menu().items[0]);
}

// While simulating, the line, delete and clipboard commands go off, yet Properties stays on for
// the timer coil, the counter coil and the timer contact, though not for the message coil. Joining
// Link is enabled for the empty contact in the third column and disabled for a link and in the
// first column. Items(10, "") expects ten visible, enabled items with empty captions for an
// unknown letter. The case names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellMenus,
    ::testing::Values(
        MenuCase{"EmptyCoil",
                 true,
                 0,
                 kEmptyRung,
                 false,
                 0,
                 {"Line &Delete", "Line &Insert"},
                 kElementClipboard},
        MenuCase{"OutputCoil",
                 true,
                 0,
                 Rung('M'),
                 false,
                 0,
                 {"State C&hange: Contactor", "Le&vel Change: Remote Control", "Bistable: &Set",
                  "Bistable: R&eset", "-", "De&lete Coil", "-", "Line &Delete", "Line &Insert"},
                 kElementClipboard},
        MenuCase{"MessageCoil",
                 true,
                 0,
                 Rung('X'),
                 false,
                 0,
                 {"~&Trigger Input", "~R&eset Input", "-", "De&lete Coil", "-", "Line &Delete",
                  "Line &Insert", "-", "Pr&operties"},
                 kElementClipboard},
        MenuCase{"MessageCoilSimulating",
                 true,
                 0,
                 Rung('X'),
                 true,
                 0,
                 {"~&Trigger Input", "~R&eset Input", "-", "~De&lete Coil", "-", "~Line &Delete",
                  "~Line &Insert", "-", "~Pr&operties"},
                 kClipboardOff},
        MenuCase{"TimerCoilSimulating",
                 true,
                 0,
                 Rung('T'),
                 true,
                 0,
                 {"~Tri&gger Input", "~R&eset Input", "-", "~De&lete Coil", "-", "~Line &Delete",
                  "~Line &Insert", "-", "Pr&operties"},
                 kClipboardOff},
        MenuCase{"CounterCoilSimulating",
                 true,
                 0,
                 Rung('C'),
                 true,
                 0,
                 {"~Co&unting Input", "~R&eset Input", "~Di&rection Input", "-", "~De&lete Coil",
                  "-", "~Line &Delete", "~Line &Insert", "-", "Pr&operties"},
                 kClipboardOff},
        MenuCase{"CounterCoilPortuguese",
                 true,
                 0,
                 Rung('C'),
                 false,
                 900,
                 {"Entrada do Co&ntador", "Entrada de Re&set", "Entrada da D&ireção", "-",
                  "Excluir &Bobina", "-", "&Excluir Linha", "&Inserir Linha", "-", "Pr&opriedades"},
                 {"Recor&tar", "&Copiar", "Co&lar"}},
        MenuCase{"OutputCoilPortuguese",
                 true,
                 0,
                 Rung('Q'),
                 false,
                 900,
                 {"Est&ado de Troca: Contator", "&Nível de Troca: Controle Remoto",
                  "Bistável: C&onfigurar", "Bistável: Re&set", "-", "Excluir &Bobina", "-",
                  "&Excluir Linha", "&Inserir Linha"},
                 {"Recor&tar", "&Copiar", "Co&lar"}},
        MenuCase{"UnknownCoilLetter", true, 0, Rung('Z'), false, 0, Items(10, ""),
                 kElementClipboard},
        MenuCase{"LinkContact",
                 false,
                 1,
                 Rung('M'),
                 false,
                 0,
                 {"~Normall&y Open ", "~Normally Clo&se", "-", "De&lete Connection",
                  "~&Joining Link", "-", "Line &Delete", "Line &Insert", "-", "~Pr&operties"},
                 kElementClipboard},
        MenuCase{"EmptyContact",
                 false,
                 2,
                 Rung('M'),
                 false,
                 0,
                 {"~Normall&y Open ", "~Normally Clo&se", "-", "De&lete", "&Joining Link", "-",
                  "Line &Delete", "Line &Insert", "-", "~Pr&operties"},
                 kElementClipboard},
        MenuCase{"EmptyContactOfTheFirstColumn",
                 false,
                 0,
                 kEmptyRung,
                 false,
                 0,
                 {"~Normall&y Open ", "~Normally Clo&se", "-", "De&lete", "~&Joining Link", "-",
                  "Line &Delete", "Line &Insert", "-", "~Pr&operties"},
                 kElementClipboard},
        MenuCase{"InputContactPortuguese",
                 false,
                 0,
                 Rung('M'),
                 false,
                 900,
                 {"Normalmente &Aberto ", "Normalmente &Fechado", "-", "E&xcluir", "~&Unir Link",
                  "-", "&Excluir Linha", "&Inserir Linha", "-", "~Pr&opriedades"},
                 {"Recor&tar", "&Copiar", "Co&lar"}},
        MenuCase{"TimerContactSimulating",
                 false,
                 0,
                 Rung('M', 'T' + 26),
                 true,
                 0,
                 {"~Normall&y Open ", "~Normally Clo&se", "~-", "~De&lete Contact",
                  "~&Joining Link", "~-", "~Line &Delete", "~Line &Insert", "~-", "Pr&operties"},
                 kClipboardOff},
        MenuCase{"PolishTakesEnglishButItsClipboard",
                 false,
                 0,
                 Rung('M', 156),
                 false,
                 1800,
                 {"Normall&y Open ", "Normally Clo&se", "-", "De&lete Contact", "~&Joining Link",
                  "-", "Line &Delete", "Line &Insert", "-", "Pr&operties"},
                 {"Wytnij", "Kopiuj", "Wstaw"}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// Cell 3 is the code of the second contact: 133 a link, 128 empty, 73 an input. English names the
// three differently, Portuguese has one caption for them. Item 3 is Delete, after the two contact
// types and a separator.
TEST_F(CellMenuTest, DeleteCaptionsByLanguage) {
    struct Case {
        int code, offset;
        const char* caption;
    };
    for (Case c : {Case{133, 0, "De&lete Connection"}, Case{128, 0, "De&lete"},
                   Case{73, 0, "De&lete Contact"}, Case{133, 900, "E&xcluir"},
                   Case{128, 900, "E&xcluir"}, Case{73, 900, "E&xcluir"}}) {
        SCOPED_TRACE(c.code);
        texts.SetLanguageOffset(c.offset);
        Cell(3) = static_cast<uint8_t>(c.code);
        ContactClick(ctx, 1, kRightButton);
        EXPECT_EQ(Menu().items[3].caption, c.caption);
    }
}

// The captions at 0 and 1800 differ in the place of the accelerator alone. Offset 7 belongs to
// none of the three languages and falls back to the caption of offset 0.
TEST_F(CellMenuTest, TimerTriggerCaptionByLanguage) {
    SetCoil(84, 'T');
    for (auto [offset, caption] :
         {std::pair{0, "Tri&gger Input"}, std::pair{900, "Entrada de C&haveamento"},
          std::pair{1800, "&Trigger Input"}, std::pair{7, "Tri&gger Input"}}) {
        texts.SetLanguageOffset(offset);
        CoilClick(ctx, 0, kRightButton);
        EXPECT_EQ(Menu().items[0].caption, caption) << offset;
    }
}

// A connection cell has no items; the separator keeps its state.
TEST_F(CellMenuTest, ConnectionCellClearsTheItems) {
    // The click turns the separator on. In a menu no cell has touched it would still be off, and
    // its kept state could not be seen.
    ContactClick(ctx, 0, kLeftButton);
    ClearCellContextMenu(ctx);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Clipboard(), kClipboardOff);
    EXPECT_TRUE(Menu().bar3_visible);
    EXPECT_EQ(view.shown_menus.back().clipboard, Menu().clipboard);
}

// The simulation flag is checked at the moment of the call and overrules the caller's true.
// Nothing needs resetting afterwards: the same call turns the commands on once the flag is false.
TEST_F(CellMenuTest, ClipboardCommandsStayOffDuringASimulation) {
    ContactClick(ctx, 0, kLeftButton);
    simulation_running = true;
    SetClipboardCommandsEnabled(ctx, true);
    EXPECT_EQ(Clipboard(), kClipboardOff);
    EXPECT_EQ(view.shown_menus.back().clipboard, Menu().clipboard);
    simulation_running = false;
    SetClipboardCommandsEnabled(ctx, true);
    EXPECT_EQ(Clipboard(), kElementClipboard);
}

// Before any cell was clicked the commands keep the captions the menu was given.
TEST_F(CellMenuTest, FirstSwitchKeepsTheLocalisedCaptions) {
    texts.SetLanguageOffset(1800);
    SetClipboardCommandsEnabled(ctx, false);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Clipboard(), (Items{"~Wy&tnij", "~&Kopiuj", "~Wk&lej"}));
    EXPECT_FALSE(Menu().bar3_visible);
}

// A rung button released with the right button but not down: the line commands, and no menu.
TEST_F(CellMenuTest, RungButtonSetsTheLineCommands) {
    // The Portuguese line captions have no accelerators here, while the cell menu has them:
    // "Excluir Linha" against "&Excluir Linha". Polish falls back to English for the clipboard as
    // well, unlike in a cell menu.
    for (auto [offset, shown, clipboard] :
         {std::tuple{0, Items{"Line &Delete", "Line &Insert"},
                     Items{"Cu&t Line", "&Copy Line", "&Paste Line"}},
          std::tuple{900, Items{"Excluir Linha", "Inserir Linha"},
                     Items{"Recortar Linha", "Copiar Linha", "Colar Linha"}},
          std::tuple{1800, Items{"Line &Delete", "Line &Insert"},
                     Items{"Cu&t Line", "&Copy Line", "&Paste Line"}}}) {
        SCOPED_TRACE(offset);
        texts.SetLanguageOffset(offset);
        SetCoil(84, 'T');
        CoilClick(ctx, 0, kLeftButton);
        EXPECT_FALSE(Menu().clipboard_on_line);
        RungButtonReleased(ctx, 0, kRightButton, false);
        EXPECT_EQ(Shown(), shown);
        EXPECT_EQ(Clipboard(), clipboard);
        EXPECT_TRUE(Menu().clipboard_on_line);
        EXPECT_TRUE(view.menus.empty());
        // Items 6 and 7 are the slots the line commands have in a contact menu, so the first
        // visible entry is item 6.
        EXPECT_EQ(view.shown_menus.back().items[6].caption, shown[0]);
    }
}

// Routing: each coil item by the letter; a function change takes an undo point, also when the
// coil has the function already.
TEST_F(CellMenuTest, CoilItemsSetTheFunctionByTheLetter) {
    // The expected function depends on letter and index together: reset, 82, is item 3 for 'M' but
    // item 1 for 'T', 'X' and 'C'. The rows that expect 0 hit a separator or a letter without
    // commands.
    struct Case {
        int letter, index, function;  // function afterwards; 0 = unchanged, no undo point
    };
    for (Case c : {Case{'M', 0, 148}, Case{'M', 1, 149}, Case{'M', 2, 83}, Case{'M', 3, 82},
                   Case{'W', 2, 83}, Case{'T', 0, 84}, Case{'T', 1, 82}, Case{'X', 1, 82},
                   Case{'C', 0, 67}, Case{'C', 1, 82}, Case{'C', 2, 68}, Case{'T', 2, 0},
                   Case{'X', 4, 0}, Case{'C', 3, 0}, Case{'M', 4, 0}, Case{'Z', 0, 0}}) {
        SCOPED_TRACE(std::string(1, char(c.letter)) + " item " + std::to_string(c.index));
        // Starting from 149 makes the 'M' row with item 1 a change to the function already there,
        // which still must take its undo point.
        SetCoil(149, c.letter);
        CoilClick(ctx, 0, kRightButton);
        // Read after the click, because the click may itself move these counters.
        const int checks = view.checks, repaints = view.error_list_repaints;
        const int updates = view.block_flag_updates, undo_top = undo.UndoTop();
        RunCellItem(ctx, c.index);
        EXPECT_EQ(RungText(0), "128 128 128 128 128 128 128 128 128 " +
                                   std::to_string(c.function ? c.function : 149) + " " +
                                   std::to_string(c.letter) + " 210");
        EXPECT_EQ(undo.UndoTop(), undo_top + (c.function ? 1 : 0));
        // Every item, one that does nothing too, leaves the check and the view up to date.
        EXPECT_GT(view.checks, checks);
        EXPECT_EQ(view.error_list_repaints, repaints + 1);
        EXPECT_EQ(view.block_flag_updates, updates + 1);
        EXPECT_TRUE(view.refreshes.back());
    }
}

// The undo point is taken even when old and new function are equal, so the second run adds a step
// although cell 9 stays 83.
TEST_F(CellMenuTest, SetTwiceTakesTwoUndoPoints) {
    SetCoil(148, 'M');
    CoilClick(ctx, 0, kRightButton);
    RunCellItem(ctx, 2);
    EXPECT_EQ(Cell(9), 83);
    EXPECT_EQ(undo.UndoTop(), 1);
    RunCellItem(ctx, 2);
    EXPECT_EQ(Cell(9), 83);
    EXPECT_EQ(undo.UndoTop(), 2);
}

// Item 8 of a timer coil is Properties. Opening the window takes no undo point.
TEST_F(CellMenuTest, TimerPropertiesOpenTheTimerWindow) {
    SetCoil(84, 'T', 212);
    CoilClick(ctx, 0, kRightButton);
    RunCellItem(ctx, 8);
    EXPECT_EQ(view.dialog_log, (std::vector<std::string>{"show 0 2 modal"}));
    EXPECT_EQ(undo.UndoTop(), 0);
}

// Normally closed from the contact menu: an undo point, the change, and the cell selected again
// with its menu rebuilt.
TEST_F(CellMenuTest, ContactItemsChangeTheCellAndSelectItAgain) {
    SetRung(0, {73, 210, 133, 133, 133, 133, 128, 128, 128, 148, 'Q', 210});
    ContactClick(ctx, 0, kRightButton);
    const int prepared = view.menus_prepared;
    RunCellItem(ctx, 1);
    // Normally closed is the open code plus 26: 73 becomes 99, and item 0 turns it back.
    EXPECT_EQ(Cell(0), 'I' + 26);
    EXPECT_EQ(undo.UndoTop(), 1);
    EXPECT_EQ(state.selected_cell_kind, kCellContact);
    EXPECT_EQ(state.selected_screen_index, 0);
    EXPECT_EQ(view.menus_prepared, prepared + 1);
    EXPECT_EQ(view.error_list_repaints, 1);
    RunCellItem(ctx, 0);
    EXPECT_EQ(Cell(0), 'I');
    // The joining link of the empty third contact.
    ContactClick(ctx, 2, kRightButton);
    // Item 4 is Joining Link: cells 6 and 7 go from 128 to 133, while cell 8, the connection to
    // the coil, stays 128.
    RunCellItem(ctx, 4);
    EXPECT_EQ(RungText(0), "73 210 133 133 133 133 133 133 128 148 81 210");
    EXPECT_EQ(undo.UndoTop(), 3);
}

// The line items delete or insert the selected cell's rung and end a whole-rung selection.
TEST_F(CellMenuTest, LineItemsEndTheRungSelection) {
    SetRung(1, {73, 210, 133, 133, 133, 133, 133, 133, 133, 148, 'Q', 210});
    CoilClick(ctx, 0, kRightButton);  // the empty coil of rung 0
    // Set after the click so that a whole-rung selection exists when the item runs; the item must
    // then put it back to -1.
    SelectRung(ctx, 0);
    // An empty coil shows two items, so Line Delete is item 0, and rung 1 moves up into rung 0.
    RunCellItem(ctx, 0);
    EXPECT_EQ(RungText(0), "73 210 133 133 133 133 133 133 133 148 81 210");
    EXPECT_EQ(state.selected_rung, -1);
    ContactClick(ctx, 0, kRightButton);
    SelectRung(ctx, 0);
    // In a contact menu Line Insert is item 7. The new rung goes in at the selected one, which
    // moves down to rung 1.
    RunCellItem(ctx, 7);
    EXPECT_EQ(RungText(1), "73 210 133 133 133 133 133 133 133 148 81 210");
    EXPECT_EQ(state.selected_rung, -1);
}

// There are ten items, 0 to 9, so -1 and 10 lie just outside. An index in range repaints the error
// list even when it is a separator; a count of 0 shows that the call returned before that.
TEST_F(CellMenuTest, IndexesOutsideTheItemsDoNothing) {
    SetCoil(148, 'M');
    CoilClick(ctx, 0, kRightButton);
    for (int index : {-1, 10}) RunCellItem(ctx, index);
    EXPECT_EQ(view.error_list_repaints, 0);
    EXPECT_EQ(Cell(9), 148);
}

}  // namespace
}  // namespace plinkqv
