#pragma once
// The main window: menus, toolbar, status bar and the area that holds the ladder editor, the
// function toolbox and the Program Errors list.
#include <array>
#include <functional>
#include <map>
#include <string>

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/config_ini.h"
#include "app/file_commands.h"
#include "app/model_selection.h"
#include "localization/screen_layout.h"
#include "checker/compiled_network.h"
#include "platform/desktop_services.h"
#include "platform/settings_store.h"

class QDialog;
class QMdiSubWindow;

namespace plinkqv {

// What the main window works with; owned by the start-up.
struct MainWindowServices {
    FileContext& files;
    ApplicationSettings& settings;
    SettingsStore& store;
    HelpService& help;
    MailComposer& mail;
    CompiledNetwork& network;  // the rung tables the checker and the simulator use
    ScreenMetrics& metrics;
    const DisplayMetricsSource& display;
    // Ends the process once a close went through; tests replace it.
    std::function<void()> end_process;
    // Runs a modal dialog: exec() in the program, a scripted run in tests.
    std::function<void(QDialog&)> run_modal;
};

class frmMain : public QMainWindow, public FileCommandsView {
    Q_OBJECT
public:
    explicit frmMain(MainWindowServices& services, QWidget* parent = nullptr);

    // The three child windows; placed by ArrangeChildWindows.
    void SetChildWindows(QWidget* form1, QWidget* error_form, QWidget* form2);
    void ArrangeChildWindows();

    // Editing (true) or a running simulation / print-footer mode (false).
    void EnableMainCommands(bool enable);

    // True when the 250 lines hold at least one rung; fills the rung tables (with none, the
    // compile dump is written).
    bool FindNumBlocksUsed();

    // The ladder symbol style: the checked View > Edit Mode item.
    void LoadViewMode();
    void SaveViewMode();
    int ViewMode() const;

    // The main window's load: help ids, daylight-saving fields, caption, placement.
    void LoadWindow();

    // Help context id of a window or menu item: the "helpContextId" property.
    static void SetHelpContextId(QObject* object, int id);
    static int HelpContextIdOf(const QObject* object);

    // The document's view: caption, model name, lock release and the child windows' steps.
    void SetCaption(const std::string& caption) override;
    void ShowModelName() override;
    void UnlockProgramFile(const std::string& path) override;
    void ShowErrorList() override;
    void ShowToolbox() override;
    void StopSimulation() override;

    // Menus, by their control names.
    QMenu *mnuFile, *mnuPrint, *mnuEdit, *mnuView, *mnuViewRefresh, *mnuConfig, *mnuSimulation,
        *mnuTransfer, *mnuOptionS, *mnuHelp;
    QAction *mnuFileNew, *mnuFileOpen, *mnuFileSave, *mnuFileSaveAs, *mnuFileSaveAsBitmap,
        *mnuEditPrintFooter, *mnuFilePrintShort, *mnuFilePrintDetail, *mnuPrintParameters,
        *mnuPrintComments, *mnuFileSend, *mnuFileUpdateFirware, *mnuFileExit;
    std::array<QAction*, 3> mnuFileMRU;
    QAction *mnuEditCut, *mnuEditCopy, *mnuEditPaste, *mnuEditUndo, *mnuEditRedo, *mnuEditFind,
        *mnuEditBar3;
    std::array<QAction*, 10> mnuEditProperties;
    QAction *mnuViewProgramMode, *mnuViewFullScreen, *mnuViewErrors, *mnuViewFuncSelector,
        *mnuViewZKeys, *mnuViewTextDisplay, *mnuViewProgram, *mnuViewParameters, *mnuViewComments,
        *mnuViewToolbar;
    std::array<QAction*, 3> mnuViewEditModeMode;
    QAction *mnuConfigModel, *mnuConfigDeviceUtilities;
    QAction *mnuSimulateWithPLC, *mnuSimulateWithPC, *mnuSimulationEnd;
    QAction *mnuTransferProg, *mnuTransferDeviceClock;
    QAction *mnuOptionCommPort, *mnuOptionUSBDrv, *mnuOptionDevSim;
    QAction *mnuHelpContents, *mnuHelpAbout;

    QToolBar* toolbarMain;
    std::map<std::string, QAction*> toolbarButtons;  // by key: "New", "Open", ...
    QToolButton* toolbarPrintButton;
    QMenu* toolbarPrintMenu;
    std::array<QLabel*, 3> sbPanels;  // "Status", "Date", time

    QTimer tmrPrint, tmrTestPortTimeOut, tmrTimeOut, tmrAttemptQuery;
    bool gblnPrintTimerWait = false;

    QMdiArea* mdiArea;
    QWidget* Form1 = nullptr;
    QWidget* error_form = nullptr;
    QWidget* Form2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddItem(QMenu* menu, const char* name, int id, const QKeySequence& shortcut = {});
    QAction* AddButton(const std::string& key, int tooltip_id, const char* image_key);
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBar();
    void WireCommands();
    void UpdateClock();
    void ToggleFunctionToolbox();
    void ToggleErrorList();
    void InstallUsbCableDrivers();
    void RunModal(QDialog& dialog);
    void ShowAbout();
    void ShowModelDialog();
    QMdiSubWindow* SubWindowOf(QWidget* child) const;

    // The model dialog's view of the windows it brings up to date.
    class ModelView : public ModelDialogView {
    public:
        explicit ModelView(frmMain& main) : main_(main) {}
        void ShowModelName() override { main_.ShowModelName(); }
        void RefreshLadderView(bool check) override { main_.RefreshLadderView(check); }
        void CheckProgram() override { main_.CheckProgram(); }

    private:
        frmMain& main_;
    };

    MainWindowServices& services_;
    ModelView model_view_{*this};
    QTimer clock_;
};

}  // namespace plinkqv
