/*
 * Reads and writes the main window's stored placement and view mode, lists which commands are on
 * in which mode, runs the USB driver command and computes the child window rectangles. Both
 * loaders go through StoredNumber, so a damaged value gives its default instead of an error.
 * Nothing here keeps state between calls: the store, the settings and the services come from the
 * caller. Each save function must keep the section and key names of its load function, or the
 * saved value is not found again.
 */
#include "app/main_window_logic.h"

#include <charconv>

#include "editor/editor_window_logic.h"

namespace plinkqv {
namespace {

// A stored number; the default for anything that is not one.
int StoredNumber(const SettingsStore& store, const char* section, const char* key, int fallback) {
    // The fallback also goes in as the store's default text, so a missing key simply parses back
    // to the fallback.
    std::string text = store.GetSetting(section, key, std::to_string(fallback));
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return fallback;
    int value = 0;
    const char* end = text.data() + text.size();
    while (end > text.data() + start && end[-1] == ' ') --end;
    // from_chars skips no blanks, hence the trimming at both ends above. It stops at the first
    // character that is no digit, so ptr must have reached end: " 120 " gives 120, while "12a"
    // stops at the a and gives the fallback. A number too large for int sets error and gives the
    // fallback too.
    auto [ptr, error] = std::from_chars(text.data() + start, end, value);
    if (error != std::errc() || ptr != end) return fallback;
    return value;
}

}  // namespace

WindowPlacement LoadMainPlacement(const SettingsStore& store) {
    WindowPlacement p;
    p.left = StoredNumber(store, "Settings", "MainLeft", 1000);
    p.top = StoredNumber(store, "Settings", "MainTop", 1000);
    p.width = StoredNumber(store, "Settings", "MainWidth", 6500);
    p.height = StoredNumber(store, "Settings", "MainHeight", 6500);
    return p;
}

void SaveMainPlacement(SettingsStore& store, const WindowPlacement& p) {
    store.SaveSetting("Settings", "MainLeft", std::to_string(p.left));
    store.SaveSetting("Settings", "MainTop", std::to_string(p.top));
    store.SaveSetting("Settings", "MainWidth", std::to_string(p.width));
    store.SaveSetting("Settings", "MainHeight", std::to_string(p.height));
}

int LoadViewMode(const SettingsStore& store) {
    int mode = StoredNumber(store, "Startup", "ViewMode", 0);
    return mode == 1 || mode == 2 ? mode : 0;
}

void SaveViewMode(SettingsStore& store, int mode) {
    // Applies the same limit as LoadViewMode, so a mode of 3 is stored as 0 and reads back as 0.
    store.SaveSetting("Startup", "ViewMode", std::to_string(mode == 1 || mode == 2 ? mode : 0));
}

std::span<const CommandEnableRule> MainCommandEnableTable() {
    using enum CommandMode;
    // Static storage keeps the array alive after the return; the span only points into it.
    static constexpr CommandEnableRule kTable[] = {
        {"mnuFileNew", Editing},
        {"mnuFileOpen", Editing},
        {"mnuFileSave", Editing},
        {"mnuFileSaveAs", Editing},
        {"mnuPrint", Editing},
        {"mnuFilePrintShort", Editing},
        {"mnuFilePrintDetail", Editing},
        {"mnuPrintParameters", Editing},
        {"mnuPrintComments", Editing},
        {"mnuFileSend", Editing},
        {"mnuFileUpdateFirware", Editing},
        {"toolbarMain_New", Editing},
        {"toolbarMain_Open", Editing},
        {"toolbarMain_Save", Editing},
        {"toolbarMain_Print", Editing},
        // The clipboard commands stay off while a simulation runs.
        {"mnuEditCut", Editing},
        {"mnuEditCopy", Editing},
        {"mnuEditPaste", Editing},
        {"toolbarMain_Cut", Editing},
        {"toolbarMain_Copy", Editing},
        {"toolbarMain_Paste", Editing},
        {"mnuEditPrintFooter", Editing},
        {"mnuViewFuncSelector", Editing},
        {"mnuViewErrors", Editing},
        {"mnuViewToolbar", Editing},
        {"mnuConfigModel", Editing},
        {"mnuConfigDeviceUtilities", Editing},
        {"mnuSimulateWithPC", Editing},
        {"mnuSimulateWithPLC", Editing},
        {"toolbarMain_SimulationWithPC", Editing},
        {"toolbarMain_SimulationWithPLC", Editing},
        {"mnuTransferProg", Editing},
        {"mnuTransferDeviceClock", Editing},
        {"toolbarMain_Transfer", Editing},
        {"toolbarMain_ClockTransfer", Editing},
        {"mnuOptionCommPort", Editing},
        {"mnuOptionDevSim", Editing},
        {"mnuOptionUSBDrv", Editing},
        {"mnuViewTextDisplay", Simulating},
        {"mnuSimulationEnd", Simulating},
        {"toolbarMain_SimulationEnd", Simulating},
    };
    return kTable;
}

int UsbDriverMessageId(bool driver_present) {
    return driver_present ? kUsbDriverPresentText : kUsbDriverMissingText;
}

void InstallUsbCableDrivers(bool driver_present, ApplicationSettings& settings,
                            const std::string& program_folder, MessageService& messages,
                            const TextService& texts,
                            const ApplyCommSettingsHook& apply_comm_settings) {
    messages.Show(texts.Text(UsbDriverMessageId(driver_present)), MsgIcon::Information,
                  MsgButtons::Ok);
    // Set before the write, because WriteConfigIni is given these settings. The flag becomes 1
    // whether or not the driver is present.
    settings.usb_driver_installed = 1;
    WriteConfigIni(settings, program_folder, messages, apply_comm_settings);
}

ChildLayout ArrangeChildWindows(int main_width, int main_height, int main_inner_width,
                                int status_bar_height, int toolbox_width, int toolbox_bar_width) {
    ChildLayout layout;
    // A main window of 16000 by 12000 with a status bar of 375 gives an editor of 15270 by 8555.
    layout.editor = {0, 0, main_width - 730, main_height - status_bar_height - 3070};
    // From an editor width of 15250 on, only the toolbox's category bar is sure of room: with an
    // inner width of 15900 and a bar of 600 the toolbox starts at 15300. In a narrower window it
    // starts at the editor's right edge.
    int toolbox_left =
        layout.editor.width >= 15250 ? main_inner_width - toolbox_bar_width : layout.editor.width;
    // Adds back the 3070 taken from the editor, so the toolbox reaches down to the status bar:
    // 8555 + 3070 = 11625 = 12000 - 375.
    layout.toolbox = {toolbox_left, 0, toolbox_width, layout.editor.height + 3070};
    // The list's top comes from the clamped height, not the requested one; otherwise a gap would
    // open below an editor that is shown smaller than asked.
    const TwipsSize shown = ClampEditorSize({layout.editor.width, layout.editor.height});
    layout.error_list = {0, shown.height, 0, 0};
    return layout;
}

}  // namespace plinkqv
