/*
 * Gives a small vertical scroll bar its own proportions and colours through a proxy style. The
 * constructor installs the style and fills a palette; painting then looks up its colours by
 * palette role. The sizes answered by pixelMetric feed the part rectangles of subControlRect, and
 * drawComplexControl paints those rectangles. The bar owns its style, and since members are
 * destroyed before the base class, the destructor has to detach it first.
 */
#include "simulation/ui/voltage_bar.h"

#include <QPainter>
#include <QPolygon>
#include <QProxyStyle>
#include <QStyleOptionSlider>
#include <algorithm>

namespace plinkqv {

// The bar's parts measured along it: each arrow button a quarter of its length, the thumb at
// least a sixth, which leaves about half of the bar as track.
class VoltageBarStyle : public QProxyStyle {
public:
    // A bar 40 long gets arrows of 40 / 4 = 10 and a thumb of at least 40 / 6 = 6, so the thumb
    // moves in a track of 20.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int length = LengthOf(option, widget);
        // A length of 0, as with neither option nor widget, leaves the answer to the base style.
        // The lower limits of 1 and 3 pixels keep the parts of a tiny bar from shrinking to
        // nothing.
        if (length > 0) {
            if (metric == PM_ScrollBarExtent) return std::max(1, length / 4);
            if (metric == PM_ScrollBarSliderMin) return std::max(3, length / 6);
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    // A click on the track pages, never jumps the thumb to the click; the bar never fades out.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ScrollBar_LeftClickAbsolutePosition || hint == SH_ScrollBar_Transient)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // The cast gives null for an option of another type, so other controls keep the base
        // style's drawing.
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QPalette& palette = bar->palette;
        const auto part = [&](SubControl sub) {
            return subControlRect(CC_ScrollBar, bar, sub, widget);
        };
        // A part can be active merely because the mouse is over it, so the sunken state must be
        // set as well.
        const auto pressed = [&](SubControl sub) {
            return (bar->activeSubControls & sub) && (bar->state & State_Sunken);
        };
        const auto box = [&](const QRect& rect, QPalette::ColorRole fill) {
            painter->fillRect(rect, palette.color(fill));
            painter->setPen(palette.color(QPalette::Dark));
            painter->setBrush(Qt::NoBrush);
            // A one pixel pen draws a rectangle one pixel wider and higher than its size, so this
            // keeps the right and bottom outline inside the part.
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        };
        painter->save();
        box(bar->rect, QPalette::Window);
        const bool vertical = bar->orientation == Qt::Vertical;
        for (SubControl arrow : {SC_ScrollBarSubLine, SC_ScrollBarAddLine}) {
            const QRect rect = part(arrow);
            box(rect, pressed(arrow) ? QPalette::Mid : QPalette::Button);
            // A triangle pointing the way the arrow moves the thumb.
            const int half = std::max(1, std::min(vertical ? rect.width() : rect.height(),
                                                  2 * (vertical ? rect.height() : rect.width())) /
                                             4);
            // A vertical bar's 10 by 10 button gives half = min(10, 20) / 4 = 2: a triangle 4
            // across its base and 2 from base to tip.
            const QPoint c = rect.center();
            const int way = arrow == SC_ScrollBarSubLine ? -1 : 1;
            const QPolygon triangle = vertical
                                          ? QPolygon({QPoint(c.x() - half, c.y() - way * half / 2),
                                                      QPoint(c.x() + half, c.y() - way * half / 2),
                                                      QPoint(c.x(), c.y() + way * half / 2)})
                                          : QPolygon({QPoint(c.x() - way * half / 2, c.y() - half),
                                                      QPoint(c.x() - way * half / 2, c.y() + half),
                                                      QPoint(c.x() + way * half / 2, c.y())});
            painter->setPen(palette.color(QPalette::ButtonText));
            painter->setBrush(palette.color(QPalette::ButtonText));
            painter->drawPolygon(triangle);
        }
        // Painted after the track, which was filled over the whole bar, or it would be covered.
        box(part(SC_ScrollBarSlider),
            pressed(SC_ScrollBarSlider) ? QPalette::Shadow : QPalette::Mid);
        painter->restore();
    }

private:
    static int LengthOf(const QStyleOption* option, const QWidget* widget) {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const QRect rect = option ? option->rect : widget ? widget->rect() : QRect();
        // Without a slider option the orientation is unknown, so the longer side counts: 12 by 40
        // gives 40.
        if (!bar) return std::max(rect.width(), rect.height());
        return bar->orientation == Qt::Vertical ? rect.height() : rect.width();
    }
};

// setStyle takes no ownership, hence the style_ member. Starting from the current palette leaves
// the roles not named here as they were.
VoltageBar::VoltageBar(QWidget* parent)
    : QScrollBar(Qt::Vertical, parent), style_(std::make_unique<VoltageBarStyle>()) {
    setStyle(style_.get());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));  // the track
    colours.setColor(QPalette::Button, QColor(0xC8, 0xC8, 0xC8));  // the arrow buttons
    colours.setColor(QPalette::Mid, QColor(0x80, 0x80, 0x80));     // the thumb
    colours.setColor(QPalette::Shadow, QColor(0x50, 0x50, 0x50));  // the thumb held
    colours.setColor(QPalette::Dark, QColor(0x40, 0x40, 0x40));    // the outlines
    colours.setColor(QPalette::ButtonText, Qt::black);             // the arrows
    setPalette(colours);
}

// The bar lets go of its style before the scroll bar's own destruction, which then falls back
// to the application's.
VoltageBar::~VoltageBar() { setStyle(nullptr); }

}  // namespace plinkqv
