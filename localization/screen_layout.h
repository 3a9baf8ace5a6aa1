#pragma once
// Fitting windows to small screens and to displays that do not run at 96 DPI. Every window is
// designed in twips for a screen 768 pixels high at 96 DPI; while it loads, its design geometry is
// shrunk by the screen factor and by the DPI ratios, by control kind.
#include <cstdint>
#include <vector>

namespace plinkqv {

inline constexpr double kReferenceScreenHeight = 768.0;
inline constexpr int kReferenceDpi = 96;
inline constexpr double kLineShiftTwips = 35.0;  // lines move down this much on small screens

// The measured display values, shared by every window for the whole run; 0 until measured.
struct ScreenMetrics {
    double screen_scale = 0.0;  // 768 / screen height in pixels
    int32_t dpi_x = 0;          // the display's dots per inch of layout pixels, across and down
    int32_t dpi_y = 0;
    float dpi_divisor_x = 0.0f;  // dpi_x / 96: the DPI step divides twips across by it
    float dpi_divisor_y = 0.0f;  // dpi_y / 96, likewise down
};

// Where the screen height and the DPI come from: the display in the program, fixed values in
// tests.
class DisplayMetricsSource {
public:
    virtual ~DisplayMetricsSource() = default;
    virtual int ScreenHeightPixels() const = 0;
    virtual int LogPixelsX() const = 0;
    virtual int LogPixelsY() const = 0;
};

class FixedDisplayMetrics : public DisplayMetricsSource {
public:
    FixedDisplayMetrics(int screen_height, int dpi_x, int dpi_y)
        : height_(screen_height), dpi_x_(dpi_x), dpi_y_(dpi_y) {}
    int ScreenHeightPixels() const override { return height_; }
    int LogPixelsX() const override { return dpi_x_; }
    int LogPixelsY() const override { return dpi_y_; }

private:
    int height_, dpi_x_, dpi_y_;
};

// screen_scale = 768 / screen height; a height of 0 or less leaves the factor as it was.
void MeasureScreenScale(ScreenMetrics& metrics, const DisplayMetricsSource& display);
// dpi_x and dpi_y from the display.
void MeasureDpi(ScreenMetrics& metrics, const DisplayMetricsSource& display);

// The kinds of control the re-layout tells apart.
enum class ControlKind {
    Frame,
    Label,
    CommandButton,
    OptionButton,
    PictureBox,
    TextBox,
    HScrollBar,
    VScrollBar,
    Shape,
    ProgressBar,
    CheckBox,
    MSFlexGrid,
    ListBox,
    TabStrip,
    SSTab,
    DTPicker,
    StatusBar,
    Toolbar,
    Gif89a,
    ListView,
    UpDown,
    Slider,
    RichTextBox,
    ComboBox,  // its height is the toolkit's own and stays
    Line,      // end points instead of a box
    Other,     // timers, image lists and the like: never moved
};

struct TwipsBox {
    double top = 0, left = 0, width = 0, height = 0;
    bool operator==(const TwipsBox&) const = default;
};

struct TwipsLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const TwipsLine&) const = default;
};

struct LayoutControl {
    ControlKind kind = ControlKind::Other;
    TwipsBox box;    // every kind but Line
    TwipsLine line;  // Line only
};

struct FormLayout {
    TwipsBox window;
    std::vector<LayoutControl> controls;  // all controls, those inside containers included
};

// Shrinks the window and its controls by screen_scale when that factor is at least 1.
void ScaleFormToScreen(FormLayout& form, const ScreenMetrics& metrics);
void ScaleControlToScreen(LayoutControl& control, double scale);
void ScaleWindowToScreen(TwipsBox& window, double scale);

// Sets the DPI ratios, then shrinks the window and its controls by them unless either axis runs
// at 96 DPI or a DPI is not measured (0). Returns whether anything was scaled.
bool ScaleFormToDpi(FormLayout& form, ScreenMetrics& metrics);
// The ratio step alone, and whether the DPI scaling applies with the ratios now set.
bool PrepareDpiScaling(ScreenMetrics& metrics);
void ScaleControlToDpi(LayoutControl& control, const ScreenMetrics& metrics);
void ScaleWindowToDpi(TwipsBox& window, const ScreenMetrics& metrics);

// A window's place in pixels: its frame, and the room of the screen it has to stay inside.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The window's place kept inside the room: a window larger than the room takes the room's size,
// then one reaching past an edge moves back inside. A room without area keeps the window as it
// is (no screen to measure).
PixelRect KeepInside(const PixelRect& window, const PixelRect& room);

// Undoes both steps for a picture box that shows its picture at full design size: the screen
// step fully, the DPI step for the size only. Any other kind is left alone.
void RestorePictureBoxScale(LayoutControl& control, const ScreenMetrics& metrics);

}  // namespace plinkqv
