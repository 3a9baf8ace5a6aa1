#pragma once
// The main window: menus, toolbar, status bar and the area that holds the ladder editor, the
// function toolbox and the Program Errors list.
#include <array>
#include <functional>
#include <string>

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "document/session_flags.h"
#include "editor/editor_state.h"
#include "localization/screen_layout.h"
#include "platform/desktop_services.h"
#include "platform/settings_store.h"

class QDialog;
class QMdiSubWindow;

namespace plinkqv {

// What the main window works with; owned by the start-up. The window only shows the session; the
// commands of its menus are wired to the logic from outside (see menu_commands.h).
struct MainWindowServices {
    const SessionFlags& session;
    // The editor's state: its symbol style and print-footer mode, which the menu marks show.
    EditorState& editor;
    SettingsStore& store;  // the window's placement and the ladder symbol style
    HelpService& help;
    // The close request's questions and the working copy; false cancels the close.
    std::function<bool()> confirm_close;
    // Ends the run once a close went through: leaves the event loop.
    std::function<void()> end_process;
};

// The main toolbar's buttons, in their order on the bar.
enum class ToolbarButton {
    New,
    Open,
    Save,
    Print,
    Cut,
    Copy,
    Paste,
    Undo,
    Redo,
    Find,
    SimulationWithPC,
    SimulationWithPLC,
    SimulationEnd,
    Parameters,
    Transfer,
    ClockTransfer,
    Help,  // the last
};
inline constexpr size_t kToolbarButtonCount = static_cast<size_t>(ToolbarButton::Help) + 1;

// A button's key, which names it "toolbarMain_" + key.
const char* ToolbarButtonKey(ToolbarButton button);

// The toolbar's buttons by ToolbarButton; the window makes every one with its toolbar.
struct ToolbarButtons {
    std::array<QAction*, kToolbarButtonCount> actions{};
    QAction* operator[](ToolbarButton button) const { return actions[static_cast<size_t>(button)]; }
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowServices& services, QWidget* parent = nullptr);

    // The three child windows; placed by ArrangeChildWindows.
    void SetChildWindows(QWidget* editor, QWidget* error_list_window, QWidget* toolbox);
    // The frame the child area gives a child window (its position and size); nullptr for none.
    QMdiSubWindow* SubWindowOf(QWidget* child) const;
    // What a child window is moved, sized, shown and hidden by: its frame in the child area, the
    // window itself while it has none, nullptr for no window.
    QWidget* FrameOf(QWidget* child) const;
    // That frame while it is shown; nullptr while it is hidden or there is no window.
    QWidget* ShownFrameOf(QWidget* child) const;
    // Places them in the design's twips on this display (`metrics`' DPI).
    void ArrangeChildWindows(const ScreenMetrics& metrics);

    // Editing (true) or a running simulation / print-footer mode (false).
    void EnableMainCommands(bool enable);
    // The device simulator's lock: the eight top-level menus, the toolbar as a whole and the
    // editor's drawing area on or off. Single items keep their own state; the shortcuts of a menu
    // that is off do not fire.
    void EnableEditMenus(bool enabled);

    // The ladder symbol style of the editor's state, which View > Edit Mode's marks show: the
    // stored one taken at start-up, one chosen in the menu, the present one stored.
    void LoadViewMode();
    void SetViewMode(SymbolStyle style);
    void SaveViewMode();
    int ViewMode() const;

    // The main window's load: help ids, then `localize` (the language step), caption, placement.
    void LoadWindow(const std::function<void(QWidget*)>& localize);
    // Design twips from the window's top to its client area's bottom edge reserve: status bar +
    // 100.
    int StatusBarOffsetTwips(const ScreenMetrics& metrics) const;

    // Help context id of a window or menu item: the "helpContextId" property.
    static void SetHelpContextId(QObject* object, int id);
    static int HelpContextIdOf(const QObject* object);

    // What the workspace shows here: caption, model name, the child windows and Undo/Redo.
    void SetCaption(const std::string& caption);
    void ShowModelName(int model);
    // Shown or closed as their View items do it, the items' marks following.
    void ShowErrorList();
    void ShowToolbox();
    void CloseErrorList();
    void CloseToolbox();
    void SetUndoRedoEnabled(bool undo, bool redo);

    // Menus, by their control names.
    QMenu *FileMenu, *PrintMenu, *EditMenu, *ViewMenu, *EditModeMenu, *ConfigMenu, *SimulationMenu,
        *TransferMenu, *OptionsMenu, *HelpMenu;
    QAction *FileNewItem, *FileOpenItem, *FileSaveItem, *FileSaveAsItem, *FileSaveAsBitmapItem,
        *EditPrintFooterItem, *PrintProgramInShortItem, *PrintProgramInDetailItem,
        *PrintParametersItem, *PrintCommentsItem, *FileSendItem, *FileUpdateFirmwareItem,
        *FileExitItem;
    std::array<QAction*, 3> RecentFileItems;
    QAction *EditCutItem, *EditCopyItem, *EditPasteItem, *EditUndoItem, *EditRedoItem,
        *EditFindItem, *CellItemsSeparator;
    QAction* FindSeparator;  // the separator after Redo
    std::array<QAction*, 10> CellItems;
    QAction *ViewProgramModeItem, *ViewFullScreenItem, *ViewProgramErrorsItem,
        *ViewFunctionToolboxItem, *ViewZKeysItem, *ViewTextDisplayItem, *ViewProgramItem,
        *ViewParametersItem, *ViewCommentsItem, *ViewToolbarItem;
    std::array<QAction*, 3> EditModeItems;
    QAction *ConfigModelItem, *ConfigDeviceUtilitiesItem;
    QAction *SimulateWithDeviceItem, *SimulateWithPcItem, *SimulationStopItem;
    QAction *TransferProgramItem, *TransferDeviceClockItem;
    QAction *OptionsCommPortItem, *OptionsUsbDriversItem, *OptionsDeviceSimulatorItem;
    QAction *HelpContentsItem, *HelpAboutItem;

    QToolBar* toolbarMain;
    ToolbarButtons toolbarButtons;
    QToolButton* toolbarPrintButton;
    QMenu* toolbarPrintMenu;
    std::array<QLabel*, 3> StatusBarPanels;  // "Status", "Date", time

    QTimer PrintTimer, PortTestTimeoutTimer, TimeoutTimer, QueryAttemptTimer;
    bool print_timer_wait = false;

    QMdiArea* mdiArea;
    QWidget* editor_window = nullptr;
    QWidget* error_list_window = nullptr;
    QWidget* toolbox_window = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddItem(QMenu* menu, const char* name, int id, const QKeySequence& shortcut = {});
    QAction* AddButton(ToolbarButton button, int tooltip_id, const char* image_key);
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void WireCommands();
    void UpdateClock();
    void ToggleFunctionToolbox();
    void ToggleErrorList();

    MainWindowServices& services_;
    QTimer clock_;
};

}  // namespace plinkqv
