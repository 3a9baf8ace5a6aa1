#include "editor/print_footer.h"

#include "editor/cell_menus.h"
#include "editor/cell_selection.h"
#include "platform/handler_failure.h"
#include "platform/message_service.h"

namespace plinkqv {
namespace {

using enum FooterMenuItem;

// What a footer box can hold of what is typed or pasted.
bool FooterCharacterAllowed(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
           c == U' ';
}

// Leaving steps 4 to 7, which also end a failed switch: commands on, check mark off, the normal
// controls back with the boxes' texts stored, windows as they were, focus and selection back;
// last, every window where it was before the mode.
void BringNormalControlsBack(PrintFooterContext& ctx) {
    PrintFooterView& view = ctx.view;
    PrintFooterState& s = ctx.state;
    view.EnableMainCommands(true);
    view.SetMenuItemEnabled(ViewCommentsItem, true);
    view.SetMenuItemEnabled(ViewParametersItem, true);
    ctx.editor.state.footer_mode = false;
    view.SetMenuItemChecked(EditPrintFooterItem, false);
    ShowEditMenu(ctx.editor);

    ShowControls(ctx, true);

    // Only windows the mode put away come back: a switch that failed before leaves them be.
    if (s.windows_put_away) {
        view.SetWindowVisible(FooterWindow::Toolbox, s.toolbox_was_visible);
        view.SetWindowVisible(FooterWindow::ErrorList, s.error_list_was_visible);
        view.SetWindowVisible(FooterWindow::Toolbar, s.toolbar_was_visible);
        s.windows_put_away = false;
    }

    view.FocusEditor();
    RestoreSelectedCell(ctx.editor);
    // After the steps that resize windows by their own rules (the editor's activation among
    // them).
    view.RestoreWindowPlaces();
}

void EnterFooterMode(PrintFooterContext& ctx) {
    PrintFooterView& view = ctx.view;
    PrintFooterState& s = ctx.state;
    EditorContext& editor = ctx.editor;

    view.KeepWindowPlaces();
    RememberSelectedCell(editor);
    editor.view.DeselectNumberBar();
    editor.view.RefreshLadderView(true);

    editor.state.footer_mode = true;
    view.SetMenuItemChecked(EditPrintFooterItem, true);
    view.EnableMainCommands(false);
    for (FooterMenuItem item : {SimulationStopItem, ViewZKeysItem, ViewTextDisplayItem,
                                ViewCommentsItem, ViewParametersItem})
        view.SetMenuItemEnabled(item, false);

    // The cell items go away; the menu model keeps them for the way back.
    for (int i = 0; i < kEditItemCount; ++i)
        s.saved_edit_item_captions[static_cast<size_t>(i)] =
            editor.state.edit_menu.items[static_cast<size_t>(i)].caption;
    ShowEditMenu(editor);

    view.SetMenuItemEnabled(EditFindItem, false);
    for (FooterMenuItem item : {EditUndoItem, EditRedoItem, FindSeparator, CellItemsSeparator})
        view.SetMenuItemVisible(item, false);

    view.SetDrawingAreaEnabled(false);
    view.SetMenuItemEnabled(EditPrintFooterItem, true);

    // The toolbox and the error list are put away without losing what they show; their View
    // items lose their marks as when they are closed.
    s.toolbox_was_visible = view.IsWindowVisible(FooterWindow::Toolbox);
    s.error_list_was_visible = view.IsWindowVisible(FooterWindow::ErrorList);
    s.toolbar_was_visible = view.IsWindowVisible(FooterWindow::Toolbar);
    s.windows_put_away = true;
    view.SetWindowVisible(FooterWindow::Toolbox, false);
    view.SetMenuItemChecked(ViewFunctionToolboxItem, false);
    view.SetWindowVisible(FooterWindow::ErrorList, false);
    view.SetMenuItemChecked(ViewProgramErrorsItem, false);
    view.SetWindowVisible(FooterWindow::Toolbar, false);

    view.SetFooterLabel(std::string(kProgramTitle) + " -  " + editor.program.program_path);
    ShowControls(ctx, false);
    view.PlaceEditorWindow(kFooterModeWidth, kFooterModeHeight);
}

void LeaveFooterMode(PrintFooterContext& ctx) {
    PrintFooterView& view = ctx.view;
    PrintFooterState& s = ctx.state;
    view.SetMenuItemEnabled(EditFindItem, true);
    for (FooterMenuItem item : {FindSeparator, EditUndoItem, EditRedoItem, CellItemsSeparator})
        view.SetMenuItemVisible(item, true);
    view.SetDrawingAreaEnabled(true);

    if (s.toolbox_was_visible) view.SetMenuItemChecked(ViewFunctionToolboxItem, true);
    if (s.error_list_was_visible) view.SetMenuItemChecked(ViewProgramErrorsItem, true);

    BringNormalControlsBack(ctx);
}

}  // namespace

void ShowFooter(PrintFooterContext& ctx) {
    ReportHandlerFailure(
        [&ctx] {
            if (ctx.editor.state.footer_mode)
                LeaveFooterMode(ctx);
            else
                EnterFooterMode(ctx);
        },
        [&ctx](const char* description) {
            ctx.editor.messages.Show(description, MsgIcon::Critical, MsgButtons::Ok);
            // A second failure on the way back ends the way back; the window stays usable, and
            // the windows go back to their places all the same.
            IgnoreHandlerFailure([&ctx] { BringNormalControlsBack(ctx); });
            ctx.view.RestoreWindowPlaces();
        });
}

void ShowControls(PrintFooterContext& ctx, bool bShow) {
    PrintFooterState& s = ctx.state;
    auto& texts = ctx.editor.program.footer_texts;
    static_assert(kFooterBoxCount <= kFooterTextCount);
    if (bShow) {
        // Boxes never filled from the footer texts have nothing to give back.
        if (s.panel_shown) {
            for (size_t i = 0; i < size_t{kFooterBoxCount}; ++i) {
                if (i != size_t{kFooterPageBox} && texts[i] != s.box_texts[i])
                    ctx.editor.program_modified = true;
                texts[i] = s.box_texts[i];
            }
        }
    } else {
        for (size_t i = 0; i < size_t{kFooterBoxCount}; ++i) {
            s.box_texts[i] = texts[i];
            ctx.view.SetFooterBoxText(static_cast<int>(i), texts[i]);
        }
    }
    s.panel_shown = !bShow;
    ctx.view.ShowFooterPanel(!bShow);
    ctx.view.GreyRungCommentBoxes();
    if (!bShow) DeselectPresentCell(ctx.editor);
}

bool FooterKeyAccepted(char32_t key) { return key == 8 || FooterCharacterAllowed(key); }

KeptEdit FooterTextEdited(PrintFooterState& state, int box, std::string_view text) {
    if (box < 0 || box >= kFooterBoxCount)
        return KeepEdit({}, text, FooterCharacterAllowed, kFooterTextMaxLength);
    std::string& held = state.box_texts[static_cast<size_t>(box)];
    KeptEdit edit = KeepEdit(held, text, FooterCharacterAllowed, kFooterTextMaxLength);
    held = edit.text;
    return edit;
}

}  // namespace plinkqv
