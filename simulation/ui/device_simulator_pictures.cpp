/*
 * Draws the simulator's pictures with QPainter, at the pixel size the caller asks for.
 * SimulatorPicture matches the key and hands over to one drawing function, which paints on a white
 * image from Blank and returns it, keeping nothing between calls. The base unit and the extension
 * module share DrawCase; the base unit then adds its LCD window and keypad frame on top.
 */
#include "simulation/ui/device_simulator_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace plinkqv {
namespace {

const QColor kCaseGrey(0xE4, 0xE4, 0xDC);
const QColor kCaseEdge(0x70, 0x70, 0x70);
const QColor kTerminal(0x50, 0x50, 0x50);
const QColor kLcdGlass(0x60, 0xD0, 0x60);  // the library draws its own green over it

// A new QImage has uninitialised pixels, so the fill is needed before painting. RGB32 has no
// transparency: corners left unpainted stay white.
QImage Blank(const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A unit's case with its two rows of screw terminals, the inputs above and the outputs below.
void DrawCase(QPainter& p, const QSize& size, const QString& title, bool ac) {
    // The two-pixel pen straddles the rectangle's edge, so the inset of 1 and the size less 3 keep
    // the whole outline inside the image.
    const QRectF body(1, 1, size.width() - 3, size.height() - 3);
    p.setPen(QPen(kCaseEdge, 2));
    p.setBrush(kCaseGrey);
    p.drawRoundedRect(body, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(kTerminal);
    const int w = size.width();
    for (int i = 0; i < 10; ++i) {
        // Ten terminals at equal steps from x = 10 to x = w - 14: at a width of 243 the step is
        // 219 / 9 = 24.3 and the last one sits at 229.
        const qreal x = 10 + i * (w - 24) / 9.0;
        p.drawEllipse(QPointF(x, 12), 4, 4);
        p.drawEllipse(QPointF(x, size.height() - 12), 4, 4);
    }
    p.setPen(kTerminal);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 22, w, 16), Qt::AlignHCenter, title);
    font.setBold(false);
    font.setPixelSize(9);
    p.setFont(font);
    p.drawText(QRectF(0, size.height() - 36, w, 14), Qt::AlignHCenter,
               ac ? "100-240 V AC" : "12-24 V DC");
}

QImage BaseUnit(const QSize& size, bool ac) {
    QImage image = Blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawCase(p, size, "ZELMO-QV", ac);
    // The LCD's window, where the library draws, and the keypad's frame beside the key shapes.
    p.setPen(QPen(kCaseEdge, 1));
    p.setBrush(kLcdGlass);
    p.drawRect(QRectF(4, 118, size.width() - 9, 78));
    p.setBrush(QColor(0xD0, 0xD0, 0xC8));
    // Starts at a fixed x of 156, so the frame has a positive width only when the picture is wider
    // than 166 pixels.
    p.drawRoundedRect(QRectF(156, 94, size.width() - 166, 16), 3, 3);
    return image;
}

QImage ExtensionModule(const QSize& size, bool ac) {
    QImage image = Blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawCase(p, size, "EXT", ac);
    return image;
}

// An input switch: a lever on two contacts, closed or open.
QImage InputSwitch(const QSize& size, bool on) {
    QImage image = Blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cx = size.width() / 2.0, top = size.height() * 0.25, bottom = size.height() * 0.75;
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(cx, 0), QPointF(cx, top));
    p.drawLine(QPointF(cx, bottom), QPointF(cx, size.height()));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(cx, top), 2, 2);
    p.drawEllipse(QPointF(cx, bottom), 2, 2);
    p.setPen(QPen(on ? QColor(Qt::red) : QColor(Qt::black), 2));
    // The closed lever joins both contacts; the open one swings to the right edge and ends 4
    // pixels above the lower contact.
    p.drawLine(QPointF(cx, top), on ? QPointF(cx, bottom) : QPointF(size.width() - 1, bottom - 4));
    return image;
}

// An output lamp: a bulb with its cross, yellow when lit.
QImage OutputLamp(const QSize& size, bool on) {
    QImage image = Blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bulb(2, 2, size.width() - 5, size.height() - 5);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(on ? QColor(0xFF, 0xE0, 0x20) : QColor(0xB0, 0xB0, 0xB0));
    p.drawEllipse(bulb);
    // 0.1464 is (1 - 0.7071) / 2, the gap between a circle and its bounding square's corner along
    // one axis. A bulb 29 pixels wide gives 4.2. The width serves both axes, so the cross meets
    // the rim only on a square picture.
    const qreal d = bulb.width() * 0.1464;  // the cross from the circle's 45-degree points
    p.drawLine(bulb.topLeft() + QPointF(d, d), bulb.bottomRight() - QPointF(d, d));
    p.drawLine(bulb.topRight() + QPointF(-d, d), bulb.bottomLeft() + QPointF(d, -d));
    return image;
}

// A supply switch, ticked: its kind written on it.
QImage SupplySwitch(const QSize& size, const char* kind) {
    QImage image = Blank(size);
    QPainter p(&image);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x40, 0xC0, 0x40));
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    QFont font = p.font();
    font.setPixelSize(qMax(6, size.height() / 2));
    p.setFont(font);
    p.drawText(QRect(0, 0, size.width(), size.height()), Qt::AlignCenter, kind);
    return image;
}

}  // namespace

QImage SimulatorPicture(const std::string& key, const QSize& size) {
    // A width or height of zero or less gives a null image too, so no painter is opened on an
    // image without pixels.
    if (size.isEmpty()) return {};
    // Once the key has matched, its first letter is enough to tell AC from DC.
    if (key == "ACModelBase1" || key == "DCModelBase1") return BaseUnit(size, key[0] == 'A');
    if (key == "ACModelExt1" || key == "DCModelExt1") return ExtensionModule(size, key[0] == 'A');
    if (key == "I_ON" || key == "I_OFF") return InputSwitch(size, key == "I_ON");
    if (key == "Q_ON" || key == "Q_OFF") return OutputLamp(size, key == "Q_ON");
    if (key == "DC_ON") return SupplySwitch(size, "DC");
    if (key == "AC_ON") return SupplySwitch(size, "AC");
    return {};
}

}  // namespace plinkqv
