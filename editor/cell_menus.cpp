/*
 * Builds the context menu for the selected contact, coil or rung, and runs the item that is
 * picked. The builders fill the model in ctx.state.edit_menu, and ShowEditMenu hands it to the
 * view. RunCellItem receives only a position 0..9, so it looks again at menu_cell_kind and, for a
 * coil, at the letter in the cell to find the action. Each position in a CoilMenu table must
 * therefore match the same position in its Routes table. Selected cell and menu kind are shared
 * state that must be set before either half is called.
 */
#include "editor/cell_menus.h"

#include "editor/cell_commands.h"
#include "editor/cell_selection.h"
#include "editor/undo_redo.h"
#include "platform/handler_failure.h"

namespace plinkqv {
namespace {

// Compared with ctx.texts.LanguageOffset() to recognise the two languages that are treated
// specially here.
constexpr int kPortuguese = 900;
constexpr int kPolish = 1800;

// The captions of the cell items: English and Portuguese only; every language but Portuguese
// takes the English caption.
enum class Caption {
    None,  // the caption of step 1 (empty) stays
    Separator,
    NormallyOpen,
    NormallyClosed,
    DeleteContact,
    DeleteConnection,
    DeleteEmpty,
    JoiningLink,
    Contactor,
    RemoteControl,
    BistableSet,
    BistableReset,
    DeleteCoil,
    TimerTrigger,
    MessageTrigger,
    ResetInput,
    CountingInput,
    DirectionInput,
    LineDelete,
    LineInsert,
    Properties,
};

// One row of kCaptions; id repeats the row's own index so that CaptionsInOrder can check it.
struct CaptionText {
    Caption id;
    const char* english;
    const char* portuguese;
};

constexpr CaptionText kCaptions[] = {
    {Caption::None, "", ""},
    {Caption::Separator, "-", "-"},
    {Caption::NormallyOpen, "Normall&y Open ", "Normalmente &Aberto "},
    {Caption::NormallyClosed, "Normally Clo&se", "Normalmente &Fechado"},
    {Caption::DeleteContact, "De&lete Contact", "E&xcluir"},
    {Caption::DeleteConnection, "De&lete Connection", "E&xcluir"},
    {Caption::DeleteEmpty, "De&lete", "E&xcluir"},
    {Caption::JoiningLink, "&Joining Link", "&Unir Link"},
    {Caption::Contactor, "State C&hange: Contactor", "Est&ado de Troca: Contator"},
    {Caption::RemoteControl, "Le&vel Change: Remote Control", "&Nível de Troca: Controle Remoto"},
    {Caption::BistableSet, "Bistable: &Set", "Bistável: C&onfigurar"},
    {Caption::BistableReset, "Bistable: R&eset", "Bistável: Re&set"},
    {Caption::DeleteCoil, "De&lete Coil", "Excluir &Bobina"},
    {Caption::TimerTrigger, "Tri&gger Input", "Entrada de C&haveamento"},
    {Caption::MessageTrigger, "&Trigger Input", "Entrada de C&haveamento"},
    {Caption::ResetInput, "R&eset Input", "Entrada de Re&set"},
    {Caption::CountingInput, "Co&unting Input", "Entrada do Co&ntador"},
    {Caption::DirectionInput, "Di&rection Input", "Entrada da D&ireção"},
    {Caption::LineDelete, "Line &Delete", "&Excluir Linha"},
    {Caption::LineInsert, "Line &Insert", "&Inserir Linha"},
    {Caption::Properties, "Pr&operties", "Pr&opriedades"},
};

// CaptionIn uses the enum value as an index into kCaptions, so a row out of place would show the
// wrong words; this makes it a build error. A caption appended to the enum needs its row added
// too, as the check walks only the rows present.
constexpr bool CaptionsInOrder() {
    for (size_t i = 0; i < std::size(kCaptions); ++i)
        if (static_cast<size_t>(kCaptions[i].id) != i) return false;
    return true;
}
static_assert(CaptionsInOrder());

// For a Polish timer coil the id changes from TimerTrigger to MessageTrigger, and since 1800 is
// not 900 the result is the English "&Trigger Input" in place of "Tri&gger Input".
const char* CaptionIn(Caption id, int offset) {
    // The Polish menu names a timer's trigger as a message coil's.
    if (id == Caption::TimerTrigger && offset == kPolish) id = Caption::MessageTrigger;
    const CaptionText& text = kCaptions[static_cast<size_t>(id)];
    return offset == kPortuguese ? text.portuguese : text.english;
}

// How a coil item is set: enabled only outside a simulation, always, never, not shown; a
// separator keeps the enabled state of the start.
enum class Mode { Run, On, Off, Hidden, Keep };

// One position of a coil menu; the position itself decides which Route runs.
struct CoilItem {
    Caption caption;
    Mode mode;
};

using CoilMenu = std::array<CoilItem, 10>;

// Keep leaves the separator enabled, as PrepareCellContextMenu set it, even during a simulation.
constexpr CoilItem kSep{Caption::Separator, Mode::Keep};
// Fills up the tables to ten entries; Caption::None leaves the item's empty caption alone.
constexpr CoilItem kHidden{Caption::None, Mode::Hidden};
constexpr CoilItem Run(Caption caption) { return {caption, Mode::Run}; }
constexpr CoilItem On(Caption caption) { return {caption, Mode::On}; }
constexpr CoilItem Off(Caption caption) { return {caption, Mode::Off}; }

// The items 0..9 of each coil menu: outputs and auxiliary relays (M, Q, U, V, W), timers, soft
// text messages, counters and an empty coil cell.
// clang-format off
constexpr CoilMenu kOutputCoilMenu = {
    Run(Caption::Contactor), Run(Caption::RemoteControl), Run(Caption::BistableSet),
    Run(Caption::BistableReset), kSep, Run(Caption::DeleteCoil), kSep, Run(Caption::LineDelete),
    Run(Caption::LineInsert), kHidden};
// Must keep the positions of kTriggeredCoilRoutes, which it shares with the message coil: delete
// at 3, the lines at 5 and 6, properties at 8. Properties is On because a timer's window may also
// be opened during a simulation.
constexpr CoilMenu kTimerCoilMenu = {
    Run(Caption::TimerTrigger), Run(Caption::ResetInput), kSep, Run(Caption::DeleteCoil), kSep,
    Run(Caption::LineDelete), Run(Caption::LineInsert), kSep, On(Caption::Properties),
    kHidden};
// Laid out like the timer menu because both use the same routes. Trigger and reset stay visible
// but are never enabled, and Properties, unlike a timer's, is off during a simulation.
constexpr CoilMenu kMessageCoilMenu = {
    Off(Caption::MessageTrigger), Off(Caption::ResetInput), kSep,
    Run(Caption::DeleteCoil), kSep, Run(Caption::LineDelete), Run(Caption::LineInsert), kSep,
    Run(Caption::Properties), kHidden};
// The third input moves everything after it one place down compared with a timer: delete is at 4,
// the lines at 6 and 7, properties at 9.
constexpr CoilMenu kCounterCoilMenu = {
    Run(Caption::CountingInput), Run(Caption::ResetInput), Run(Caption::DirectionInput), kSep,
    Run(Caption::DeleteCoil), kSep, Run(Caption::LineDelete), Run(Caption::LineInsert), kSep,
    On(Caption::Properties)};
// Without a coil there is nothing to set or delete, so the line items move up to 0 and 1.
constexpr CoilMenu kEmptyCoilMenu = {
    Run(Caption::LineDelete), Run(Caption::LineInsert), kHidden, kHidden, kHidden, kHidden,
    kHidden, kHidden, kHidden, kHidden};
// clang-format on

bool IsOutputLetter(uint8_t letter) {
    return letter == ElementCode::M || letter == ElementCode::Q || letter == ElementCode::U ||
           letter == ElementCode::V || letter == ElementCode::W;
}

// Returns nullptr for a letter without a menu, and the builder then leaves the items as they are.
// The letters must be grouped as in CoilRoutesOf, or the captions and actions would differ.
const CoilMenu* CoilMenuOf(uint8_t letter) {
    if (IsOutputLetter(letter)) return &kOutputCoilMenu;
    if (letter == ElementCode::T) return &kTimerCoilMenu;
    if (letter == ElementCode::X) return &kMessageCoilMenu;
    if (letter == ElementCode::C) return &kCounterCoilMenu;
    if (letter == CellEmpty) return &kEmptyCoilMenu;
    return nullptr;
}

// Blocks with parameters, normally open or closed: A, C, T, P, X and the time switch.
bool HasProperties(uint8_t code) {
    switch (code) {
    case 65:
    case 91:  // A
    case 67:
    case 93:  // C
    case 84:
    case 110:  // T
    case 80:
    case 106:  // P
    case 88:
    case 114:  // X
    case 146:
    case 156:  // time switch
        return true;
    default: return false;
    }
}

struct ClipboardCaptions {
    const char* cut;
    const char* copy;
    const char* paste;
};

// Unlike the cell items, these three commands have Polish names of their own; all remaining
// languages take the English ones.
ClipboardCaptions ElementCaptions(int offset) {
    if (offset == kPolish) return {"Wytnij", "Kopiuj", "Wstaw"};
    if (offset == kPortuguese) return {"Recor&tar", "&Copiar", "Co&lar"};
    return {"Cu&t", "&Copy", "&Paste"};
}

// Cut, Copy and Paste named for the selected element, or for the selected rung (`on_line`).
void SetClipboardCommands(EditMenu& menu, const ClipboardCaptions& captions, bool on_line) {
    menu.clipboard[kEditCut].caption = captions.cut;
    menu.clipboard[kEditCopy].caption = captions.copy;
    menu.clipboard[kEditPaste].caption = captions.paste;
    menu.clipboard_on_line = on_line;
}

// A command the editor has not named yet keeps the caption the menu was given in this language.
void KeepLocalisedCaptions(EditorContext& ctx) {
    // The ids must follow the order of the clipboard array: cut, copy, paste.
    constexpr int ids[3] = {kEditCutCaption, kEditCopyCaption, kEditPasteCaption};
    for (int k = 0; k < 3; ++k) {
        std::string& caption = ctx.state.edit_menu.clipboard[static_cast<size_t>(k)].caption;
        if (caption.empty()) caption = ctx.texts.Text(ids[k]);
    }
}

// A running simulation overrides the request, so enable = true still leaves the three commands
// disabled then.
void EnableClipboardCommands(EditorContext& ctx, bool enable) {
    KeepLocalisedCaptions(ctx);
    for (EditMenuCommand& command : ctx.state.edit_menu.clipboard)
        command.enabled = enable && !ctx.simulation_running;
}

// What an item runs.
enum class Action { Nothing, SetFunction, DeleteElement, DeleteLine, InsertLine, Properties };

// Action and argument of one menu position. A default Route does nothing, which suits separators
// and hidden items.
struct Route {
    Action action = Action::Nothing;
    uint8_t function = 0;  // the coil function of SetFunction
};

using Routes = std::array<Route, 10>;

constexpr Route kNone{};
// Only this form carries a function byte; the other routes leave it at 0, and RunRoute does not
// read it for them.
constexpr Route Set(uint8_t function) { return {Action::SetFunction, function}; }
constexpr Route kDelete{Action::DeleteElement};
constexpr Route kLineDelete{Action::DeleteLine};
constexpr Route kLineInsert{Action::InsertLine};
constexpr Route kProperties{Action::Properties};

// What the items 0..9 of each coil menu run; timers and soft text messages alike.
// clang-format off
constexpr Routes kOutputCoilRoutes = {
    Set(CoilContactor), Set(CoilRemoteControl), Set(CoilSet), Set(CoilReset), kNone, kDelete,
    kNone, kLineDelete, kLineInsert, kNone};
// Serves both timer and message coils, so moving an entry here means moving it in both of their
// menus.
constexpr Routes kTriggeredCoilRoutes = {
    Set(CoilTrigger), Set(CoilReset), kNone, kDelete, kNone, kLineDelete, kLineInsert, kNone,
    kProperties, kNone};
constexpr Routes kCounterCoilRoutes = {
    Set(CoilCount), Set(CoilReset), Set(CoilDirection), kNone, kDelete, kNone, kLineDelete,
    kLineInsert, kNone, kProperties};
constexpr Routes kEmptyCoilRoutes = {
    kLineDelete, kLineInsert, kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
// clang-format on

const Routes* CoilRoutesOf(uint8_t letter) {
    if (IsOutputLetter(letter)) return &kOutputCoilRoutes;
    if (letter == ElementCode::T || letter == ElementCode::X) return &kTriggeredCoilRoutes;
    if (letter == ElementCode::C) return &kCounterCoilRoutes;
    if (letter == CellEmpty) return &kEmptyCoilRoutes;
    return nullptr;
}

// A function change takes an undo point and writes the byte even when the coil has it already.
void SetCoilFunction(EditorContext& ctx, uint8_t function) {
    const int i = ctx.state.selected_cell_index;
    // The function byte sits one before the letter, so index 0 has none. This test comes before
    // the undo point, so a bad index leaves no empty undo step.
    if (i < 1 || i >= kLadderBytes) return;
    AddUndoPoint(ctx);
    ctx.Cell(i - 1) = function;
}

// The delete commands and the insertion take their own undo points, so none is added here.
void RunRoute(EditorContext& ctx, Route route) {
    switch (route.action) {
    case Action::Nothing: break;
    case Action::SetFunction: SetCoilFunction(ctx, route.function); break;
    case Action::DeleteElement: DeleteSelectedElement(ctx); break;
    case Action::DeleteLine:
        DeleteSelectedLine(ctx);
        // Must follow the deletion, which reads selected_rung_start. The rung selection ends even
        // if the command refused to act.
        SelectRung(ctx, -1);
        break;
    case Action::InsertLine:
        InsertLineAtSelection(ctx);
        // Also runs when the user answers No to losing the last line, so the selection is gone in
        // that case too.
        SelectRung(ctx, -1);
        break;
    case Action::Properties: OpenElementParameters(ctx); break;
    }
}

// The case numbers are the row positions in BuildContactContextMenu; 2, 5 and 8 are its
// separators.
void RunContactItem(EditorContext& ctx, int index) {
    switch (index) {
    case 0:
        // The open, closed and joining link commands take no undo point themselves, so it is added
        // here, before the change. Cases 3, 6 and 7 call commands that add their own.
        AddUndoPoint(ctx);
        MakeContactNormallyOpen(ctx);
        break;
    case 1:
        AddUndoPoint(ctx);
        MakeContactNormallyClosed(ctx);
        break;
    case 3: DeleteSelectedElement(ctx); break;
    case 4:
        // Taken before the link overwrites both bytes, as the contact's code and number could not
        // be recovered afterwards.
        AddUndoPoint(ctx);
        ReplaceWithJoiningLink(ctx);
        break;
    case 6: RunRoute(ctx, kLineDelete); break;
    case 7: RunRoute(ctx, kLineInsert); break;
    case 9: OpenElementParameters(ctx); break;
    default: break;  // separators
    }
}

void RunCoilItem(EditorContext& ctx, int index) {
    const int i = ctx.state.selected_cell_index;
    if (!IsCellIndex(i)) return;
    // Reads the letter at the moment of the click, so the action follows what the cell holds now,
    // not what it held when the menu was built.
    if (const Routes* routes = CoilRoutesOf(ctx.Cell(i)))
        RunRoute(ctx, (*routes)[static_cast<size_t>(index)]);
}

}  // namespace

// Sends the model to the view. In footer mode a copy is blanked instead, so the entries reappear
// unchanged at the next call once that mode has ended.
void ShowEditMenu(EditorContext& ctx) {
    if (!ctx.state.footer_mode) {
        ctx.view.ApplyEditMenu(ctx.state.edit_menu);
        return;
    }
    // The model keeps what the cells asked for; the footer mode shows none of it.
    EditMenu away = ctx.state.edit_menu;
    for (EditMenuItem& item : away.items) item.visible = false;
    away.bar3_visible = false;
    for (EditMenuCommand& command : away.clipboard) command.enabled = false;
    ctx.view.ApplyEditMenu(away);
}

// Resets the whole model before a builder runs, because the coil menus rely on this start: hidden
// items keep the empty caption and separators keep enabled = true. Without the reset, items hidden
// for an earlier cell would stay hidden.
void PrepareCellContextMenu(EditorContext& ctx) {
    EditMenu& menu = ctx.state.edit_menu;
    for (EditMenuItem& item : menu.items) item = {"", true, true};
    menu.bar3_visible = true;
    // The names are set before enabling, so KeepLocalisedCaptions finds no empty caption to
    // replace.
    SetClipboardCommands(menu, ElementCaptions(ctx.texts.LanguageOffset()), false);
    EnableClipboardCommands(ctx, true);
    if (ctx.state.menu_cell_kind == 0)
        BuildContactContextMenu(ctx);
    else if (ctx.state.menu_cell_kind == 1)
        BuildCoilContextMenu(ctx);
    ShowEditMenu(ctx);
}

// Fills all ten items for any cell code; an index outside the program leaves them as they were.
void BuildContactContextMenu(EditorContext& ctx) {
    const int i = ctx.state.selected_cell_index;
    if (!IsCellIndex(i)) return;
    const uint8_t code = ctx.Cell(i);
    const int offset = ctx.texts.LanguageOffset();
    // Open and closed make sense only for a real contact, not for a link or an empty cell.
    const bool element = code != CellHLink && code != CellEmpty;
    const Caption delete_caption = code == CellHLink   ? Caption::DeleteConnection
                                   : code == CellEmpty ? Caption::DeleteEmpty
                                                       : Caption::DeleteContact;
    struct Row {
        Caption caption;
        bool enabled;
    };
    const Row rows[10] = {
        {Caption::NormallyOpen, element},
        {Caption::NormallyClosed, element},
        {Caption::Separator, true},
        {delete_caption, true},
        {Caption::JoiningLink, code != CellHLink},
        {Caption::Separator, true},
        {Caption::LineDelete, true},
        {Caption::LineInsert, true},
        {Caption::Separator, true},
        {Caption::Properties, HasProperties(code)},
    };
    for (size_t k = 0; k < 10; ++k) {
        EditMenuItem& item = ctx.state.edit_menu.items[k];
        item.caption = CaptionIn(rows[k].caption, offset);
        // Properties, at position 9, is the only item that can stay enabled during a simulation;
        // even the separators are disabled then.
        item.enabled = rows[k].enabled && (k == 9 || !ctx.simulation_running);
        item.visible = true;
    }
}

// Copies the table of the coil's letter onto the model. It expects the reset done by
// PrepareCellContextMenu, since Keep and Hidden do not set every field.
void BuildCoilContextMenu(EditorContext& ctx) {
    const int i = ctx.state.selected_cell_index;
    if (!IsCellIndex(i)) return;
    const CoilMenu* coil_menu = CoilMenuOf(ctx.Cell(i));
    if (!coil_menu) return;
    const int offset = ctx.texts.LanguageOffset();
    for (size_t k = 0; k < 10; ++k) {
        const CoilItem& row = (*coil_menu)[k];
        EditMenuItem& item = ctx.state.edit_menu.items[k];
        switch (row.mode) {
        case Mode::Run: item.enabled = !ctx.simulation_running; break;
        case Mode::On: item.enabled = true; break;
        case Mode::Off: item.enabled = false; break;
        // Only the visibility changes; the item's empty caption and enabled state from the reset
        // remain.
        case Mode::Hidden: item.visible = false; break;
        case Mode::Keep: break;
        }
        if (row.caption != Caption::None) item.caption = CaptionIn(row.caption, offset);
    }
}

void SetClipboardCommandsEnabled(EditorContext& ctx, bool enable) {
    EnableClipboardCommands(ctx, enable);
    ShowEditMenu(ctx);
}

// Hides the ten items but leaves the clipboard commands in place, disabled and with their
// captions.
void ClearCellContextMenu(EditorContext& ctx) {
    EnableClipboardCommands(ctx, false);
    for (EditMenuItem& item : ctx.state.edit_menu.items) item.visible = false;
    ShowEditMenu(ctx);
}

void PrepareRungButtonMenu(EditorContext& ctx) {
    EditMenu& menu = ctx.state.edit_menu;
    const bool portuguese = ctx.texts.LanguageOffset() == kPortuguese;
    // Everything is hidden first, because the model may still hold the items of a cell menu; only
    // 6 and 7 are shown again below.
    for (EditMenuItem& item : menu.items) item.visible = false;
    // Positions 6 and 7 are those of the line items in the contact menu, so RunContactItem finds
    // the right action for them.
    menu.items[6].caption = portuguese ? "Excluir Linha" : "Line &Delete";
    menu.items[7].caption = portuguese ? "Inserir Linha" : "Line &Insert";
    SetClipboardCommands(menu,
                         portuguese
                             ? ClipboardCaptions{"Recortar Linha", "Copiar Linha", "Colar Linha"}
                             : ClipboardCaptions{"Cu&t Line", "&Copy Line", "&Paste Line"},
                         true);
    menu.items[6].visible = true;
    menu.items[7].visible = true;
    // Also passes the finished menu to the view, so it has to come last.
    SetClipboardCommandsEnabled(ctx, true);
}

// Runs the item inside a remember and restore of the selected cell, because the full refresh in
// between redraws the ladder. An index outside 0..9 is dropped first, which keeps the lookup in
// the Routes table within its ten entries.
void RunCellItem(EditorContext& ctx, int index) {
    if (index < 0 || index > 9) return;
    // A failing step ends the item quietly.
    IgnoreHandlerFailure([&ctx, index] {
        RememberSelectedCell(ctx);
        if (ctx.state.menu_cell_kind == 0)
            RunContactItem(ctx, index);
        else if (ctx.state.menu_cell_kind == 1)
            RunCoilItem(ctx, index);
        // Every item, not only those of a coil, leaves the check and the error list up to date.
        ctx.view.CheckProgram();
        ctx.view.RepaintErrorList();
        ctx.view.RefreshLadderView(true);
        RestoreSelectedCell(ctx);
        ctx.view.UpdateBlockUsedFlags();
    });
}

}  // namespace plinkqv
