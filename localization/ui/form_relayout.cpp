#include "localization/ui/form_relayout.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <cmath>
#include <functional>

#include "localization/ui/localize_form.h"

namespace plinkqv {
namespace {

const std::pair<const char*, ControlKind> kKindNames[] = {
    {"Frame", ControlKind::Frame},
    {"Label", ControlKind::Label},
    {"CommandButton", ControlKind::CommandButton},
    {"OptionButton", ControlKind::OptionButton},
    {"PictureBox", ControlKind::PictureBox},
    {"TextBox", ControlKind::TextBox},
    {"Shape", ControlKind::Shape},
    {"MSFlexGrid", ControlKind::MSFlexGrid},
    {"ListBox", ControlKind::ListBox},
    {"Gif89a", ControlKind::Gif89a},
    {"ListView", ControlKind::ListView},
    {"ComboBox", ControlKind::ComboBox},
    {"Line", ControlKind::Line},
    {"Other", ControlKind::Other},
};

bool IsLineFrame(const QWidget* w) {
    if (w->metaObject() != &QFrame::staticMetaObject) return false;
    auto shape = static_cast<const QFrame*>(w)->frameShape();
    return shape == QFrame::HLine || shape == QFrame::VLine;
}

bool IsContainer(const QWidget* w) {
    ControlKind kind = KindOfWidget(w);
    return kind == ControlKind::Frame || kind == ControlKind::PictureBox;
}

// Calls `visit` for every control of the window in its control order, descending into frames,
// picture boxes and the pages of tab widgets; other windows are not part of it.
void ForEachControl(QWidget* parent, const std::function<void(QWidget*)>& visit) {
    auto children = parent->children();
    for (QObject* child : children) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        visit(w);
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) ForEachControl(tabs->widget(i), visit);
        } else if (IsContainer(w)) {
            ForEachControl(w, visit);
        }
    }
}

QRect PixelsOf(const TwipsBox& box) {
    return QRect(TwipsToPixelsRounded(box.left), TwipsToPixelsRounded(box.top),
                 TwipsToPixelsRounded(box.width), TwipsToPixelsRounded(box.height));
}

// A widget placed in twips remembers its exact twips geometry, so that the screen step, the DPI
// step and the picture restore each work on twips and round to pixels once. A widget moved by
// other code since (its pixels no longer match) is read from its pixels.
TwipsBox TwipsOf(const QWidget* w, const QRect& pixels) {
    const QVariant stored = w->property(kTwipsGeometryProperty);
    if (stored.canConvert<QRectF>()) {
        const QRectF r = stored.toRectF();
        const TwipsBox box{r.y(), r.x(), r.width(), r.height()};
        if (PixelsOf(box) == pixels) return box;
    }
    return {double(PixelsToTwips(pixels.y())), double(PixelsToTwips(pixels.x())),
            double(PixelsToTwips(pixels.width())), double(PixelsToTwips(pixels.height()))};
}

void RememberTwips(QWidget* w, const TwipsBox& box) {
    w->setProperty(kTwipsGeometryProperty, QRectF(box.left, box.top, box.width, box.height));
}

LayoutControl ReadControl(const QWidget* w) {
    LayoutControl c;
    c.kind = KindOfWidget(w);
    c.box = TwipsOf(w, w->geometry());
    if (c.kind == ControlKind::Line) {
        const bool horizontal = c.box.width >= c.box.height;
        c.line = {c.box.left, c.box.top, horizontal ? c.box.left + c.box.width : c.box.left,
                  horizontal ? c.box.top : c.box.top + c.box.height};
    }
    return c;
}

void WriteControl(QWidget* w, const LayoutControl& c) {
    if (c.kind == ControlKind::Line) {
        // A line keeps its thickness; its end points give its place and length.
        const TwipsBox old = TwipsOf(w, w->geometry());
        const bool horizontal = old.width >= old.height;
        TwipsBox box;
        box.left = std::min(c.line.x1, c.line.x2);
        box.top = std::min(c.line.y1, c.line.y2);
        box.width = horizontal ? std::abs(c.line.x2 - c.line.x1) : old.width;
        box.height = horizontal ? old.height : std::abs(c.line.y2 - c.line.y1);
        w->setGeometry(PixelsOf(box));
        RememberTwips(w, box);
        return;
    }
    w->setGeometry(PixelsOf(c.box));
    RememberTwips(w, c.box);
}

TwipsBox ReadWindow(const QWidget* w) { return TwipsOf(w, QRect(w->pos(), w->size())); }

void WriteWindow(QWidget* w, const TwipsBox& box) {
    const QRect pixels = PixelsOf(box);
    const bool fixed = w->minimumSize() == w->maximumSize();
    w->move(pixels.topLeft());
    if (fixed)
        w->setFixedSize(pixels.size());
    else
        w->resize(pixels.size());
    RememberTwips(w, box);
}

template <typename Step>
void Relayout(QWidget* window, Step step_control,
              const std::function<void(TwipsBox&)>& step_window) {
    ForEachControl(window, [&](QWidget* w) {
        LayoutControl c = ReadControl(w);
        const LayoutControl before = c;
        step_control(c);
        if (!(c.box == before.box) || !(c.line == before.line)) WriteControl(w, c);
    });
    TwipsBox box = ReadWindow(window);
    const TwipsBox before = box;
    step_window(box);
    if (!(box == before)) WriteWindow(window, box);
}

}  // namespace

QWidget* PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    const TwipsBox box{double(top), double(left), double(width), double(height)};
    widget->setGeometry(PixelsOf(box));
    RememberTwips(widget, box);
    return widget;
}

ControlKind KindOfWidget(const QWidget* w) {
    const QString named = w->property(kControlKindProperty).toString();
    if (!named.isEmpty()) {
        for (const auto& [name, kind] : kKindNames) {
            if (named == QLatin1String(name)) return kind;
        }
    }
    if (qobject_cast<const QComboBox*>(w)) return ControlKind::ComboBox;
    if (IsLineFrame(w)) return ControlKind::Line;
    if (qobject_cast<const QGroupBox*>(w)) return ControlKind::Frame;
    if (qobject_cast<const QCheckBox*>(w)) return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(w)) return ControlKind::OptionButton;
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
        return ControlKind::CommandButton;
    if (qobject_cast<const QLabel*>(w)) return ControlKind::Label;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return ControlKind::TextBox;
    if (qobject_cast<const QTextEdit*>(w)) return ControlKind::RichTextBox;
    if (auto* bar = qobject_cast<const QScrollBar*>(w))
        return bar->orientation() == Qt::Horizontal ? ControlKind::HScrollBar
                                                    : ControlKind::VScrollBar;
    if (qobject_cast<const QSlider*>(w)) return ControlKind::Slider;
    if (qobject_cast<const QProgressBar*>(w)) return ControlKind::ProgressBar;
    if (qobject_cast<const QDateTimeEdit*>(w)) return ControlKind::DTPicker;
    if (qobject_cast<const QAbstractSpinBox*>(w)) return ControlKind::UpDown;
    if (qobject_cast<const QTableView*>(w)) return ControlKind::MSFlexGrid;
    if (qobject_cast<const QTreeView*>(w)) return ControlKind::ListView;
    if (qobject_cast<const QListView*>(w)) return ControlKind::ListBox;
    if (qobject_cast<const QTabBar*>(w)) return ControlKind::TabStrip;
    if (qobject_cast<const QTabWidget*>(w)) return ControlKind::SSTab;
    if (qobject_cast<const QStatusBar*>(w)) return ControlKind::StatusBar;
    if (qobject_cast<const QToolBar*>(w)) return ControlKind::Toolbar;
    if (w->metaObject() == &QFrame::staticMetaObject) return ControlKind::Frame;
    if (w->metaObject() == &QWidget::staticMetaObject) return ControlKind::PictureBox;
    return ControlKind::Other;
}

void ScaleFormToScreen(QWidget* window, const ScreenMetrics& metrics) {
    if (!window) return;
    const double scale = metrics.screen_scale;
    if (!(scale >= 1.0)) return;
    Relayout(
        window, [&](LayoutControl& c) { ScaleControlToScreen(c, scale); },
        [&](TwipsBox& box) { ScaleWindowToScreen(box, scale); });
}

void ScaleFormToDpi(QWidget* window, ScreenMetrics& metrics) {
    if (!PrepareDpiScaling(metrics) || !window) return;
    Relayout(
        window, [&](LayoutControl& c) { ScaleControlToDpi(c, metrics); },
        [&](TwipsBox& box) { ScaleWindowToDpi(box, metrics); });
}

void RestorePictureBoxScale(QWidget* control, const ScreenMetrics& metrics) {
    if (!control) return;
    LayoutControl c = ReadControl(control);
    const LayoutControl before = c;
    plinkqv::RestorePictureBoxScale(c, metrics);
    if (!(c.box == before.box)) WriteControl(control, c);
}

DesignRatio DesignRatioOf(const ScreenMetrics& metrics) {
    ScreenMetrics measured = metrics;
    if (!PrepareDpiScaling(measured)) return {};
    return {measured.dpi_divisor_x, measured.dpi_divisor_y};
}

int PixelsToDesignTwips(int pixels, double ratio) {
    return static_cast<int>(std::lround(PixelsToTwips(pixels) * ratio));
}

int DesignTwipsToPixelsTruncated(int twips, double ratio) {
    // The remainder dropped as TwipsToPixelsTruncated drops it; the small margin keeps a ratio's
    // rounding from dropping a whole pixel.
    const double pixels = twips / ratio / kTwipsPerPixel;
    return static_cast<int>(pixels + (pixels >= 0 ? 1e-9 : -1e-9));
}

int DesignTwipsToPixelsRounded(double twips, double ratio) {
    return TwipsToPixelsRounded(twips / ratio);
}

namespace {

// The layouts' pixels are Qt's logical pixels (15 twips each), so the DPI that the DPI step
// divides by is that of Qt's logical pixels in device pixels: 96 times the device pixel ratio.
// Under Qt's high-DPI scaling the logical DPI is 96 and this is the display's DPI (120 at
// 125 %); where a display's DPI reaches Qt as logical DPI instead (scaling switched off), its
// logical pixels are device pixels already and only the fonts follow that DPI.
int DeviceDpi(const QScreen& screen) {
    return static_cast<int>(std::lround(kReferenceDpi * screen.devicePixelRatio()));
}

}  // namespace

int QtDisplayMetrics::ScreenHeightPixels() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(
                        std::lround(screen->geometry().height() * screen->devicePixelRatio()))
                  : 0;
}

int QtDisplayMetrics::LogPixelsX() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? DeviceDpi(*screen) : 0;
}

int QtDisplayMetrics::LogPixelsY() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? DeviceDpi(*screen) : 0;
}

void KeepOnScreen(QWidget* window) {
    if (!window || !window->isWindow()) return;
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The frame is kept inside; the window's own geometry follows it by the frame's margins.
    const QRect frame = window->frameGeometry();
    const PixelRect kept = KeepInside({frame.x(), frame.y(), frame.width(), frame.height()},
                                      {room.x(), room.y(), room.width(), room.height()});
    if (kept == PixelRect{frame.x(), frame.y(), frame.width(), frame.height()}) return;
    // Kept inside, a window that nothing placed yet is still placed as it would be (a dialog
    // centred over its window as it shows).
    const bool placed = window->testAttribute(Qt::WA_Moved);
    const QSize margins = frame.size() - window->size();
    const QSize size(kept.width - margins.width(), kept.height - margins.height());
    if (size != window->size()) {
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(size);
        else
            window->resize(size);
    }
    window->move(kept.left, kept.top);
    if (!placed) window->setAttribute(Qt::WA_Moved, false);
}

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) window->move(screen->availableGeometry().center() - window->rect().center());
}

bool WindowsKeptOnScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Menus and tooltips are placed by Qt itself.
        const Qt::WindowType type = widget->windowType();
        if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip) KeepOnScreen(widget);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace plinkqv
