#pragma once
// What the editor logic asks of the windows around it: the ladder editor, its toolbox, the main
// window's Undo and Redo commands and the block parameter windows. Every step has a default that
// does nothing, so the rules run without windows; the windows override the steps they own.
#include <optional>
#include <span>
#include <string>

#include "app/ladder_program.h"
#include "editor/editor_state.h"
#include "platform/message_service.h"

namespace plinkqv {

class ClassUndoRedo;

// The parameter windows a cell can open.
enum class BlockDialog { Timer, Counter, Analog, TimeSwitch, TextMessage, Compare };

// A cell found highlighted on screen: kind kSavedContact/Connection/Coil and its screen index.
struct HighlightedCell {
    uint8_t kind = kSavedNothing;
    int screen_index = 0;
};

// SetEditorScrollValue (from DocumentView) moves the rung bar; when the editor logic scrolls, it
// has already put the new first rung into EditorState::gintTopRung, and the window's scroll
// handler redraws the rungs from there.
class EditorView : public DocumentView {
public:
    // Ladder cells: paint one in the selection colour or in its normal back colour.
    virtual void PaintCell(int /*cell_kind*/, int /*screen_index*/, bool /*selected*/) {}
    // The first cell painted in the selection colour (contacts, then connections, then coils).
    virtual std::optional<HighlightedCell> FindHighlightedCell() const { return std::nullopt; }
    virtual void FocusCell(int /*cell_kind*/, int /*screen_index*/) {}
    virtual void SetCellHelpContext() {}
    // Rung buttons: press the button of a screen row, or release it (-1).
    virtual void SelectRung(int /*row*/) {}

    // The cell items of the Edit menu.
    virtual void PrepareCellContextMenu() {}
    virtual void ClearCellContextMenu() {}
    virtual void ShowCellMenu(bool /*joining_link_disabled*/) {}

    // Toolbox: the row of a released tool goes back to white; the category buttons.
    virtual void ReleaseToolboxRow(int /*slot*/) {}
    virtual int PressedToolboxButton() const { return 0; }  // 1-based, 0 when none
    virtual void PressToolboxButton(int /*button*/) {}
    virtual void FillToolboxCommentBoxes(std::span<const std::string> /*comments*/) {}

    // Edit > Undo, Edit > Redo and their toolbar buttons.
    virtual void SetUndoRedoEnabled(bool /*undo*/, bool /*redo*/) {}

    // Block parameter windows. `block` is the 0-based block the window shows; a modal window
    // returns only after it has closed.
    virtual bool IsBlockDialogLoaded(BlockDialog /*dialog*/) const { return false; }
    virtual void UnloadBlockDialog(BlockDialog /*dialog*/) {}
    virtual void ShowBlockDialog(BlockDialog /*dialog*/, int /*block*/, bool /*modal*/) {}
    virtual void RepaintErrorList() {}
    virtual void ShowElementComments() {}

    // The short pause after a paste, during which the window takes no input.
    virtual void PauseAfterPaste() {}
};

// Everything an editing rule works on. The program owns one of each for the whole run.
struct EditorContext {
    LadderProgram& program;
    EditorState& state;
    EditorView& view;
    ClassUndoRedo& undo;
    MessageService& messages;
    const bool& simulation_running;  // gblnSimulationRunning
    bool& program_modified;          // gblnProgramModified
    int language_offset = 0;

    uint8_t& Cell(int index) { return program.gbytLadderCells[static_cast<size_t>(index)]; }
};

inline constexpr bool IsCellIndex(int index) { return index >= 0 && index < kLadderBytes; }

}  // namespace plinkqv
