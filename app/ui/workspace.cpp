/*
 * Passes the steps that the program's logic asks for on to the windows that carry them out. The
 * long-lived windows are handed over after construction as plain pointers, and a step whose window
 * is absent is skipped or gets a neutral answer. The windows of a run-time session (the I/O panel,
 * the device screen, the run parameters) are made and dropped here, and RefreshViews brings them
 * up to date together with the ladder and the block dialogs. The program, the session flags and
 * the editor state come in through parts_, and editor_ hands the same ones to the editing rules,
 * with this object as their view.
 */
#include "app/ui/workspace.h"

#include <thread>

#include <QAction>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QWidget>

#include "app/main_window_logic.h"
#include "app/program_reset.h"
#include "app/ui/kept_window_places.h"
#include "app/ui/main_window.h"
#include "blocks/ui/block_dialogs.h"
#include "checker/block_used_flags.h"
#include "checker/program_check.h"
#include "checker/ui/error_list_window.h"
#include "editor/cell_menus.h"
#include "editor/cell_selection.h"
#include "editor/ui/ladder_editor_window.h"
#include "editor/ui/toolbox_window.h"
#include "localization/ui/form_relayout.h"
#include "platform/twips.h"
#include "simulation/ui/device_screen_form.h"
#include "simulation/ui/io_panel_window.h"
#include "simulation/ui/run_parameters_window.h"

namespace plinkqv {

namespace {

// Sleeps against the steady clock, so a change of the system time during the pause neither
// shortens nor lengthens it. The calling thread is blocked and handles no Qt events meanwhile.
void BlockOnSteadyClock(std::chrono::milliseconds span) {
    std::this_thread::sleep_until(std::chrono::steady_clock::now() + span);
}

}  // namespace

// editor_ is filled from parts_, not from the parameter, whose contents have already been moved
// away. Members are initialised in the order of their declaration, so parts_ must stay declared
// before editor_.
Workspace::Workspace(Parts parts)
    : parts_(std::move(parts)),
      editor_{.program = parts_.files.program,
              .state = parts_.editor,
              .view = *this,
              .undo = parts_.undo,
              .messages = parts_.files.messages,
              .simulation_running = parts_.files.session.simulation_running,
              .program_modified = parts_.files.session.program_modified,
              .texts = parts_.files.texts},
      footer_places_(std::make_unique<KeptWindowPlaces>()) {
    // PauseAfterPaste calls parts_.wait without testing it, so an empty one must be replaced here.
    if (!parts_.wait) parts_.wait = BlockOnSteadyClock;
}

// Defined here, where the window classes and KeptWindowPlaces are complete types, because the
// owning pointers need that to delete what they hold.
Workspace::~Workspace() = default;

// Stores the pointers without taking ownership; the editor, for one, belongs to the main window's
// child area. A null pointer turns the steps for that window into no-ops, so the pointers must be
// set again or cleared if a window goes away earlier than this object.
void Workspace::SetWindows(MainWindow* main, LadderEditorWindow* editor, QWidget* error_list_window,
                           ToolboxWindow* toolbox) {
    main_ = main;
    editor_window_ = editor;
    error_list_window_ = error_list_window;
    toolbox_window_ = toolbox;
}

// Steps the main window and the logic carry out.

void Workspace::ShowModelName() {
    // The two windows are tested separately, so either can show the model while the other is
    // missing.
    if (main_) main_->ShowModelName(Program().model);
    if (toolbox_window_) toolbox_window_->ShowModelName(Program().model);
}

void Workspace::UnlockProgramFile(const std::string& path) {
    parts_.files.locks.UnlockProgramFile(path);
}

void Workspace::SetCaption(const std::string& caption) {
    if (main_) main_->SetCaption(caption);
}

// The qualified name picks the free function; the bare name would find this member, which takes no
// argument. The same holds for the other methods here that share a name with a function of the
// logic.
void Workspace::ClearUndoHistory() { plinkqv::ClearUndoHistory(editor_); }

void Workspace::ShowErrorList() {
    if (main_) main_->ShowErrorList();
}

void Workspace::ShowToolbox() {
    if (main_) main_->ShowToolbox();
}

// Hands over the session flags and touches no window itself; the session's windows go through
// their own calls, such as UnloadIoPanel and UnloadDeviceScreen.
void Workspace::StopSimulation() { plinkqv::StopSimulation(parts_.files.session); }

void Workspace::RememberSelectedCell() { plinkqv::RememberSelectedCell(editor_); }

void Workspace::RestoreSelectedCell() { plinkqv::RestoreSelectedCell(editor_); }

void Workspace::SetUndoRedoEnabled(bool undo, bool redo) {
    if (main_) main_->SetUndoRedoEnabled(undo, redo);
}

void Workspace::SelectFirstContact() {
    // The saved cell becomes the first contact, then it is selected as after any operation.
    parts_.editor.saved_cell_kind = kSavedContact;
    // Kind and index are a pair: both must be written before RestoreSelectedCell, or the index of
    // the earlier cell would be combined with the contact kind.
    parts_.editor.saved_cell_index = 0;
    plinkqv::RestoreSelectedCell(editor_);
}

// The ladder editor.

void Workspace::SetEditorScrollValue(int top) {
    if (editor_window_) editor_window_->SetEditorScrollValue(top);
}
void Workspace::RefreshLadderView(bool check) {
    if (editor_window_) editor_window_->RefreshLadderView(check);
}
void Workspace::DeselectNumberBar() {
    if (editor_window_) editor_window_->DeselectNumberBar();
}
void Workspace::EnableEditMenus(bool enabled) {
    if (main_) main_->EnableEditMenus(enabled);
}
void Workspace::EnableToolbox(bool enabled) {
    // Disabling a Qt widget disables its children too, so the toolbox's controls need not be
    // switched one by one.
    if (toolbox_window_) toolbox_window_->setEnabled(enabled);
}
void Workspace::SetDrawingAreaEnabled(bool enabled) {
    if (editor_window_) editor_window_->SetDrawingAreaEnabled(enabled);
}
void Workspace::StartBlinkTimer() {
    if (editor_window_) editor_window_->StartBlinkTimer();
}
void Workspace::PaintCell(int kind, int index, bool selected) {
    if (editor_window_) editor_window_->PaintCell(kind, index, selected);
}
void Workspace::FocusCell(int kind, int index) {
    if (editor_window_) editor_window_->FocusCell(kind, index);
}
void Workspace::SetCellHelpContext() {
    if (editor_window_) editor_window_->SetCellHelpContext();
}
void Workspace::SelectRung(int row) {
    if (editor_window_) editor_window_->SelectRung(row);
}
void Workspace::RestartScrollTimer() {
    if (editor_window_) editor_window_->RestartScrollTimer();
}
void Workspace::ShowCellMenu() {
    if (editor_window_) editor_window_->ShowCellMenu();
}
void Workspace::ApplyEditMenu(const EditMenu& menu) {
    if (editor_window_) editor_window_->ApplyEditMenu(menu);
}
void Workspace::ShowElementComments() {
    if (editor_window_) editor_window_->ShowElementComments();
}

// The function toolbox.

void Workspace::ClearToolboxCommentBoxes() {
    if (toolbox_window_) toolbox_window_->ClearToolboxCommentBoxes();
}
void Workspace::SetToolboxModule(int unit) {
    if (toolbox_window_) toolbox_window_->SetToolboxModule(unit);
}
void Workspace::OpenToolboxOnInputs() {
    if (toolbox_window_) toolbox_window_->OpenToolBar();
}
void Workspace::ActivateToolbox() {
    if (toolbox_window_) toolbox_window_->Form_Activate();
}
void Workspace::ShowModuleSelector(int module, bool shown) {
    if (toolbox_window_) toolbox_window_->ShowModuleSelector(module, shown);
}
void Workspace::SelectToolboxCategory() {
    // The category is taken from the shared editor state rather than from an argument, so a caller
    // sets toolbox_category before asking for this step.
    if (toolbox_window_) toolbox_window_->SelectToolboxCategory(parts_.editor.toolbox_category);
}
void Workspace::OpenToolBar() {
    if (toolbox_window_) toolbox_window_->OpenToolBar();
}
void Workspace::WhitenModuleSelectors() {
    if (toolbox_window_) toolbox_window_->WhitenModuleSelectors();
}
void Workspace::ReleaseToolboxRow(int slot) {
    if (toolbox_window_) toolbox_window_->ReleaseToolRow(slot);
}
void Workspace::PressToolboxButton(int button) {
    if (toolbox_window_) toolbox_window_->PressToolboxButton(button);
}
void Workspace::FillToolboxCommentBoxes(std::span<const std::string> comments) {
    if (toolbox_window_) toolbox_window_->FillCommentBoxes(comments);
}

// The whole check, the toolbox's check marks last, then the list shows its new rows.
void Workspace::CheckProgram() {
    // Kept as a callable because the check runs it as its own last step, while the path without an
    // error list calls it directly.
    auto check_marks = [this] {
        if (toolbox_window_) toolbox_window_->UpdateToolboxCheckMarks();
    };
    // With no error list there is nowhere to put the rows, so the check is not run at all; the
    // toolbox marks are still brought up to date.
    if (!parts_.errors) {
        check_marks();
        return;
    }
    plinkqv::CheckProgram(Program(), *parts_.errors, parts_.files.texts.LanguageOffset(),
                          check_marks);
    RepaintErrorList();
}

// The cell items of the Edit menu: built by the editor's rules, shown through ApplyEditMenu.
void Workspace::PrepareCellContextMenu() { plinkqv::PrepareCellContextMenu(editor_); }
void Workspace::ClearCellContextMenu() { plinkqv::ClearCellContextMenu(editor_); }

// The block parameter dialogs, through their opener.
bool Workspace::IsBlockDialogLoaded(BlockDialog dialog) const {
    // Without an opener the answer is false, in line with UnloadBlockDialog and ShowBlockDialog,
    // which then do nothing.
    return block_dialogs_ && block_dialogs_->IsLoaded(dialog);
}
void Workspace::UnloadBlockDialog(BlockDialog dialog) {
    if (block_dialogs_) block_dialogs_->Unload(dialog);
}
void Workspace::ShowBlockDialog(BlockDialog dialog, int block, bool modal) {
    if (block_dialogs_) block_dialogs_->Show(dialog, block, modal);
}

// The Program Errors list shows the rows of the last check.
void Workspace::RepaintErrorList() {
    // The window is held as a plain QWidget, and qobject_cast gives null both for a null pointer
    // and for a widget of another class, so one test covers both cases.
    if (auto* errors = qobject_cast<ErrorListWindow*>(error_list_window_)) errors->Refresh();
}

// The cells with an operand outside its kind are the check's business, not the editor's.
void Workspace::UpdateBlockUsedFlags() {
    static_cast<void>(plinkqv::UpdateBlockUsedFlags(Program()));
}

// Half a second without letting any event through.
void Workspace::PauseAfterPaste() { parts_.wait(std::chrono::milliseconds(500)); }

// The print-footer edit mode.

QAction* Workspace::FooterAction(FooterMenuItem item) const {
    // A null result is a normal answer here: the three menu item setters below test it and leave
    // the menus alone. The switch has no default, so a compiler can warn when an item is added to
    // the enumeration but not to this list.
    if (!main_) return nullptr;
    switch (item) {
    case FooterMenuItem::EditPrintFooterItem: return main_->EditPrintFooterItem;
    case FooterMenuItem::SimulationStopItem: return main_->SimulationStopItem;
    case FooterMenuItem::ViewZKeysItem: return main_->ViewZKeysItem;
    case FooterMenuItem::ViewTextDisplayItem: return main_->ViewTextDisplayItem;
    case FooterMenuItem::ViewCommentsItem: return main_->ViewCommentsItem;
    case FooterMenuItem::ViewParametersItem: return main_->ViewParametersItem;
    case FooterMenuItem::EditFindItem: return main_->EditFindItem;
    case FooterMenuItem::EditUndoItem: return main_->EditUndoItem;
    case FooterMenuItem::EditRedoItem: return main_->EditRedoItem;
    case FooterMenuItem::FindSeparator: return main_->FindSeparator;
    case FooterMenuItem::CellItemsSeparator: return main_->CellItemsSeparator;
    case FooterMenuItem::ViewFunctionToolboxItem: return main_->ViewFunctionToolboxItem;
    case FooterMenuItem::ViewProgramErrorsItem: return main_->ViewProgramErrorsItem;
    }
    return nullptr;
}

// The toolbox and the error list are hidden and shown in their frames, so that they keep what
// they show; the toolbar is the main window's.
QWidget* Workspace::FooterWindowWidget(FooterWindow window) const {
    if (!main_) return nullptr;
    QWidget* child = nullptr;
    switch (window) {
    case FooterWindow::Toolbox: child = main_->toolbox_window; break;
    case FooterWindow::ErrorList: child = main_->error_list_window; break;
    // Returns at once, since the toolbar is shown and hidden itself and has no frame to look up.
    case FooterWindow::Toolbar: return main_->toolbarMain;
    }
    return main_->FrameOf(child);
}

void Workspace::EnableMainCommands(bool enable) {
    // This must come before ShowEditMenu: in the other order the wholesale switch would overwrite
    // what was chosen for the selected cell. When commands are being disabled, ShowEditMenu is
    // left out so that it cannot bring any of them back.
    if (main_) main_->EnableMainCommands(enable);
    // Commands coming back switch Cut, Copy and Paste on wholesale: the Edit menu shows what the
    // selected cell allows instead.
    if (enable) plinkqv::ShowEditMenu(editor_);
}
void Workspace::SetMenuItemEnabled(FooterMenuItem item, bool enabled) {
    if (QAction* action = FooterAction(item)) action->setEnabled(enabled);
}
void Workspace::SetMenuItemVisible(FooterMenuItem item, bool visible) {
    if (QAction* action = FooterAction(item)) action->setVisible(visible);
}
void Workspace::SetMenuItemChecked(FooterMenuItem item, bool checked) {
    if (QAction* action = FooterAction(item)) action->setChecked(checked);
}
bool Workspace::IsWindowVisible(FooterWindow window) const {
    const QWidget* widget = FooterWindowWidget(window);
    // isHidden asks about the widget's own state, whereas isVisible would also be false whenever a
    // parent is hidden. A missing widget counts as not visible.
    return widget && !widget->isHidden();
}
void Workspace::SetWindowVisible(FooterWindow window, bool visible) {
    if (QWidget* widget = FooterWindowWidget(window)) widget->setVisible(visible);
}
void Workspace::SetFooterLabel(const std::string& text) {
    if (editor_window_) editor_window_->SetFooterLabel(text);
}
void Workspace::SetFooterBoxText(int box, const std::string& text) {
    if (editor_window_) editor_window_->SetFooterBoxText(box, text);
}
void Workspace::ShowFooterPanel(bool shown) {
    if (editor_window_) editor_window_->ShowFooterPanel(shown);
}
void Workspace::GreyRungCommentBoxes() {
    if (editor_window_) editor_window_->GreyRungCommentBoxes();
}
void Workspace::PlaceEditorWindow(int width, int height) {
    // Both sizes are in twips, not pixels.
    if (editor_window_) editor_window_->PlaceWindowTwips(width, height);
}

// The editor becomes the active child window, which runs its activation; when it is already,
// the activation runs all the same, so that it takes its place beside the toolbox again.
void Workspace::FocusEditor() {
    if (!main_ || !editor_window_) return;
    QMdiSubWindow* frame = main_->SubWindowOf(editor_window_);
    // Read before the frame is activated, because afterwards the test would be true in either case
    // and the activation could run twice. An editor without a frame counts as active: there is no
    // subwindow whose activation could run, so Form_Activate is called by hand.
    const bool active = !frame || main_->mdiArea->activeSubWindow() == frame;
    if (!active) main_->mdiArea->setActiveSubWindow(frame);
    editor_window_->setFocus(Qt::OtherFocusReason);
    if (active) editor_window_->Form_Activate();
}

void Workspace::KeepWindowPlaces() {
    // The places stay in footer_places_ between the two calls, so a Keep has to precede the
    // Restore that relies on it.
    if (main_) footer_places_->Keep(*main_);
}
void Workspace::RestoreWindowPlaces() {
    if (main_) footer_places_->Restore(*main_);
}

// A device operation.

void Workspace::UpdateUndoRedoCommands(bool enable) {
    plinkqv::UpdateUndoRedoCommands(editor_, enable);
}

void Workspace::DisableSimulationEnd() {
    if (!main_) return;
    // Ending a simulation is offered both in the menu and on the toolbar; the two are separate
    // actions and must be disabled together.
    main_->SimulationStopItem->setEnabled(false);
    main_->toolbarButtons[ToolbarButton::SimulationEnd]->setEnabled(false);
}

int Workspace::SaveProgramAs() {
    // The outcome leaves as its integer value, so renumbering the outcomes would change what
    // callers see.
    return static_cast<int>(plinkqv::SaveProgramAs(parts_.files, *this, false));
}

void Workspace::ResetToUntitledProgram() {
    plinkqv::ResetToUntitledProgram(Program(), *this, parts_.files.session.program_modified,
                                    parts_.files.startup.file_to_open);
}

void Workspace::SelectFirstContactCell() { SelectFirstContact(); }

// A run-time session.

void Workspace::UnhighlightSelectedCell() {
    if (editor_window_) editor_window_->UnhighlightSelectedCell();
}

void Workspace::CloseErrorListAndToolbox() {
    if (!main_) return;
    main_->CloseErrorList();
    main_->CloseToolbox();
}

void Workspace::ShowErrorListAndToolbox() {
    ShowErrorList();
    ShowToolbox();
}

void Workspace::LoadIoPanel() {
    // If one of these is missing no window is made, and ShowDeviceFlag, UnloadIoPanel and
    // RefreshViews then skip the panel because they test io_window_.
    if (!main_ || !parts_.panel || !parts_.metrics) return;
    SessionFlags& session = parts_.files.session;
    // The height and the status bar offset are passed as callables, so they are measured when the
    // panel asks and follow a main window that has been resized since. Calling this while a panel
    // exists replaces it.
    io_window_ = std::make_unique<IoPanelWindow>(
        IoPanelWindowParts{
            .panel = *parts_.panel,
            .program = Program(),
            .session = session,
            .texts = parts_.files.texts,
            .metrics = *parts_.metrics,
            .main_height =
                [this] {
                    // The frame geometry includes the title bar and the borders, which height()
                    // alone would leave out. Pixels are converted with the vertical ratio, as this
                    // is a height.
                    return PixelsToDesignTwips(main_->frameGeometry().height(),
                                               DesignRatioOf(*parts_.metrics).y);
                },
            .status_bar_offset = [this] { return main_->StatusBarOffsetTwips(*parts_.metrics); },
            .stop = [&session] { plinkqv::StopSimulation(session); }},
        main_);
    io_window_->show();
}

void Workspace::UnloadIoPanel() {
    if (!io_window_) return;
    // The cells lose their run-time colours; only then do the bars go back to their minimum.
    bool redrawn = editor_window_ != nullptr;
    // A failed draw ends both loops through redrawn: if contact cell 3 fails, the later contacts
    // and the coil cells are not drawn. Without an editor redrawn starts false and neither loop
    // runs.
    for (int e = 0; redrawn && e < kContactCellsOnScreen; ++e)
        redrawn =
            editor_window_->DrawContactCell(e, kContactBackColor, editor_window_->Scale()).ok();
    for (int k = 0; redrawn && k < kVisibleRungs; ++k)
        redrawn = editor_window_->DrawCoilCell(k, kCoilBackColor, editor_window_->Scale()).ok();
    // The panel's state is reset only after every cell has been redrawn, but the window below is
    // dropped in any case.
    if (redrawn) parts_.panel->Unload();
    io_window_.reset();
}

void Workspace::ShowDeviceFlag() {
    // This test also covers parts_.panel, since LoadIoPanel makes the window only when the panel
    // is there.
    if (!io_window_) return;
    // The rules are applied first, so that the changes shown next already reflect whether the
    // session runs with a device.
    parts_.panel->ApplyRowRules(Program(), parts_.files.session.simulation_with_device);
    parts_.panel->ShowChanges(*io_window_);
}

namespace {

// The weekdays as the device screen writes them: the first two letters of the locale's long
// names, upper-cased, Monday to Sunday.
std::array<WeekdayCells, 7> LocaleWeekdays() {
    std::array<WeekdayCells, 7> days{};
    const QLocale locale = QLocale::system();
    // Qt numbers the days from 1 for Monday to 7 for Sunday, hence the shift by one: in an English
    // locale day 1 gives "Monday", then "Mo", then "MO", stored at index 0. The text is passed on
    // as UTF-8, so two letters can take more than two bytes.
    for (int day = 1; day <= 7; ++day)
        days[static_cast<size_t>(day - 1)] = WeekdayCellsOf(
            locale.dayName(day, QLocale::LongFormat).left(2).toUpper().toStdString());
    return days;
}

}  // namespace

void Workspace::LoadDeviceScreen() {
    // Leaving here makes no form and does not tick the menu item; the other device screen methods
    // then find device_screen_ as it was.
    if (!main_ || !parts_.network || !parts_.simulation || !parts_.metrics || !parts_.local_clock)
        return;
    SessionFlags& session = parts_.files.session;
    // The callbacks below capture this pointer by value, so the form can read and clear the tick
    // without reaching through the workspace.
    QAction* item = main_->ViewTextDisplayItem;
    device_screen_ = std::make_unique<DeviceScreenForm>(
        DeviceScreenFormParts{.program = Program(),
                              .network = *parts_.network,
                              .state = *parts_.simulation,
                              .session = session,
                              .clock = *parts_.local_clock,
                              .messages = parts_.files.messages,
                              .texts = parts_.files.texts,
                              .metrics = *parts_.metrics,
                              .menu_item_checked = [item] { return item->isChecked(); },
                              .weekday_cells = LocaleWeekdays(),
                              .main_width =
                                  [this] {
                                      // The width is taken without the window's borders and
                                      // converted with the horizontal ratio, unlike the I/O
                                      // panel's height, which includes the frame.
                                      return PixelsToDesignTwips(main_->width(),
                                                                 DesignRatioOf(*parts_.metrics).x);
                                  },
                              .stop = [&session] { plinkqv::StopSimulation(session); },
                              .hidden = [item] { item->setChecked(false); }},
        main_);
    // The tick is set at loading, although the form is shown only by LayoutDeviceScreen, so a load
    // is meant to be followed by that call.
    item->setChecked(true);
}

void Workspace::LayoutDeviceScreen(bool pc_session) {
    if (!device_screen_) return;
    if (pc_session)
        device_screen_->LayoutForPcSession();
    else
        device_screen_->LayoutForDeviceSession();
    // Shown after the layout, so the form appears with the arrangement of its kind of session
    // already in place.
    device_screen_->show();
}

void Workspace::UnloadDeviceScreen() {
    device_screen_.reset();
    // Cleared even when no form was loaded, so the menu cannot keep a tick for a screen that is
    // gone.
    if (main_) main_->ViewTextDisplayItem->setChecked(false);
}

void Workspace::ToggleDeviceScreen() {
    if (!main_) return;
    // Decided by the window's state, not by the item's own toggle.
    const bool shown = device_screen_ && device_screen_->isVisible();
    // Three cases follow: a visible screen is hidden, a loaded but hidden one is shown again while
    // a simulation runs, and otherwise nothing is shown.
    if (shown) {
        device_screen_->hide();
        main_->ViewTextDisplayItem->setChecked(false);
    } else if (device_screen_ && parts_.files.session.simulation_running) {
        device_screen_->show();
        main_->ViewTextDisplayItem->setChecked(true);
    } else {
        // Clicking a checkable action has already flipped its tick by itself, so it is taken back
        // here when there is no screen to show.
        main_->ViewTextDisplayItem->setChecked(false);
    }
}

bool Workspace::UpdateTextDisplay() {
    // A missing screen answers true, so that it is not reported as a failed update.
    return device_screen_ ? device_screen_->Screen().UpdateTextDisplay() : true;
}

// Answers from the form's Screen() object, whereas ToggleDeviceScreen asks the form itself.
bool Workspace::IsVisible() const { return device_screen_ && device_screen_->Screen().IsVisible(); }

void Workspace::PressZKey(int16_t index, int16_t button, int16_t shift, float x, float y) {
    if (device_screen_) device_screen_->Screen().PressZKey(index, button, shift, x, y);
}

void Workspace::ReleaseZKey(int16_t index, int16_t button, int16_t shift, float x, float y) {
    if (device_screen_) device_screen_->Screen().ReleaseZKey(index, button, shift, x, y);
}

void Workspace::UnloadRunTimeWindows() {
    // The five dialogs named here are the ones unloaded; a dialog of another kind stays as it is.
    if (block_dialogs_)
        for (BlockDialog dialog : {BlockDialog::Analog, BlockDialog::Compare, BlockDialog::Counter,
                                   BlockDialog::TimeSwitch, BlockDialog::Timer})
            block_dialogs_->Unload(dialog);
    // Closing leads to the unloaded callback given in ToggleParameters, which clears parameters_,
    // so the pointer must not be used after this call.
    if (parameters_) parameters_->close();  // its unload follows
}

void Workspace::ShowParametersLoaded(bool loaded) {
    if (!main_) return;
    main_->ViewParametersItem->setChecked(loaded);
    QAction* button = main_->toolbarButtons[ToolbarButton::Parameters];
    // Must come before setChecked, which Qt ignores on an action that is not checkable.
    button->setCheckable(true);
    button->setChecked(loaded);
    // The tip names what the next click will do, not the present state.
    button->setToolTip(loaded ? "Hide Parameters" : "Show Parameters");
}

void Workspace::RebuildRunParameters() {
    if (parameters_) parameters_->Rebuild();
}

void Workspace::RefreshRunParameters() {
    // Fills the timer grid alone; RebuildRunParameters is the call for a full rebuild.
    if (parameters_) parameters_->FillTimerGrid();
}

void Workspace::ToggleParameters() {
    if (!main_ || !parts_.network || !parts_.simulation || !parts_.metrics) return;
    // A second call closes the window and leaves the rest to the unloaded callback, so the pointer
    // and the ticks are cleared in one place, whichever way the window is closed.
    if (parameters_) {
        parameters_->close();
        return;
    }
    std::array<std::string, 7> weekdays;
    const QLocale locale = QLocale::system();
    for (int day = 1; day <= 7; ++day)
        weekdays[static_cast<size_t>(day - 1)] =
            locale.dayName(day, QLocale::ShortFormat).toStdString();
    // Held by a plain pointer, because the window reports its unloading from inside its own close
    // and cannot be deleted at that moment.
    parameters_ = new RunParametersWindow(
        RunParametersWindowParts{
            .program = Program(),
            .state = *parts_.simulation,
            .network = *parts_.network,
            .session = parts_.files.session,
            .messages = parts_.files.messages,
            .texts = parts_.files.texts,
            .metrics = *parts_.metrics,
            .weekday_short_names = weekdays,
            .decimal_separator = [] { return QLocale().decimalPoint().toStdString(); },
            .double_click =
                [this](const ParameterGridBlock& block) {
                    // The opener is tested at the time of the double click, not when the window is
                    // made.
                    if (block_dialogs_)
                        block_dialogs_->Show(block.dialog, block.block, block.modal);
                },
            .unloaded =
                [this] {
                    // The window goes once its close has returned.
                    if (parameters_) parameters_->deleteLater();
                    // Cleared at once, although deleteLater removes the object only when control
                    // is back in the event loop: in between, RefreshViews skips the closing window
                    // and a new toggle makes a fresh one.
                    parameters_ = nullptr;
                    ShowParametersLoaded(false);
                }},
        main_);
    parameters_->show();
    ShowParametersLoaded(true);
}

bool Workspace::RefreshViews() {
    // A missing editor, network or simulation state skips the ladder and is not a failure; false
    // comes only from a refresh that was tried. The first failure ends the pass, so the views
    // after it keep what they showed before.
    if (editor_window_ && parts_.network && parts_.simulation &&
        !RefreshSimLadderView({.program = Program(),
                               .network = *parts_.network,
                               .state = *parts_.simulation,
                               .editor = parts_.editor,
                               .flags = parts_.files.session},
                              *this, parts_.files.messages))
        return false;
    if (block_dialogs_ && !block_dialogs_->UpdateOpenBlockDialogs()) return false;
    if (parameters_ && !parameters_->ShowRunParameters()) return false;
    // This update and the next one have no result checked here, so they cannot stop the pass.
    if (io_window_) parts_.panel->ShowChanges(*io_window_);
    if (device_screen_) device_screen_->Sync();
    return true;
}

Rgb Workspace::CellBackColor(int kind, int screen_index) const {
    // Without an editor the answer is a default-constructed colour, not one read from a cell.
    return editor_window_ ? editor_window_->CellBackColor(kind, screen_index) : Rgb{};
}

Result<void, CellDrawError> Workspace::DrawContactCell(int screen_index, Rgb back) {
    // Having no editor to draw in counts as success, so callers treat an error as a real drawing
    // failure. With an editor, its scale is asked for at each draw rather than stored here.
    if (!editor_window_) return Ok();
    return editor_window_->DrawContactCell(screen_index, back, editor_window_->Scale());
}

Result<void, CellDrawError> Workspace::DrawCoilCell(int row, Rgb back) {
    if (!editor_window_) return Ok();
    return editor_window_->DrawCoilCell(row, back, editor_window_->Scale());
}

}  // namespace plinkqv
