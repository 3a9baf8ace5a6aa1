#include "localization/desktop_scale.h"

#include <cstdlib>

namespace plinkqv {

std::vector<EnvironmentValue> UnscaledDisplayEnvironment() {
    return {
        {"QT_ENABLE_HIGHDPI_SCALING", "0"},  // no scale from the display's DPI (Xft.dpi)
        {"QT_FONT_DPI", "96"},               // nor from the DPI Xft.dpi or QT_FONT_DPI give fonts
        {"QT_SCALE_FACTOR", std::nullopt},   // these two scale even with the scaling off
        {"QT_SCREEN_SCALE_FACTORS", std::nullopt},
        {"QT_USE_PHYSICAL_DPI", std::nullopt},
    };
}

std::vector<EnvironmentValue> SetEnvironment(const std::vector<EnvironmentValue>& values) {
    std::vector<EnvironmentValue> before;
    before.reserve(values.size());
    for (const EnvironmentValue& variable : values) {
        const char* old = std::getenv(variable.name.c_str());
        before.push_back({variable.name, old ? std::optional<std::string>(old) : std::nullopt});
        if (variable.value)
            setenv(variable.name.c_str(), variable.value->c_str(), 1);
        else
            unsetenv(variable.name.c_str());
    }
    return before;
}

UnscaledDisplayStart::UnscaledDisplayStart()
    : desktop_(SetEnvironment(UnscaledDisplayEnvironment())) {}

void UnscaledDisplayStart::GiveBackDesktopScale() { SetEnvironment(desktop_); }

}  // namespace plinkqv
