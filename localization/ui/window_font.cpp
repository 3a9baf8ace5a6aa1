#include "localization/ui/window_font.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>

#include <cmath>

namespace plinkqv {
namespace {

constexpr double kDesignDpi = 96.0;

// A ratio this close to 1 is a display at 96 DPI: nothing is rescaled there.
bool AtDesignRatio(double ratio) { return std::abs(ratio - 1.0) < 1e-3; }

// Qt sizes a font in whole logical pixels, so a 96-DPI size can come out only near its device
// pixels: the largest size not above it, so that a text that fits at 96 DPI fits here too.
int LogicalPixels(int design_pixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double device_ratio = screen ? screen->devicePixelRatio() : 1.0;
    const int pixels = static_cast<int>(std::floor(design_pixels / device_ratio + 1e-6));
    return std::max(1, pixels);
}

// The style's pixel sizes (frames, margins, indicators, icon sizes) divided by the display's
// ratio, so that Qt's scaling brings them back to their 96-DPI size in device pixels.
class DesignSizeStyle : public QProxyStyle {
public:
    DesignSizeStyle(QStyle* base, double ratio) : QProxyStyle(base), ratio_(ratio) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        if (size <= 0) return size;
        return std::max(1, static_cast<int>(std::lround(size / ratio_)));
    }

    // A tool button and a menu bar item add fixed margins to their contents: scaled the same.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if ((type != CT_ToolButton && type != CT_MenuBarItem) || !contents.isValid() ||
            contents.isEmpty())
            return size;
        const QSize margins = size - contents;
        return contents + QSize(static_cast<int>(std::lround(margins.width() / ratio_)),
                                static_cast<int>(std::lround(margins.height() / ratio_)));
    }

private:
    double ratio_;
};

}  // namespace

double DisplayRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1.0;
    const double ratio = screen->logicalDotsPerInchY() * screen->devicePixelRatio() / kDesignDpi;
    return ratio > 0 ? ratio : 1.0;
}

void SetDesignPointSize(QFont& font, double points) {
    if (AtDesignRatio(DisplayRatio())) {
        font.setPointSizeF(points);
        return;
    }
    // The pixels that the size takes at 96 DPI, as Qt rounds them there.
    SetDesignPixelSize(font, static_cast<int>(std::lround(points * kDesignDpi / 72.0)));
}

void SetDesignPixelSize(QFont& font, int pixels) {
    font.setPixelSize(AtDesignRatio(DisplayRatio()) ? pixels : LogicalPixels(pixels));
}

double DesignPointSize(const QFont& font) {
    if (font.pointSizeF() > 0) {
        const double ratio = DisplayRatio();
        return AtDesignRatio(ratio) ? font.pointSizeF() : font.pointSizeF() * ratio;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double device_ratio = screen ? screen->devicePixelRatio() : 1.0;
    return font.pixelSize() * device_ratio * 72.0 / kDesignDpi;
}

int DesignPixels(int pixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double device_ratio = screen ? screen->devicePixelRatio() : 1.0;
    return std::max(1, static_cast<int>(std::lround(pixels / device_ratio)));
}

QFont DesignFont(const QString& family, double points, int weight) {
    QFont font(family);
    SetDesignPointSize(font, points);
    if (weight >= 0) font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

void UseWindowFont() {
    for (const char* family : {"Arial", "MS Sans Serif"})
        QFont::insertSubstitution(family, "Liberation Sans");
    QApplication::setFont(DesignFont(kWindowFontFamily, kWindowFontPointSize));
    const double ratio = DisplayRatio();
    if (!AtDesignRatio(ratio)) {
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        QApplication::setStyle(new DesignSizeStyle(base, ratio));
    }
}

}  // namespace plinkqv
