#include "localization/screen_layout.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

ScreenMetrics Metrics(double scale, int dpi_x, int dpi_y) {
    ScreenMetrics m;
    m.screen_scale = scale;
    m.dpi_x = dpi_x;
    m.dpi_y = dpi_y;
    return m;
}

// A window of 6000 x 3000 twips at 1280,2560 with a button, a combo box, a line and a picture.
FormLayout Design() {
    FormLayout form;
    form.window = {1280, 2560, 6000, 3000};
    form.controls.push_back({ControlKind::CommandButton, {1280, 2560, 2560, 1280}, {}});
    form.controls.push_back({ControlKind::ComboBox, {640, 1280, 2560, 315}, {}});
    form.controls.push_back({ControlKind::Line, {}, {0, 1280, 2560, 1280}});
    form.controls.push_back({ControlKind::PictureBox, {1280, 1280, 3840, 2560}, {}});
    form.controls.push_back({ControlKind::Other, {100, 100, 100, 100}, {}});
    return form;
}

TEST(ScaleFormToScreen, ShrinksBySmallScreenFactor) {
    FormLayout form = Design();
    ScaleFormToScreen(form, Metrics(1.28, 96, 96));  // 800 x 600
    EXPECT_EQ(form.controls[0].box, (TwipsBox{1000, 2000, 2000, 1000}));
    EXPECT_EQ(form.controls[1].box, (TwipsBox{500, 1000, 2000, 315}));  // combo keeps its height
    EXPECT_EQ(form.controls[2].line, (TwipsLine{0, 1035, 2000, 1035}));
    EXPECT_EQ(form.controls[4].box, (TwipsBox{100, 100, 100, 100}));  // no place of its own
    EXPECT_EQ(form.window, (TwipsBox{1000, 2000, 4687.5, 2343.75}));
}

TEST(ScaleFormToScreen, FactorsOfOneOrBelowChangeNothing) {
    for (double scale : {1.0, 768.0 / 1080, 0.0}) {
        FormLayout form = Design();
        ScaleFormToScreen(form, Metrics(scale, 96, 96));
        EXPECT_EQ(form.controls[0].box, Design().controls[0].box) << scale;
        EXPECT_EQ(form.controls[2].line, Design().controls[2].line) << scale;  // no line shift at 1
        EXPECT_EQ(form.window, Design().window) << scale;
    }
}

TEST(ScaleFormToDpi, DividesByTheDpiRatios) {
    FormLayout form = Design();
    ScreenMetrics m = Metrics(1.0, 120, 120);
    EXPECT_TRUE(ScaleFormToDpi(form, m));
    EXPECT_FLOAT_EQ(m.dpi_divisor_x, 1.25f);
    EXPECT_EQ(form.window.width, 4800);
    EXPECT_EQ(form.controls[1].box, (TwipsBox{512, 1024, 2048, 315}));   // combo keeps its height
    EXPECT_EQ(form.controls[2].line, (TwipsLine{0, 1024, 2048, 1024}));  // no shift
}

TEST(ScaleFormToDpi, At96OnEitherAxisOrUnmeasuredChangesNothing) {
    const std::pair<int, int> dpis[] = {{96, 96}, {120, 96}, {96, 120}, {0, 0}, {120, 0}};
    for (auto [x, y] : dpis) {
        FormLayout form = Design();
        ScreenMetrics m = Metrics(1.0, x, y);
        EXPECT_FALSE(ScaleFormToDpi(form, m)) << x << "/" << y;
        EXPECT_EQ(form.window, Design().window) << x << "/" << y;
        EXPECT_EQ(form.controls[0].box, Design().controls[0].box) << x << "/" << y;
    }
}

TEST(RestorePictureBoxScale, UndoesBothStepsForAPictureBox) {
    FormLayout form = Design();
    ScreenMetrics m = Metrics(1.28, 120, 120);
    ScaleFormToScreen(form, m);
    ScaleFormToDpi(form, m);
    LayoutControl picture = form.controls[3];
    RestorePictureBoxScale(picture, m);
    EXPECT_DOUBLE_EQ(picture.box.width, 3840);
    EXPECT_DOUBLE_EQ(picture.box.height, 2560);
    EXPECT_DOUBLE_EQ(picture.box.top, 1280 / 1.25);  // the position keeps the DPI step
    EXPECT_DOUBLE_EQ(picture.box.left, 1280 / 1.25);

    LayoutControl button = form.controls[0];
    RestorePictureBoxScale(button, m);
    EXPECT_EQ(button.box, form.controls[0].box);
}

TEST(RestorePictureBoxScale, KeepsThePictureWhereNothingWasScaled) {
    LayoutControl picture{ControlKind::PictureBox, {10, 20, 300, 400}, {}};
    ScreenMetrics m = Metrics(0.7, 0, 0);  // DPI never measured: ratios 0
    PrepareDpiScaling(m);
    RestorePictureBoxScale(picture, m);
    EXPECT_EQ(picture.box, (TwipsBox{10, 20, 300, 400}));
}

TEST(Measure, TakesHeightAndDpiFromTheSource) {
    ScreenMetrics m;
    MeasureScreenScale(m, FixedDisplayMetrics(600, 120, 144));
    MeasureDpi(m, FixedDisplayMetrics(600, 120, 144));
    EXPECT_DOUBLE_EQ(m.screen_scale, 1.28);
    EXPECT_EQ(m.dpi_x, 120);
    EXPECT_EQ(m.dpi_y, 144);
    MeasureScreenScale(m, FixedDisplayMetrics(0, 96, 96));  // no height: the factor stays
    EXPECT_DOUBLE_EQ(m.screen_scale, 1.28);
}

TEST(KeepInside, MovesAndShrinksAWindowIntoTheRoom) {
    const PixelRect room{0, 0, 1600, 960};  // 1600 x 1000 less a 40-pixel panel
    struct Case {
        PixelRect window, kept;
    } cases[] = {
        {{100, 50, 528, 376}, {100, 50, 528, 376}},    // inside: as it is
        {{0, 1061, 760, 136}, {0, 824, 760, 136}},     // below the foot: up onto it
        {{1300, 20, 400, 150}, {1200, 20, 400, 150}},  // past the right edge: left
        {{-40, -30, 300, 200}, {0, 0, 300, 200}},      // above and left of the room
        {{66, 66, 2500, 1600}, {0, 0, 1600, 960}},     // larger than the room: the room
        {{900, 100, 2000, 400}, {0, 100, 1600, 400}},  // too wide only
    };
    for (const Case& c : cases) EXPECT_EQ(KeepInside(c.window, room), c.kept);
    const PixelRect offset{100, 40, 800, 600};  // a second screen's room
    EXPECT_EQ(KeepInside({0, 0, 300, 200}, offset), (PixelRect{100, 40, 300, 200}));
    EXPECT_EQ(KeepInside({5, 6, 7000, 8}, {}), (PixelRect{5, 6, 7000, 8}));  // no screen
}

}  // namespace
}  // namespace plinkqv
