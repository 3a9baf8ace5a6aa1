/*
 * Shows the simulated device as a window: a base unit, three extension modules and the wiring,
 * switches, lamps and bars around them. Clicks, keys, scrolling and timer ticks go to simulator_,
 * which drives the window back through the Show... methods and SetTimerRunning. The device's
 * display is painted into BaseUnitPicture's image, which DeviceSurface hands out and each cycle
 * repaints. The constructor builds all widgets; Load must then succeed before the window is shown,
 * an order DevSimulationOpener keeps while holding one window at a time.
 */
#include "simulation/ui/device_simulator_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/desktop_services.h"
#include "platform/handler_failure.h"
#include "platform/ui/qt_colors.h"
#include "simulation/ui/device_simulator_pictures.h"
#include "simulation/ui/kavro_surface.h"
#include "simulation/ui/voltage_bar.h"

namespace plinkqv {
namespace {

// Positions and sizes here are in twips, 15 to a pixel before DPI scaling, and are turned into
// pixels by PlaceTwips.
constexpr int kFormWidth = 15240, kFormHeight = 11010;
constexpr int kAreaWidth = 15255, kAreaHeight = 11055;
constexpr int kUnitTop = 3660;
constexpr int kBaseWidth = 3645, kBaseHeight = 4620;
constexpr int kExtWidth = 3660, kExtHeight = 4665;
constexpr std::array<int, kSimulatorUnits> kUnitLeft = {90, 3870, 7680, 11490};
constexpr std::array<int, kSimulatorUnits> kUnitWidth = {kBaseWidth, kExtWidth, kExtWidth,
                                                         kExtWidth};
// The base unit ends at 3660 + 4620 = 8280 and the modules at 8325, so the output wires start at
// different heights.
constexpr std::array<int, kSimulatorUnits> kUnitBottom = {
    kUnitTop + kBaseHeight, kUnitTop + kExtHeight, kUnitTop + kExtHeight, kUnitTop + kExtHeight};
constexpr std::array<int, kSimulatorUnits> kFirstInputLeft = {795, 4530, 8310, 12150};
constexpr std::array<int, kSimulatorUnits> kFirstOutputLeft = {600, 4410, 8220, 12030};
constexpr std::array<std::array<int, 2>, kSimulatorUnits> kVoltLabelLeft = {
    {{2520, 2820}, {6240, 6540}, {10020, 10320}, {13860, 14160}}};
constexpr std::array<int, 2> kVoltLabelTop = {2610, 1710};
constexpr int kSwitchTop = 1950, kSwitchWidth = 285, kSwitchHeight = 645;
constexpr int kLampTop = 8730, kLampSize = 510, kLampPitch = 780;
constexpr int kLedSize = 195;
constexpr int kInputLiveY = 540, kInputNeutralY = 1140;
constexpr int kOutputLiveY = 9420, kOutputNeutralY = 10020;
constexpr int kBusC1Y = 3180, kBusC2Y = 3330;
constexpr int kSupplyLeft = 14550, kSupplyTop = 690;
constexpr int kOutputSupplyLeft = 14670, kOutputSupplyTop = 9570;
constexpr int kSupplySize = 315;
constexpr int kWireStart = 200;
// Where each unit's drops come down, from its left edge.
constexpr int kLiveDrop = 150, kNeutralDrop = 300, kC1Drop = 450, kC2Drop = 600;

constexpr const char* kUnitNames[kSimulatorUnits] = {"Base", "ExtA", "ExtB", "ExtC"};
constexpr const char* kLedNames[3] = {"EXTA", "EXTB", "EXTC"};

const QColor kRed = QColor(0xFF, 0, 0), kBlue = QColor(0, 0, 0xFF), kBlack = Qt::black;

// Inputs 0 to 6 are 295 twips apart and the next one 300 further: on the base unit input 6 is at
// 795 + 1770 = 2565 and input 7 at 2865. Switches, input wires and voltage bars all take their
// position from here, so they stay lined up.
int InputLeft(int unit, int input) {
    const int x = kFirstInputLeft[static_cast<size_t>(unit)];
    return input < 7 ? x + 295 * input : x + 295 * 6 + 300;
}

// For example, output 1 of the base unit: 600 + 780 + 255 = 1635.
int LampCentre(int unit, int output) {
    return kFirstOutputLeft[static_cast<size_t>(unit)] + kLampPitch * output + kLampSize / 2;
}

// A control of a unit: "lnLive_Base", "lnLive_ExtA"; with an index, "lnInput_ExtA_3".
QString UnitName(const char* prefix, int unit) {
    return QString("%1_%2").arg(prefix, kUnitNames[unit]);
}
QString UnitName(const char* prefix, int unit, int index) {
    return QString("%1_%2").arg(UnitName(prefix, unit)).arg(index);
}
// The base unit's few controls named otherwise.
QString UnitName(const char* base_name, const char* prefix, int unit, int index) {
    // The base unit drops the unit part: "chkInputBase_3" against "chkInput_ExtA_3".
    return unit == 0 ? QString("%1_%2").arg(base_name).arg(index) : UnitName(prefix, unit, index);
}

// Qt's key as the PC key code of the device's key table; -1 for a key outside it.
int PcKeyCode(int qt_key) {
    // Both the main Return and the keypad's Enter map to 13, so the device can't tell them apart.
    switch (qt_key) {
    case Qt::Key_Right: return 39;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Up: return 38;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Left: return 37;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Down: return 40;
    default: return -1;
    }
}

QImage PictureFor(const char* key, const QSize& size) { return SimulatorPicture(key, size); }

QLabel* PictureLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty(kControlKindProperty, "PictureBox");
    // The pixmap is drawn once for the label's size of that moment; if the label is resized later,
    // it is stretched rather than redrawn.
    label->setScaledContents(true);
    return label;
}

void SetLabelPicture(QLabel* label, const char* key) {
    // The key kept in the property spares a redraw when a lamp is set to the state it already
    // shows. The label must have its final size before its first picture, since the same key won't
    // draw it again.
    if (label->property("picture").toString() == key) return;
    label->setProperty("picture", QString(key));
    label->setPixmap(QPixmap::fromImage(PictureFor(key, label->size())));
}

}  // namespace

CircleShape::CircleShape(QWidget* parent, const QColor& border, const QColor& fill)
    : QWidget(parent), border_(border), fill_(fill) {
    setProperty(kControlKindProperty, "Shape");
    // Mouse presses pass through the circle to the widget beneath, so a press on a key shape
    // reaches the device picture, in that picture's coordinates.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CircleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border_);
    painter.setBrush(fill_);
    // The half-pixel inset keeps the one-pixel outline from being cut off at the widget's edge.
    painter.drawEllipse(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
}

PictureCheck::PictureCheck(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Clicking a switch must not take the keyboard focus away from the device picture, which
    // receives the device's keys.
    setFocusPolicy(Qt::NoFocus);
}

void PictureCheck::SetPicture(const char* key) {
    // A null image is drawn again even under the same key, as happens when the first attempt was
    // made at an empty size.
    if (Picture() == key && !image_.isNull()) return;
    setProperty("picture", QString(key));
    image_ = PictureFor(key, size());
    update();
}

QString PictureCheck::Picture() const { return property("picture").toString(); }

void PictureCheck::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), image_);
}

void PictureCheck::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // Unlike the labels, a switch is redrawn at its new size. Before the first SetPicture there is
    // no key and nothing to draw.
    if (!Picture().isEmpty()) image_ = PictureFor(Picture().toLatin1().constData(), size());
}

DevicePicture::DevicePicture(QWidget* parent) : QWidget(parent) {
    setObjectName("picZelmo");
    setProperty(kControlKindProperty, "PictureBox");
    setFocusPolicy(Qt::StrongFocus);
    // Tells Qt that paintEvent covers the whole exposed area, so the background isn't cleared
    // first, which would flicker on repeated repaints.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DevicePicture::SetPicture(const char* key) {
    picture_ = key;
    RepaintFromPicture();
}

QString DevicePicture::Picture() const { return QString::fromStdString(picture_); }

// Builds the image afresh from the key, so whatever was drawn onto the old one, such as the
// display's contents, is gone until it is drawn again. SetPicture and a resize both end up here.
void DevicePicture::RepaintFromPicture() {
    QImage picture = SimulatorPicture(picture_, size());
    // With no usable key there is still a white image of the widget's size, so painting and
    // DeviceSurface have pixels to work on.
    if (picture.isNull()) {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::white);
    } else {
        image_ = picture.convertToFormat(QImage::Format_RGB32);
    }
    update();
}

void DevicePicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Copies just the exposed part, pixel for pixel: image_ has the widget's size, so the same
    // rectangle serves as source and target.
    painter.drawImage(event->rect(), image_, event->rect());
}

void DevicePicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RepaintFromPicture();
}

// The event belongs to Qt and lives only during this call, so receivers must be connected
// directly, not queued.
void DevicePicture::keyPressEvent(QKeyEvent* event) { emit keyDown(event); }
void DevicePicture::keyReleaseEvent(QKeyEvent* event) { emit keyUp(event); }
void DevicePicture::mousePressEvent(QMouseEvent* event) { emit mouseDown(event->pos()); }
void DevicePicture::mouseReleaseEvent(QMouseEvent* event) { emit mouseUp(event->pos()); }

// timers_ and simulator_ are both built from parts_, so parts_ has to be declared before them in
// the class. Without timers in parts_, the window serves as its own SimulatorTimers. simulator_ is
// given *this before the body has created a single widget, so the Show... methods can't be used
// until the constructor is done. The screen width comes from the supplied function, else from the
// window's screen, else it is 1024.
DeviceSimulatorWindow::DeviceSimulatorWindow(DevSimulationParts parts)
    : QWidget(nullptr),
      parts_(std::move(parts)),
      timers_(parts_.timers ? *parts_.timers : static_cast<SimulatorTimers&>(*this)),
      simulator_(
          DeviceSimulatorParts{
              .program = parts_.program,
              .session = parts_.session,
              .kavro = parts_.kavro,
              .messages = parts_.messages,
              .texts = parts_.texts,
              .pump = parts_.pump,
              .sleep = parts_.sleep,
              .encode_file_name =
                  [](const std::string& path) {
                      return QFile::encodeName(QString::fromStdString(path)).toStdString();
                  },
              .main_window = parts_.main_window,
              .screen_width_pixels = parts_.screen_width ? parts_.screen_width()
                                     : screen()          ? screen()->geometry().width()
                                                         : 1024},
          *this, timers_) {
    setObjectName("frmDevSimulation");
    setProperty(kTagProperty, QString::number(kDevSimulationCaptionText));
    setWindowTitle("Device Simulator");
    // An accepted close deletes the window, so whoever keeps a pointer to it must notice that it
    // has gone.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(TwipsToPixelsRounded(kFormWidth), TwipsToPixelsRounded(kFormHeight));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    // The units, wires and switches are children of this one widget, so scrolling moves just
    // UnitsArea and leaves the scroll bars in place.
    UnitsArea = new QWidget(this);
    UnitsArea->setObjectName("picDeviceSimulation");
    UnitsArea->setProperty(kControlKindProperty, "PictureBox");
    PlaceTwips(UnitsArea, 0, 0, kAreaWidth, kAreaHeight);
    // The wiring comes first because later siblings are stacked on top: the units and switches
    // then cover the wires running behind them. Built the other way round, the red input wires
    // would be drawn across the switches.
    BuildWiring();
    BuildUnits();

    HorizontalScrollBar = new QScrollBar(Qt::Horizontal, this);
    HorizontalScrollBar->setObjectName("hsbDeviceSimulation");
    VerticalScrollBar = new QScrollBar(Qt::Vertical, this);
    VerticalScrollBar->setObjectName("vsbDeviceSimulation");
    for (QScrollBar* bar : {HorizontalScrollBar, VerticalScrollBar}) {
        bar->setRange(0, kScrollBarMax);
        bar->setPageStep(1);
        bar->hide();
        // Captured by value, so each bar's handler knows its own direction after the loop has
        // ended.
        const bool horizontal = bar == HorizontalScrollBar;
        connect(bar, &QScrollBar::valueChanged, this, [this, horizontal](int value) {
            IgnoreHandlerFailure([&] { simulator_.ScrollBarChanged(horizontal, value); });
        });
    }
    PlaceTwips(HorizontalScrollBar, 0, 7850, 12000, 255);
    PlaceTwips(VerticalScrollBar, 11750, 0, 255, 7850);

    // Sets the intervals only; neither timer runs until SetTimerRunning starts it.
    StartupTimer.setInterval(kStartupTimerInterval);
    CycleTimer.setInterval(kCycleTimerInterval);
    connect(&StartupTimer, &QTimer::timeout, this, [this] { StartupTimer_Timer(); });
    connect(&CycleTimer, &QTimer::timeout, this, [this] { CycleTimer_Timer(); });
    // Focus given to the window lands on the device picture, where key events are picked up.
    setFocusProxy(BaseUnitPicture);
}

DeviceSimulatorWindow::~DeviceSimulatorWindow() = default;

// Takes horizontal or vertical lines only: whatever has unequal y values is drawn upright at x1.
// The thickness is centred on the line, and 30 twips are added to the length to close the corners.
// From (200, 540) to (14707, 540) this gives a strip at 200, 525 of 14537 by 30.
QWidget* DeviceSimulatorWindow::Line(const QString& name, int x1, int y1, int x2, int y2,
                                     const QColor& colour) {
    // Lines two pixels wide along their twips.
    auto* line = new QWidget(UnitsArea);
    // The name is how HideExtensionModule and ShowBusLines find the line later; no pointer is
    // kept, so a name changed here must change there too.
    line->setObjectName(name);
    line->setProperty(kControlKindProperty, "Line");
    // A plain QWidget doesn't paint its palette's window colour unless this is set, and the line
    // would be invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    constexpr int kWidth = 30;  // two pixels
    if (y1 == y2)
        PlaceTwips(line, std::min(x1, x2), y1 - kWidth / 2, std::abs(x2 - x1) + kWidth, kWidth);
    else
        PlaceTwips(line, x1 - kWidth / 2, std::min(y1, y2), kWidth, std::abs(y2 - y1) + kWidth);
    return line;
}

// The y values tie each wire to its switch: the live input rail at 540 drops to the switch's top
// at 690, and the neutral one runs from its bottom, 690 + 315 = 1005, to 1140. The output rails do
// the same around 9570 and 9885.
void DeviceSimulatorWindow::BuildWiring() {
    // The input supply along the top and the output supply along the bottom, both ending at
    // their switches.
    const int supply_x = kSupplyLeft + kSupplySize / 2,
              output_supply_x = kOutputSupplyLeft + kSupplySize / 2;
    Line("lnSupplyLive", kWireStart, kInputLiveY, supply_x, kInputLiveY, kRed);
    Line("lnSupplyLiveDrop", supply_x, kInputLiveY, supply_x, kSupplyTop, kRed);
    Line("lnSupplyNeutral", kWireStart, kInputNeutralY, supply_x, kInputNeutralY, kBlack);
    Line("lnSupplyNeutralDrop", supply_x, kSupplyTop + kSupplySize, supply_x, kInputNeutralY,
         kBlack);
    Line("lnOutputLive", kWireStart, kOutputLiveY, output_supply_x, kOutputLiveY, kRed);
    Line("lnOutputLiveDrop", output_supply_x, kOutputLiveY, output_supply_x, kOutputSupplyTop,
         kRed);
    Line("lnOutputNeutral", kWireStart, kOutputNeutralY, output_supply_x, kOutputNeutralY, kBlack);
    Line("lnOutputNeutralDrop", output_supply_x, kOutputSupplyTop + kSupplySize, output_supply_x,
         kOutputNeutralY, kBlack);

    for (int u = 0; u < kSimulatorUnits; ++u) {
        const auto su = static_cast<size_t>(u);
        const int left = kUnitLeft[su], bottom = kUnitBottom[su];
        Line(UnitName("lnLive", u), left + kLiveDrop, kInputLiveY, left + kLiveDrop, kUnitTop,
             kRed);
        Line(UnitName("lnNeutral", u), left + kNeutralDrop, kInputNeutralY, left + kNeutralDrop,
             kUnitTop, kBlack);
        // Gives "lnC1Base" for the base unit but "lnC1_ExtA" for a module; ShowBusLines and
        // HideExtensionModule build the same names.
        const QString bus = u == 0 ? "Base" : QString("_") + kUnitNames[u];
        Line("lnC1" + bus, left + kC1Drop, kBusC1Y, left + kC1Drop, kUnitTop, kBlue);
        Line("lnC2" + bus, left + kC2Drop, kBusC2Y, left + kC2Drop, kUnitTop, kBlue);
        for (int i = 0; i < kUnitInputs; ++i) {
            const int x = InputLeft(u, i) + kSwitchWidth / 2;
            // One line from the rail to the unit; the switch, between 1950 and 2595, lies over its
            // middle.
            Line(UnitName("lnInput", u, i), x, kInputLiveY, x, kUnitTop, kRed);
        }
        for (int k = 0; k < kUnitOutputs; ++k) {
            const int x = LampCentre(u, k);
            // Each output has two red pieces: the even number joins the unit to the live rail, 330
            // twips left of the lamp, and the odd one joins the unit to the lamp. Output 1 of the
            // base unit gets numbers 2 at x = 1305 and 3 at x = 1635.
            Line(UnitName("lnLive1", u, 2 * k), x - 330, bottom, x - 330, kOutputLiveY, kRed);
            Line(UnitName("lnLive1", u, 2 * k + 1), x, bottom, x, kLampTop, kRed);
            Line(UnitName("lnNeutral1", u, k), x, kLampTop + kLampSize, x, kOutputNeutralY, kBlack);
        }
    }
    // The bus: piece 2u at unit u from its drop to its right edge, piece 2u+1 from there to the
    // next unit's drop.
    for (int wire = 0; wire < 2; ++wire) {
        const int y = wire == 0 ? kBusC1Y : kBusC2Y, drop = wire == 0 ? kC1Drop : kC2Drop;
        // Stops before the last unit, which has no neighbour to its right. For u = 1 on the first
        // wire, piece 2 runs from 3870 + 450 = 4320 to 7530 and piece 3 from there to 7680 + 450 =
        // 8130. Cutting the bus up this way lets ShowBusLines show it just as far as it is needed.
        for (int u = 0; u < 3; ++u) {
            const auto su = static_cast<size_t>(u);
            const int right = kUnitLeft[su] + kUnitWidth[su];
            const QString name = QString("lnC%1_").arg(wire + 1);
            Line(name + QString::number(2 * u), kUnitLeft[su] + drop, y, right, y, kBlue);
            Line(name + QString::number(2 * u + 1), right, y, kUnitLeft[su + 1] + drop, y, kBlue);
        }
    }
}

void DeviceSimulatorWindow::BuildUnits() {
    BaseUnitPicture = new DevicePicture(UnitsArea);
    PlaceTwips(BaseUnitPicture, kUnitLeft[0], kUnitTop, kBaseWidth, kBaseHeight);
    connect(BaseUnitPicture, &DevicePicture::keyDown, this, [this](QKeyEvent* e) { KeyDown(e); });
    connect(BaseUnitPicture, &DevicePicture::keyUp, this, [this](QKeyEvent* e) { KeyUp(e); });
    connect(BaseUnitPicture, &DevicePicture::mouseDown, this, [this](QPoint at) {
        simulator_.MouseDown(PictureTwips(at.x(), true), PictureTwips(at.y(), false));
    });
    connect(BaseUnitPicture, &DevicePicture::mouseUp, this, [this](QPoint at) {
        simulator_.MouseUp(PictureTwips(at.x(), true), PictureTwips(at.y(), false));
    });
    // The shapes are children of the picture, so their places count from its corner. They keep the
    // order of kKeyShapes, whose index ShowKeyShape takes.
    for (size_t k = 0; k < kKeyShapes.size(); ++k) {
        const KeyShape& key = kKeyShapes[k];
        // These numbers hold blue in the high byte and red in the low one, so 0x0080FF is orange,
        // and 0x0000FF further down is red.
        const QColor border = BgrColour(key.orange ? 0x0080FF : 0x808080);
        const QColor fill = BgrColour(key.orange ? 0x0080FF : 0xC0C0C0);
        auto* shape = new CircleShape(BaseUnitPicture, border, fill);
        shape->setObjectName(key.name);
        PlaceTwips(shape, key.left, key.top, kKeyShapeSize, kKeyShapeSize);
        KeyShapes[k] = shape;
    }

    for (int u = 0; u < kSimulatorUnits; ++u) {
        const auto su = static_cast<size_t>(u);
        // The base unit has no module picture and no LED widgets. The arrays for those start at
        // the first extension and are indexed by unit less one.
        if (u > 0) {
            QLabel* ext = ModulePictures[su - 1] =
                PictureLabel(UnitsArea, QString("picExt") + QChar('A' + u - 1));
            PlaceTwips(ext, kUnitLeft[su], kUnitTop, kExtWidth, kExtHeight);
            // The LEDs are children of the module's picture, so hiding the picture hides them with
            // it.
            const auto led = [&](const QString& name, int x, int y, uint32_t bgr) {
                auto* circle = new CircleShape(ext, BgrColour(bgr), BgrColour(bgr));
                circle->setObjectName(name);
                PlaceTwips(circle, x, y, kLedSize, kLedSize);
                return circle;
            };
            led(QString("PowerLED_%1").arg(kLedNames[u - 1]), 390, 1320, 0x00FF00);
            for (int i = 0; i < kUnitInputs; ++i) {
                CircleShape* circle = led(QString("InputLED_%1_%2").arg(kLedNames[u - 1]).arg(i),
                                          390 + 240 * i, 1800, 0x00FF00);
                circle->hide();
                InputLED[su - 1][static_cast<size_t>(i)] = circle;
            }
            // On the first module the last two LEDs sit 15 and 30 twips further left than on the
            // others.
            const std::array<int, kUnitOutputs> output_x =
                u == 1 ? std::array<int, 4>{390, 630, 855, 1080}
                       : std::array<int, 4>{390, 630, 870, 1110};
            for (int k = 0; k < kUnitOutputs; ++k) {
                CircleShape* circle = led(QString("OutputLED_%1_%2").arg(kLedNames[u - 1]).arg(k),
                                          output_x[static_cast<size_t>(k)], 2580, 0x0000FF);
                circle->hide();
                OutputLED[su - 1][static_cast<size_t>(k)] = circle;
            }
        }
        for (int i = 0; i < kUnitInputs; ++i) {
            auto* check = new PictureCheck(UnitsArea);
            check->setObjectName(UnitName("chkInputBase", "chkInput", u, i));
            PlaceTwips(check, InputLeft(u, i), kSwitchTop, kSwitchWidth, kSwitchHeight);
            // clicked comes from the user's action and not from setChecked, so code that sets the
            // tick doesn't call the simulator back.
            connect(check, &QAbstractButton::clicked, this,
                    [this, u, i](bool ticked) { simulator_.InputSwitchClicked(u, i, ticked); });
            InputSwitches[su][static_cast<size_t>(i)] = check;
        }
        // Each bar takes the exact place of a switch, from input 6 on, and is created after it so
        // that it lies on top. While the bars are visible, those switches are covered;
        // ShowModelPictures decides which of the two is seen.
        for (int j = 0; j < kUnitVoltageBars; ++j) {
            auto* bar = new VoltageBar(UnitsArea);
            bar->setObjectName(UnitName("scrVolt", u, j));
            bar->setRange(0, kVoltageBarMax);
            bar->setSingleStep(kVoltageBarSmallChange);
            bar->setPageStep(kVoltageBarLargeChange);
            // Set before the signal is connected, so building the window doesn't report a voltage
            // change.
            bar->setValue(kVoltageBarMax);
            // While the slider is dragged, the value is reported on release rather than at every
            // step.
            bar->setTracking(false);
            bar->hide();
            PlaceTwips(bar, InputLeft(u, 6 + j), kSwitchTop, kSwitchWidth, kSwitchHeight);
            connect(bar, &QScrollBar::valueChanged, this,
                    [this, u, j](int value) { simulator_.VoltageBarChanged(u, j, value); });
            VoltageBars[su][static_cast<size_t>(j)] = bar;

            auto* label = new QLabel("0000", UnitsArea);
            label->setObjectName(UnitName("lblVolt", u, j));
            label->setFrameShape(QFrame::Box);
            label->setAutoFillBackground(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, Qt::white);
            palette.setColor(QPalette::WindowText, Qt::black);
            label->setPalette(palette);
            label->setAlignment(Qt::AlignCenter);
            label->hide();
            // The two labels are 405 wide but only 300 apart, so they'd overlap side by side;
            // kVoltLabelTop puts the second one above the bar and the first below it.
            PlaceTwips(label, kVoltLabelLeft[su][static_cast<size_t>(j)],
                       kVoltLabelTop[static_cast<size_t>(j)], 405, 225);
            VoltageLabels[su][static_cast<size_t>(j)] = label;
        }
        for (int k = 0; k < kUnitOutputs; ++k) {
            QLabel* lamp = PictureLabel(UnitsArea, UnitName("picBaseOuput", "picOutputs", u, k));
            PlaceTwips(lamp, kFirstOutputLeft[su] + kLampPitch * k, kLampTop, kLampSize, kLampSize);
            // Has to follow PlaceTwips, since the lamp is drawn at the label's current size.
            SetLabelPicture(lamp, "Q_OFF");
            OutputLamps[su][static_cast<size_t>(k)] = lamp;
        }
    }

    SupplyCheck = new PictureCheck(UnitsArea);
    SupplyCheck->setObjectName("chkSupply");
    PlaceTwips(SupplyCheck, kSupplyLeft, kSupplyTop, kSupplySize, kSupplySize);
    SupplyCheck->setChecked(true);
    connect(SupplyCheck, &QAbstractButton::clicked, this,
            [this] { IgnoreHandlerFailure([&] { simulator_.SupplyClicked(); }); });
    OutputSupplyCheck = new PictureCheck(UnitsArea);
    OutputSupplyCheck->setObjectName("Check1");
    PlaceTwips(OutputSupplyCheck, kOutputSupplyLeft, kOutputSupplyTop, kSupplySize, kSupplySize);
    OutputSupplyCheck->setChecked(true);
}

// Gives true only if Open ran through and said so; otherwise opened keeps its false and the caller
// must delete the window instead of showing it.
bool DeviceSimulatorWindow::Load() {
    bool opened = false;
    IgnoreHandlerFailure([&] { opened = simulator_.Open(); });
    return opened;
}

void DeviceSimulatorWindow::StartupTimer_Timer() {
    IgnoreHandlerFailure([&] { simulator_.StartupTick(); });
}

void DeviceSimulatorWindow::CycleTimer_Timer() {
    IgnoreHandlerFailure([&] { simulator_.Cycle(); });
    // Drawing done directly into the picture's image is unknown to Qt, so the widget must be asked
    // to repaint for it to appear.
    BaseUnitPicture->update();
}

void DeviceSimulatorWindow::closeEvent(QCloseEvent* event) {
    // The closing is never refused.
    if (!closed_) {
        // Set before the call, so a second close event, even one arriving while Close is running,
        // doesn't close the simulator twice.
        closed_ = true;
        IgnoreHandlerFailure([&] { simulator_.Close(); });
    }
    // Together with WA_DeleteOnClose, accepting the event leads to the window's deletion.
    event->accept();
}

void DeviceSimulatorWindow::SetWindowIcon() { setWindowIcon(ProgramIcon()); }

void DeviceSimulatorWindow::LocalizeWindow() {
    LocalizeForm(this, parts_.texts.LanguageOffset());
    setProperty(kHelpContextIdProperty, kDevSimulationHelpContext);
}

// After this the widgets no longer have 15 twips to a pixel; PictureTwips takes the same metrics
// to undo the scaling for mouse positions.
void DeviceSimulatorWindow::ScaleWindowToDpi() { ScaleFormToDpi(this, parts_.metrics); }

void DeviceSimulatorWindow::ShowScrollBars(bool shown) {
    HorizontalScrollBar->setVisible(shown);
    VerticalScrollBar->setVisible(shown);
    // Keeps the bars above the drawing area, which slides beneath them.
    HorizontalScrollBar->raise();
    VerticalScrollBar->raise();
}

void DeviceSimulatorWindow::ShowModelPictures(const ModelPictures& pictures) {
    // The receiver reads up to a terminating zero, so the names must be zero-terminated.
    BaseUnitPicture->SetPicture(pictures.base.data());
    for (QLabel* ext : ModulePictures) SetLabelPicture(ext, pictures.extension.data());
    for (size_t u = 0; u < kSimulatorUnits; ++u) {
        // Goes through all units, present or not. Called after HideExtensionModule, it would bring
        // back the bars and labels of a hidden module whenever voltage_bars is set.
        for (QScrollBar* bar : VoltageBars[u]) bar->setVisible(pictures.voltage_bars);
        for (QLabel* label : VoltageLabels[u]) label->setVisible(pictures.voltage_bars);
    }
}

// Hides a module with everything attached to it. The base unit and numbers out of range are
// ignored. The bus pieces between units aren't touched here; they belong to ShowBusLines.
void DeviceSimulatorWindow::HideExtensionModule(int unit) {
    if (unit < 1 || unit >= kSimulatorUnits) return;
    const auto su = static_cast<size_t>(unit);
    ModulePictures[su - 1]->hide();
    const QString bus = QString("_") + kUnitNames[unit];
    for (const QString& name :
         {UnitName("lnLive", unit), UnitName("lnNeutral", unit), "lnC1" + bus, "lnC2" + bus})
        if (QWidget* line = UnitsArea->findChild<QWidget*>(name)) line->hide();
    // One loop serves three kinds of line with different counts; a number without a line finds
    // nothing and is skipped.
    for (const char* prefix : {"lnInput", "lnLive1", "lnNeutral1"})
        for (int i = 0; i < kUnitInputs; ++i)
            if (QWidget* line = UnitsArea->findChild<QWidget*>(UnitName(prefix, unit, i)))
                line->hide();
    for (PictureCheck* check : InputSwitches[su]) check->hide();
    for (QLabel* lamp : OutputLamps[su]) lamp->hide();
    for (QScrollBar* bar : VoltageBars[su]) bar->hide();
    for (QLabel* label : VoltageLabels[su]) label->hide();
}

void DeviceSimulatorWindow::ShowBusLines(const BusLines& lines) {
    for (int u = 0; u < kSimulatorUnits; ++u) {
        const QString bus = u == 0 ? "Base" : QString("_") + kUnitNames[u];
        for (const char* wire : {"lnC1", "lnC2"})
            if (QWidget* drop = UnitsArea->findChild<QWidget*>(wire + bus))
                drop->setVisible(lines.drops[static_cast<size_t>(u)]);
    }
    // Both wires of the bus follow the same flag: pieces[3] governs "lnC1_3" and "lnC2_3", the
    // stretch from ExtA's right edge to ExtB's drop.
    for (size_t piece = 0; piece < lines.pieces.size(); ++piece)
        for (const char* wire : {"lnC1_", "lnC2_"})
            if (QWidget* line = UnitsArea->findChild<QWidget*>(wire + QString::number(piece)))
                line->setVisible(lines.pieces[piece]);
}

// Changes the picture and not the button's checked state. An index out of range throws from at().
void DeviceSimulatorWindow::ShowInputSwitch(int unit, int input, bool on) {
    PictureCheck* check =
        InputSwitches.at(static_cast<size_t>(unit)).at(static_cast<size_t>(input));
    check->SetPicture(on ? "I_ON" : "I_OFF");
}

void DeviceSimulatorWindow::ShowInputLed(int unit, int input, bool lit) {
    // The base unit has no LED widgets, so a call for it does nothing.
    if (unit < 1) return;
    InputLED.at(static_cast<size_t>(unit - 1)).at(static_cast<size_t>(input))->setVisible(lit);
}

void DeviceSimulatorWindow::ShowOutputLamp(int unit, int output, bool lit) {
    SetLabelPicture(OutputLamps.at(static_cast<size_t>(unit)).at(static_cast<size_t>(output)),
                    lit ? "Q_ON" : "Q_OFF");
}

void DeviceSimulatorWindow::ShowOutputLed(int unit, int output, bool lit) {
    if (unit < 1) return;
    OutputLED.at(static_cast<size_t>(unit - 1)).at(static_cast<size_t>(output))->setVisible(lit);
}

void DeviceSimulatorWindow::ShowVoltageLabel(int unit, int bar, const std::string& text) {
    VoltageLabels.at(static_cast<size_t>(unit))
        .at(static_cast<size_t>(bar))
        ->setText(QString::fromStdString(text));
}

void DeviceSimulatorWindow::ShowSupplyPicture(const char* picture) {
    SupplyCheck->SetPicture(picture);
    // The output side shows AC whatever the model's own supply is.
    OutputSupplyCheck->SetPicture("AC_ON");
}

void DeviceSimulatorWindow::ShowKeyShape(size_t shape, bool shown) {
    KeyShapes.at(shape)->setVisible(shown);
}

// Moves one axis and keeps the other, so the two scroll bars work independently.
void DeviceSimulatorWindow::MoveDrawingArea(bool horizontal, int edge_twips) {
    const int edge = TwipsToPixelsRounded(edge_twips);
    if (horizontal)
        UnitsArea->move(edge, UnitsArea->y());
    else
        UnitsArea->move(UnitsArea->x(), edge);
}

void DeviceSimulatorWindow::FocusDevicePicture() { BaseUnitPicture->setFocus(); }

// Brings back the bare unit, wiping whatever was drawn on its display.
void DeviceSimulatorWindow::RepaintDevicePicture() { BaseUnitPicture->RepaintFromPicture(); }

// Refers to the image that paintEvent shows, so what is drawn there appears at the next repaint.
KavroSurface DeviceSimulatorWindow::DeviceSurface() { return SurfaceOf(BaseUnitPicture->Image()); }

// Hides the window without deleting it, and marks it closed so that a later close event skips
// simulator_.Close.
void DeviceSimulatorWindow::CloseWithoutClosing() {
    closed_ = true;
    hide();
}

void DeviceSimulatorWindow::SetTimerRunning(SimulatorTimer timer, bool running) {
    QTimer& shown = timer == SimulatorTimer::Startup ? StartupTimer : CycleTimer;
    if (running)
        shown.start();
    else
        shown.stop();
}

void DeviceSimulatorWindow::KeyDown(QKeyEvent* event) {
    // A key held down sends its code again with every repeat.
    simulator_.PcKeyDown(PcKeyCode(event->key()));
}

void DeviceSimulatorWindow::KeyUp(QKeyEvent* event) {
    // The window system's repeats come as release and press pairs: only the last release counts.
    if (event->isAutoRepeat()) return;
    // A key outside the table is passed on as -1, on release as on press.
    simulator_.PcKeyUp(PcKeyCode(event->key()));
}

// Turns a mouse position into the twips of the unscaled layout, the units kKeyShapes is given in.
// Pixel 100 is 1500 twips; with a divisor of 1.25 it becomes 1200. A divisor of zero or less
// counts as 1, and fractions are cut off.
int DeviceSimulatorWindow::PictureTwips(int pixels, bool horizontal) const {
    const float ratio = horizontal ? parts_.metrics.dpi_divisor_x : parts_.metrics.dpi_divisor_y;
    const double scale = ratio > 0 ? ratio : 1.0;
    return static_cast<int>(PixelsToTwips(pixels) / scale);
}

DevSimulationOpener::~DevSimulationOpener() { delete window_.data(); }

// Keeps to one window: a second call brings the existing one forward. This relies on window_
// reading as null once the window has deleted itself on closing.
void DevSimulationOpener::Show() {
    if (window_) {
        window_->raise();
        window_->activateWindow();
        return;
    }
    auto* window = new DeviceSimulatorWindow(parts_);
    if (!window->Load()) {
        // The window was never shown, so no close event would delete it; window_ isn't set yet and
        // stays null, so the next call tries again.
        delete window;
        return;
    }
    window_ = window;
    window->showMaximized();
    window->BaseUnitPicture->setFocus();
}

void DevSimulationOpener::Close() {
    // Goes through closeEvent, so the simulator is closed before the window is deleted.
    if (window_) window_->close();
}

}  // namespace plinkqv
