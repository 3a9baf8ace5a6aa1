#pragma once
// The print-footer edit mode of the ladder editor: a panel of six boxes under the grid edits the
// printouts' footer texts (Project, Author, Version, Approved by, Date, page text), while the
// drawing area, the toolbox, the error list, the main toolbar and most commands are put away.
// File > Edit Print Footer switches the mode on and off; its check mark shows the mode.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "editor/editor_view.h"
#include "editor/text_box_edit.h"

namespace plinkqv {

// Footer texts edited in the mode: entries 0..5 of footer_texts, one box each. Box 5 (the
// page text) is filled by the printouts and cannot be typed into.
inline constexpr int kFooterBoxCount = 6;
inline constexpr int kFooterPageBox = 5;
inline constexpr int kFooterTextMaxLength = 44;
inline constexpr int kEditItemCount = 10;  // the context items CellItems(0..9)

// The window in the mode: asked this size at 0,0; the window's size rules cut the height to
// 9920 twips.
inline constexpr int kFooterModeWidth = 15315;
inline constexpr int kFooterModeHeight = 12190;

// Main window items the mode switches, by their control names.
enum class FooterMenuItem {
    EditPrintFooterItem,
    SimulationStopItem,
    ViewZKeysItem,
    ViewTextDisplayItem,
    ViewCommentsItem,
    ViewParametersItem,
    EditFindItem,
    EditUndoItem,
    EditRedoItem,
    FindSeparator,
    CellItemsSeparator,
    ViewFunctionToolboxItem,  // View > Function Toolbox
    ViewProgramErrorsItem,    // View > Program Errors
};

// The windows the mode puts away and brings back as they were.
enum class FooterWindow { Toolbox, ErrorList, Toolbar };

// What the mode asks of the windows: the main window's menus, toolbar and child windows, and the
// editor window's footer panel. The program's workspace carries the steps out; tests record them.
class PrintFooterView {
public:
    virtual ~PrintFooterView() = default;

    // The main window.
    virtual void EnableMainCommands(bool enable) = 0;
    virtual void SetMenuItemEnabled(FooterMenuItem item, bool enabled) = 0;
    virtual void SetMenuItemVisible(FooterMenuItem item, bool visible) = 0;
    virtual void SetMenuItemChecked(FooterMenuItem item, bool checked) = 0;
    // The toolbox, the error list (hidden, not closed: their contents stay) and the main toolbar.
    virtual bool IsWindowVisible(FooterWindow window) const = 0;
    virtual void SetWindowVisible(FooterWindow window, bool visible) = 0;

    // The editor window.
    virtual void SetDrawingAreaEnabled(bool enabled) = 0;                 // DrawingAreaPicture
    virtual void SetFooterLabel(const std::string& text) = 0;             // ProgramPathLabel
    virtual void SetFooterBoxText(int box, const std::string& text) = 0;  // the footer box `box`
    // The footer panel and its OK button in place of the rung bar (true), or the reverse; the
    // caption "Page no. :" is greyed while the panel shows.
    virtual void ShowFooterPanel(bool shown) = 0;
    virtual void GreyRungCommentBoxes() = 0;  // back colour &HE0E0E0
    // The editor window at 0,0 with the given size in twips, through its size rules.
    virtual void PlaceEditorWindow(int width, int height) = 0;
    // The focus to the editor window, which runs its activation rules.
    virtual void FocusEditor() = 0;
    // Where the main window and its child windows lie: kept on the way into the mode and put
    // back to the pixel as the last step of every way out (nothing when none was kept). Their own
    // size rules would derive a slightly different layout from the mode's sizes.
    virtual void KeepWindowPlaces() = 0;
    virtual void RestoreWindowPlaces() = 0;
};

// State kept from entering the mode to leaving it, and the boxes' texts while the panel shows.
struct PrintFooterState {
    bool toolbox_was_visible = false;
    bool error_list_was_visible = false;
    bool toolbar_was_visible = false;
    std::array<std::string, 11> saved_edit_item_captions;  // 0..9: the cell items at entry
    std::array<std::string, kFooterBoxCount> box_texts;    // what the six footer boxes hold
    bool panel_shown = false;                              // the boxes hold the footer texts
    bool windows_put_away = false;  // the three visibilities above were taken
};

struct PrintFooterContext {
    EditorContext& editor;
    PrintFooterView& view;
    PrintFooterState& state;
};

// Enters the mode, or leaves it when it is on. A failure on the way shows its description
// (critical icon) and then brings the normal controls back: commands on, check mark off, the
// boxes' texts stored, windows and toolbar as they were, focus and selection restored. Every way
// out ends with the windows where they were before the mode, to the pixel.
void ShowFooter(PrintFooterContext& ctx);

// The footer panel shown (false: the footer texts go into the boxes) or taken away (true: the
// boxes' texts become footer texts 0..5; a change of texts 0..4 marks the program modified).
// Also used by the detail printout around the pages it captures.
void ShowControls(PrintFooterContext& ctx, bool bShow);

// Keys typed into a footer box: Backspace, letters, digits and space; anything else, Enter and
// the full stop included, is discarded.
bool FooterKeyAccepted(char32_t key);

// A change of footer box `box` to `text` (UTF-8, typed, pasted or deleted): of the characters
// it brings in, those the box refuses are dropped and those past the 44th character of the
// box are refused; the text already in the box stays as it is. The kept text becomes the box's
// text.
KeptEdit FooterTextEdited(PrintFooterState& state, int box, std::string_view text);

}  // namespace plinkqv
