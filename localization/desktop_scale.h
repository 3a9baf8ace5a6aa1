#pragma once
// Every window is laid out for a display at 96 DPI and keeps its 96-DPI size in pixels on any
// other display, its pictures, lists and frames too. Qt would instead scale the whole program by
// the scale the desktop sets: the X resource Xft.dpi (GNOME, Xfce, Cinnamon and MATE at 125 % or
// 150 %), QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS (KDE) or QT_FONT_DPI, drawing the windows at a
// fractional device pixel ratio that tears their pictures apart. So this is the one place that
// decides the display's ratio: Qt starts with its own scaling off and at 96 logical DPI, whatever
// the desktop's scale. A layout pixel is then a device pixel, the re-layout's DPI step finds
// 96 DPI and leaves every window as designed, and texts take their 96-DPI pixel sizes.
#include <optional>
#include <string>
#include <vector>

namespace plinkqv {

// A variable of the environment and its value; none for a variable that is not set.
struct EnvironmentValue {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const EnvironmentValue&) const = default;
};

// The variables Qt reads as it starts that carry the desktop's scale, as the program sets them.
std::vector<EnvironmentValue> UnscaledDisplayEnvironment();

// Sets (or unsets) each variable and returns the values they had, in the same order.
std::vector<EnvironmentValue> SetEnvironment(const std::vector<EnvironmentValue>& values);

// Made right before the QApplication: the environment that starts Qt unscaled. Once the
// application exists, GiveBackDesktopScale() puts the desktop's own values back, so that the
// programs this one starts (the help viewer, the mail program) take the desktop's scale; Qt has
// read its variables by then.
class UnscaledDisplayStart {
public:
    UnscaledDisplayStart();
    void GiveBackDesktopScale();

private:
    std::vector<EnvironmentValue> desktop_;
};

}  // namespace plinkqv
