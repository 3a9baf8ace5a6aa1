// Qt starts unscaled at 96 DPI whatever scale the desktop sets, and the desktop's own values come
// back for the programs started later.
#include "localization/desktop_scale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plinkqv {
namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(DesktopScaleTest, QtStartsUnscaledAndTheDesktopsValuesComeBack) {
    // A KDE desktop at 150 % with a font DPI of its own, Qt's scaling left on.
    const std::vector<EnvironmentValue> desktop = {
        {"QT_ENABLE_HIGHDPI_SCALING", std::nullopt},
        {"QT_FONT_DPI", "120"},
        {"QT_SCALE_FACTOR", "1.25"},
        {"QT_SCREEN_SCALE_FACTORS", "DP-1=1.5;HDMI-1=1"},
        {"QT_USE_PHYSICAL_DPI", "1"},
    };
    const std::vector<EnvironmentValue> before = SetEnvironment(desktop);

    UnscaledDisplayStart start;
    EXPECT_EQ(Variable("QT_ENABLE_HIGHDPI_SCALING"), "0");
    EXPECT_EQ(Variable("QT_FONT_DPI"), "96");
    EXPECT_EQ(Variable("QT_SCALE_FACTOR"), std::nullopt);
    EXPECT_EQ(Variable("QT_SCREEN_SCALE_FACTORS"), std::nullopt);
    EXPECT_EQ(Variable("QT_USE_PHYSICAL_DPI"), std::nullopt);

    start.GiveBackDesktopScale();
    for (const EnvironmentValue& variable : desktop)
        EXPECT_EQ(Variable(variable.name.c_str()), variable.value) << variable.name;
    SetEnvironment(before);
}

}  // namespace
}  // namespace plinkqv
