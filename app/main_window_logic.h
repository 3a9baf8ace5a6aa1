#pragma once
// Rules of the main window that need no window: the placement kept in the settings store, the
// ladder symbol style, and the layout of the three child windows.
#include <string>

#include "platform/settings_store.h"

namespace plinkqv {

// Twips: 15 to a pixel at 96 DPI.
inline constexpr int kTwipsPerPixel = 15;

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

// The model text of the status bar and the toolbox; "" for a model that has none.
std::string ModelText(int model);

// Cut, Copy and Paste act on a whole rung when the rung button's menu has put the line form of
// their caption in place, on the selected element otherwise.
enum class ClipboardCommand { Cut, Copy, Paste };
bool ActsOnWholeRung(ClipboardCommand command, const std::string& caption);

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct ChildLayout {
    Rect form1;       // the ladder editor
    Rect form2;       // the function toolbox
    Rect error_form;  // the Program Errors list; its size stays its own
};

// Places the editor, the toolbox and the error list in a main window of the given size (twips).
// `form2_width` is the toolbox's width and `toolbox_bar_width` the width of its category bar.
ChildLayout ArrangeChildWindows(int main_width, int main_height, int main_inner_width,
                                int status_bar_height, int form2_width, int toolbox_bar_width);

}  // namespace plinkqv
