#pragma once
// The program's workspace: the one object that stands for the main window and its three
// long-lived child windows (the editor, the error list, the toolbox) wherever the logic talks to
// them. It implements each step of the logic's views exactly once, and hands the step to the
// window or the logic that owns it. Dialogs are not reached through it: each owns its logic and
// implements its own narrow view.
#include <chrono>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "app/file_commands.h"
#include "app/model_selection.h"
#include "editor/editor_view.h"
#include "editor/print_footer.h"
#include "editor/undo_redo.h"
#include "link/session_guards.h"
#include "printing/all_comments.h"
#include "simulation/device_simulator.h"
#include "simulation/io_panel.h"
#include "simulation/sim_ladder_view.h"
#include "simulation/simulation_session.h"

class QAction;
class QWidget;

namespace plinkqv {

class BlockDialogs;
class ErrorList;
class KeptWindowPlaces;
class LadderEditorWindow;
class ToolboxWindow;
class MainWindow;
class DeviceScreenForm;
class RunParametersWindow;
class IoPanelWindow;
struct ScreenMetrics;

class Workspace final : public EditorView,
                        public FileCommandsView,
                        public ModelDialogView,
                        public PrintFooterView,
                        public DeviceSessionView,
                        public SimulationView,
                        public SimLadderView,
                        public DeviceScreenView,
                        public MainWindowLockView,
                        public CommentEditorView {
public:
    struct Parts {
        // The document, the session, the locks, the boxes and the texts, as the file commands
        // have them.
        FileContext& files;
        EditorState& editor;
        UndoRedoStore& undo;
        // Blocks the window thread for the given time (the pause after a paste); by default on
        // the steady clock, so a change of the time of day does not shorten or lengthen it.
        std::function<void(std::chrono::milliseconds)> wait = {};
        // The Program Errors list the check fills; without it a check only sets the check marks.
        ErrorList* errors = nullptr;
        // A session's run state and its I/O panel; without them no session shows anything.
        const CompiledNetwork* network = nullptr;
        SimulationState* simulation = nullptr;
        IoPanel* panel = nullptr;
        ScreenMetrics* metrics = nullptr;
        LocalClock* local_clock = nullptr;  // the device screen's date and time
    };
    explicit Workspace(Parts parts);
    ~Workspace() override;

    // The windows, once they exist; until then every step that shows something has nowhere to go.
    void SetWindows(MainWindow* main, LadderEditorWindow* editor, QWidget* error_list_window,
                    ToolboxWindow* toolbox);
    // The block parameter dialogs' opener, once the main window that owns them exists.
    void SetBlockDialogs(BlockDialogs* dialogs) { block_dialogs_ = dialogs; }

    // The editing rules' context over this workspace and the program's own state.
    EditorContext& Editor() { return editor_; }

    // The document's windows.
    void ShowModelName() override;
    void ClearToolboxCommentBoxes() override;
    void SetEditorScrollValue(int top) override;
    void SetToolboxModule(int unit) override;
    void RefreshLadderView(bool check) override;
    void CheckProgram() override;
    void UnlockProgramFile(const std::string& path) override;
    void SetCaption(const std::string& caption) override;
    void ClearUndoHistory() override;
    void DeselectNumberBar() override;

    // The file commands' windows.
    void OpenToolboxOnInputs() override;
    void ShowErrorList() override;
    void ShowToolbox() override;
    void SelectFirstContact() override;
    void SetDrawingAreaEnabled(bool enabled) override;
    void StartBlinkTimer() override;
    void ActivateToolbox() override;
    void StopSimulation() override;

    // The model dialog's windows.
    void RememberSelectedCell() override;
    void RestoreSelectedCell() override;
    void ShowModuleSelector(int module, bool shown) override;
    void SelectToolboxCategory() override;
    void OpenToolBar() override;
    void WhitenModuleSelectors() override;

    // The editor's windows.
    void PaintCell(int cell_kind, int screen_index, bool selected) override;
    void FocusCell(int cell_kind, int screen_index) override;
    void SetCellHelpContext() override;
    void SelectRung(int row) override;
    void RestartScrollTimer() override;
    void PrepareCellContextMenu() override;
    void ClearCellContextMenu() override;
    void ShowCellMenu() override;
    void ApplyEditMenu(const EditMenu& menu) override;
    void ReleaseToolboxRow(int slot) override;
    void PressToolboxButton(int button) override;
    void FillToolboxCommentBoxes(std::span<const std::string> comments) override;
    void SetUndoRedoEnabled(bool undo, bool redo) override;
    bool IsBlockDialogLoaded(BlockDialog dialog) const override;
    void UnloadBlockDialog(BlockDialog dialog) override;
    void ShowBlockDialog(BlockDialog dialog, int block, bool modal) override;
    void RepaintErrorList() override;
    void UpdateBlockUsedFlags() override;
    void ShowElementComments() override;
    void PauseAfterPaste() override;

    // The print-footer mode's windows (SetDrawingAreaEnabled above serves it too); a device
    // operation's too (with ShowModelName, RefreshLadderView, RememberSelectedCell and
    // SelectToolboxCategory above).
    void EnableMainCommands(bool enable) override;
    void SetMenuItemEnabled(FooterMenuItem item, bool enabled) override;
    void SetMenuItemVisible(FooterMenuItem item, bool visible) override;
    void SetMenuItemChecked(FooterMenuItem item, bool checked) override;
    bool IsWindowVisible(FooterWindow window) const override;
    void SetWindowVisible(FooterWindow window, bool visible) override;
    void SetFooterLabel(const std::string& text) override;
    void SetFooterBoxText(int box, const std::string& text) override;
    void ShowFooterPanel(bool shown) override;
    void GreyRungCommentBoxes() override;
    void PlaceEditorWindow(int width, int height) override;
    void FocusEditor() override;
    void KeepWindowPlaces() override;
    void RestoreWindowPlaces() override;

    // A device operation's steps.
    void UpdateUndoRedoCommands(bool enable) override;
    void DisableSimulationEnd() override;
    int SaveProgramAs() override;
    void ResetToUntitledProgram() override;
    void SelectFirstContactCell() override;

    // A run-time session's windows (SelectRung, the selected cell's steps, the cell menu and the
    // editor's focus above serve it too).
    void UnhighlightSelectedCell() override;
    void CloseErrorListAndToolbox() override;
    void ShowErrorListAndToolbox() override;
    void LoadIoPanel() override;
    void UnloadIoPanel() override;
    void ShowDeviceFlag() override;
    void LoadDeviceScreen() override;
    void LayoutDeviceScreen(bool pc_session) override;
    void UnloadDeviceScreen() override;
    void UnloadRunTimeWindows() override;
    void RebuildRunParameters() override;
    bool RefreshViews() override;
    // The scan's last step: the device screen's text while a session has one; true otherwise.
    bool UpdateTextDisplay();
    // The device's keys reach the device screen while a session has one.
    bool IsVisible() const override;
    void PressZKey(int16_t index, int16_t button, int16_t shift, float x, float y) override;
    void ReleaseZKey(int16_t index, int16_t button, int16_t shift, float x, float y) override;
    // View > Device Screen in a session: shown when hidden, hidden when shown.
    void ToggleDeviceScreen();
    // View > Parameters and the toolbar's "Parameters": the window opened when it is not loaded,
    // unloaded when it is. Its menu mark, its button and the button's tooltip follow.
    void ToggleParameters();
    // After a transfer: the Parameters window's timer grid rebuilt while it is loaded.
    void RefreshRunParameters();

    // The main window while the device simulator is open (RefreshLadderView above serves it too).
    void EnableEditMenus(bool enabled) override;
    void EnableToolbox(bool enabled) override;

    // The live ladder's cells, drawn by the editor.
    Rgb CellBackColor(int kind, int screen_index) const override;
    Result<void, CellDrawError> DrawContactCell(int screen_index, Rgb back) override;
    Result<void, CellDrawError> DrawCoilCell(int row, Rgb back) override;

private:
    QAction* FooterAction(FooterMenuItem item) const;
    LadderProgram& Program() const { return parts_.files.program; }
    QWidget* FooterWindowWidget(FooterWindow window) const;

    Parts parts_;
    EditorContext editor_;
    MainWindow* main_ = nullptr;
    LadderEditorWindow* editor_window_ = nullptr;
    QWidget* error_list_window_ = nullptr;
    ToolboxWindow* toolbox_window_ = nullptr;
    BlockDialogs* block_dialogs_ = nullptr;
    // From entering the print-footer mode to leaving it.
    std::unique_ptr<KeptWindowPlaces> footer_places_;
    std::unique_ptr<IoPanelWindow> io_window_;
    std::unique_ptr<DeviceScreenForm> device_screen_;
    // While it is loaded; the main window owns it (and deletes it with itself at the end).
    RunParametersWindow* parameters_ = nullptr;
    void ShowParametersLoaded(bool loaded);
};

}  // namespace plinkqv
