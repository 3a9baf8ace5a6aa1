#pragma once
// Rules of the main window that need no window: the placement kept in the settings store, the
// ladder symbol style, and the layout of the three child windows.
#include <span>
#include <string>

#include "app/config_ini.h"
#include "document/session_flags.h"
#include "localization/text_service.h"
#include "platform/message_service.h"
#include "platform/settings_store.h"

namespace plinkqv {

struct WindowPlacement {
    int left = 1000, top = 1000, width = 6500, height = 6500;  // twips
    bool operator==(const WindowPlacement&) const = default;
};

// "Settings"/"MainLeft" ... ; a missing or non-numeric value gives its default.
WindowPlacement LoadMainPlacement(const SettingsStore& store);
void SaveMainPlacement(SettingsStore& store, const WindowPlacement& placement);

// "Startup"/"ViewMode": 1 and 2 are kept, every other value is 0.
int LoadViewMode(const SettingsStore& store);
void SaveViewMode(SettingsStore& store, int mode);

// The commands EnableMainCommands switches, by the object name of their menu item or toolbar
// button ("toolbarMain_" + key), in the order it sets them. Editing commands are on while
// editing; the few that serve a running simulation are on only then. Undo, Redo, Find, the
// Parameters and Comments views, the symbol styles, Help and Exit are not in the table: they stay
// usable during a simulation.
enum class CommandMode { Editing, Simulating };
struct CommandEnableRule {
    const char* name;
    CommandMode on_in;
};
std::span<const CommandEnableRule> MainCommandEnableTable();

// Whether a command of the table is on while editing (`editing`) or while simulating.
constexpr bool CommandEnabled(const CommandEnableRule& rule, bool editing) {
    return (rule.on_in == CommandMode::Editing) == editing;
}

// The rung buttons follow EnableMainCommands, except while the print footer is edited.
constexpr bool RungButtonsFollowEnable(bool print_footer_mode) { return !print_footer_mode; }

// Options > Install USB Cable Drivers. The cable is served by the kernel's USB serial driver, so
// there is no installer to start: the command tells whether that driver is present, then records
// that the command ran (usb_driver_installed 1) and rewrites Config.ini, which applies the line
// settings through `apply_comm_settings`.
inline constexpr int kUsbDriverPresentText = 9101;
inline constexpr int kUsbDriverMissingText = 9102;
int UsbDriverMessageId(bool driver_present);
void InstallUsbCableDrivers(bool driver_present, ApplicationSettings& settings,
                            const std::string& program_folder, MessageService& messages,
                            const TextService& texts,
                            const ApplyCommSettingsHook& apply_comm_settings);

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct ChildLayout {
    Rect editor;      // the ladder editor
    Rect toolbox;     // the function toolbox
    Rect error_list;  // the Program Errors list; its size stays its own
};

// Places the editor, the toolbox and the error list in a main window of the given size (twips).
// `toolbox_width` is the toolbox's width and `toolbox_bar_width` the width of its category bar.
// The editor is asked `editor`; the error list sits directly under it at the height the editor's
// size rules leave it (at most 9920), as after File > New.
ChildLayout ArrangeChildWindows(int main_width, int main_height, int main_inner_width,
                                int status_bar_height, int toolbox_width, int toolbox_bar_width);

}  // namespace plinkqv
