#pragma once
// What the editor logic asks of the windows around it: the ladder editor, its toolbox, the main
// window's Undo and Redo commands and the block parameter windows. The program's workspace
// implements every step; tests record them.
#include <span>
#include <string>

#include "document/ladder_program.h"
#include "editor/document_view.h"
#include "editor/editor_state.h"
#include "localization/text_service.h"
#include "platform/message_service.h"

namespace plinkqv {

class UndoRedoStore;

// The parameter windows a cell can open: one per block table (BlockTable without None), in its
// order.
enum class BlockDialog { Timer, Counter, Analog, TimeSwitch, TextMessage, Compare };

// The document's windows (DocumentView) are the editor's too. SetEditorScrollValue moves the rung
// bar; a bar that moves runs VerticalScroll (editor_window_logic.h), which shows the rungs from the
// new value.
class EditorView : public DocumentView {
public:
    // Ladder cells: paint one in the selection colour or in its normal back colour.
    virtual void PaintCell(int cell_kind, int screen_index, bool selected) = 0;
    virtual void FocusCell(int cell_kind, int screen_index) = 0;
    virtual void SetCellHelpContext() = 0;
    // Rung buttons: the button of a screen row down and the others up, or all up (-1).
    virtual void SelectRung(int row) = 0;
    // The rung bar's scroll timer starts again: cell clicks act once it runs out.
    virtual void RestartScrollTimer() = 0;

    // The cell items of the Edit menu: PrepareCellContextMenu and ClearCellContextMenu run the
    // rules of cell_menus.h, which show their result with ApplyEditMenu.
    virtual void PrepareCellContextMenu() = 0;
    virtual void ClearCellContextMenu() = 0;
    virtual void ShowCellMenu() = 0;  // the Edit menu pops up at the pointer
    virtual void ApplyEditMenu(const EditMenu& menu) = 0;

    // Toolbox: the row of a released tool goes back to white; the category buttons (1-based).
    virtual void ReleaseToolboxRow(int slot) = 0;
    virtual void PressToolboxButton(int button) = 0;
    virtual void FillToolboxCommentBoxes(std::span<const std::string> comments) = 0;

    // Edit > Undo, Edit > Redo and their toolbar buttons.
    virtual void SetUndoRedoEnabled(bool undo, bool redo) = 0;

    // Block parameter windows. `block` is the 0-based block the window shows; a modal window
    // returns only after it has closed.
    virtual bool IsBlockDialogLoaded(BlockDialog dialog) const = 0;
    virtual void UnloadBlockDialog(BlockDialog dialog) = 0;
    virtual void ShowBlockDialog(BlockDialog dialog, int block, bool modal) = 0;
    virtual void RepaintErrorList() = 0;
    virtual void UpdateBlockUsedFlags() = 0;
    virtual void ShowElementComments() = 0;

    // The short pause after a paste, during which the window takes no input.
    virtual void PauseAfterPaste() = 0;
};

// Everything an editing rule works on. The program owns one of each for the whole run.
struct EditorContext {
    LadderProgram& program;
    EditorState& state;
    EditorView& view;
    UndoRedoStore& undo;
    MessageService& messages;
    const bool& simulation_running;  // simulation_running
    bool& program_modified;          // program_modified
    const TextService& texts;

    uint8_t& Cell(int index) { return program.ladder_cells[static_cast<size_t>(index)]; }
};

inline constexpr bool IsCellIndex(int index) { return index >= 0 && index < kLadderBytes; }

}  // namespace plinkqv
