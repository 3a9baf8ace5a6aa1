/*
 * Builds a fixed-size tool window of input boxes, analog bars and output lamps, one row per unit,
 * and links it both ways to an IoPanel. A user's click or finished drag goes to the panel through
 * a setter, and ShowChanges then comes back through the Show methods to update the controls. Those
 * methods write to the controls without echoing the change as user input. The constructor builds
 * the controls first, since localising, scaling, showing and fitting all work on them. Activation
 * places the window once and applies the row rules each time.
 */
#include "simulation/ui/io_panel_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/desktop_services.h"

namespace plinkqv {
namespace {

constexpr int kDesignWidth = 11565;
constexpr int kDesignHeight = 1860;
// In twips, like the other sizes here. Four rows at this pitch start at 60, 450, 840 and 1230, and
// the last ends at 1605, inside the container's 1695.
constexpr int kRowPitch = 390;
constexpr int kColumnPitch = 600;
constexpr char kInputLetters[kPanelUnits + 1] = "IJKL";
constexpr char kOutputLetters[kPanelUnits + 1] = "QUVW";

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

LampShape::LampShape(QWidget* parent) : QWidget(parent) {
    setProperty(kControlKindProperty, "Shape");
}

void LampShape::SetFillColor(const QColor& colour) {
    if (fill_ == colour) return;
    fill_ = colour;
    update();
}

void LampShape::paintEvent(QPaintEvent*) {
    // A circle as wide as the shorter side, in the middle of the shape's box.
    const qreal diameter = std::min(width(), height()) - 1;
    // The unit taken off the diameter leaves room for the outline. In a 17 by 9 box the diameter
    // is 8 and the circle starts at 4.5, 0.5.
    const QRectF circle((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(fill_);
    painter.drawEllipse(circle);
}

IoPanelWindow::IoPanelWindow(IoPanelWindowParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)) {
    setObjectName("I_O_form");
    setProperty(kTagProperty, "4131");
    setWindowTitle("Simulate IO");
    // A fixed tool window without control box: not in the task bar, above the main window.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(TwipsToPixelsRounded(kDesignWidth), TwipsToPixelsRounded(kDesignHeight));

    RowsPicture = new QWidget(this);
    RowsPicture->setObjectName("Picture2");
    PlaceTwips(RowsPicture, 0, 0, 11472, 1695);
    for (int u = 0; u < kPanelUnits; ++u) {
        auto* row = new QFrame(RowsPicture);
        row->setObjectName(QString("Picture1_%1").arg(u));
        row->setProperty(kControlKindProperty, "PictureBox");
        row->setFrameShape(QFrame::Panel);
        row->setFrameShadow(QFrame::Sunken);
        PlaceTwips(row, 60, 60 + kRowPitch * u, 11292, 375);
        RowPictures[static_cast<size_t>(u)] = row;

        for (int k = 0; k < 8; ++k) {
            // Flat index over all rows: the sixth box of unit 1 is 8 * 1 + 5 = 13, named Check1_13
            // and captioned J6. Bars and lamps are numbered likewise, with two and four to a row.
            const int i = 8 * u + k;
            auto* box = new QCheckBox(QString("%1%2").arg(kInputLetters[u]).arg(k + 1), row);
            box->setObjectName(QString("Check1_%1").arg(i));
            PlaceTwips(box, 120 + kColumnPitch * k, 30, 615, 255);
            // The clicked signal is not emitted by setChecked, so a state set through
            // ShowInputCheck does not loop back into the panel.
            connect(box, &QCheckBox::clicked, this,
                    [this, i](bool ticked) { InputChecks_Click(i, ticked); });
            InputChecks[static_cast<size_t>(i)] = box;
        }
        for (int j = 0; j < 2; ++j) {
            const int i = 2 * u + j;
            auto* bar = new QScrollBar(Qt::Horizontal, row);
            bar->setObjectName(QString("HScroll1_%1").arg(i));
            // The range is set before the connect below, so a value that the range moves does not
            // reach the panel as a drag.
            bar->setRange(kAnalogBarMin, kAnalogBarMax);
            bar->setPageStep(kAnalogBarLargeChange);
            bar->setSingleStep(1);
            // A drag changes the value when the thumb is let go.
            bar->setTracking(false);
            PlaceTwips(bar, j == 0 ? 5040 : 6900, 30, 915, 255);
            connect(bar, &QScrollBar::valueChanged, this,
                    [this, i](int value) { AnalogScrollBars_Change(i, value); });
            AnalogScrollBars[static_cast<size_t>(i)] = bar;
            AnalogValueLabels[static_cast<size_t>(i)] =
                MakeLabel(row, QString("Label1_%1").arg(i), "");
            PlaceTwips(AnalogValueLabels[static_cast<size_t>(i)], j == 0 ? 6000 : 7860, 30, 855,
                       375);
        }
        for (int k = 0; k < 4; ++k) {
            const int n = 4 * u + k;
            auto* lamp = new LampShape(row);
            lamp->setObjectName(QString("Shape1_%1").arg(n));
            PlaceTwips(lamp, 8760 + kColumnPitch * k, 90, 255, 135);
            OutputLampShapes[static_cast<size_t>(n)] = lamp;
            QLabel* caption = MakeLabel(row, QString("Label2_%1").arg(n),
                                        QString("%1%2").arg(kOutputLetters[u]).arg(k + 1));
            PlaceTwips(caption, 9000 + kColumnPitch * k, 30, 315, 255);
            OutputLampLabels[static_cast<size_t>(n)] = caption;
        }
    }

    // The load.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, parts_.texts.LanguageOffset());
    setProperty(kHelpContextIdProperty, kIoPanelHelpContext);
    // The panel must be loaded before ShowAll shows it. The texts are fitted last, when the
    // controls have been scaled and the value labels can have their first texts.
    parts_.panel.Load(parts_.program, parts_.session.simulation_with_device);
    ScaleFormToScreen(this, parts_.metrics);
    ScaleFormToDpi(this, parts_.metrics);
    parts_.panel.ShowAll(*this);
    FitTextsToControls(this);
}

IoPanelWindow::~IoPanelWindow() = default;

void IoPanelWindow::ShowInputCheck(int index, bool ticked) {
    InputChecks.at(static_cast<size_t>(index))->setChecked(ticked);
}

// Without the blocker, setValue would emit valueChanged and run AnalogScrollBars_Change, which
// calls SetAnalogScroll and ShowChanges while the panel is still showing its state.
void IoPanelWindow::ShowAnalogScroll(int index, int value) {
    QScrollBar* bar = AnalogScrollBars.at(static_cast<size_t>(index));
    const QSignalBlocker blocker(bar);  // the panel set it: nothing to hand back
    bar->setValue(value);
}

void IoPanelWindow::ShowValueLabel(int index, std::string_view text) {
    SetFittedText(AnalogValueLabels.at(static_cast<size_t>(index)),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void IoPanelWindow::ShowLampColor(int lamp, uint32_t rgb) {
    // fromRgb ignores the top byte, so 0xff0000 gives an opaque red.
    OutputLampShapes.at(static_cast<size_t>(lamp))->SetFillColor(QColor::fromRgb(rgb));
}

void IoPanelWindow::ShowRowEnabled(int unit, bool enabled) {
    RowPictures.at(static_cast<size_t>(unit))->setEnabled(enabled);
}

void IoPanelWindow::ShowRowVisible(int unit, bool visible) {
    RowPictures.at(static_cast<size_t>(unit))->setVisible(visible);
}

void IoPanelWindow::ShowAnalogControls(bool visible) {
    for (QScrollBar* bar : AnalogScrollBars) bar->setVisible(visible);
    for (QLabel* label : AnalogValueLabels) label->setVisible(visible);
}

void IoPanelWindow::InputChecks_Click(int index, bool ticked) {
    parts_.panel.SetInputCheck(index, ticked);
    parts_.panel.ShowChanges(*this);
}

void IoPanelWindow::AnalogScrollBars_Change(int index, int value) {
    parts_.panel.SetAnalogScroll(index, value);
    parts_.panel.ShowChanges(*this);
}

void IoPanelWindow::Form_Activate() {
    if (!activated_) {
        // Set before the move, so an activation arriving meanwhile does not place the window
        // again. Later activations leave it where the user has put it.
        activated_ = true;
        const DesignRatio ratio = DesignRatioOf(parts_.metrics);
        // The frame's pixel height is turned back into design twips to match the main window's
        // measures, and the place found is turned into pixels by the same ratios.
        const IoPanelPlace place = FirstActivationPlace(
            parts_.main_height(), PixelsToDesignTwips(frameGeometry().height(), ratio.y),
            parts_.status_bar_offset());
        move(DesignTwipsToPixelsTruncated(place.left, ratio.x),
             DesignTwipsToPixelsTruncated(place.top, ratio.y));
        KeepOnScreen(this);
    }
    parts_.panel.ApplyRowRules(parts_.program, parts_.session.simulation_with_device);
    parts_.panel.ShowChanges(*this);
}

void IoPanelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the window activates it, whether or not the window manager gives it the focus.
    if (!activated_) Form_Activate();
}

void IoPanelWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange also comes when the window loses activation, hence the second test. Once
    // showEvent has done the first activation, this one only reapplies the rules.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

// An ignored close event leaves the window open, so Alt+F4 does not close it either. Deleting the
// window sends no close event and is not held up by this.
void IoPanelWindow::closeEvent(QCloseEvent* event) {
    // Only the end of the session unloads the panel.
    event->ignore();
}

bool IoPanelWindow::HandleKey(const QKeyEvent& key) {
    // Only Shift is tested among the modifiers, so Ctrl+Shift+F5 stops the session as well; F5
    // alone goes on to the base class.
    if (key.key() != Qt::Key_F5 || !key.modifiers().testFlag(Qt::ShiftModifier)) return false;
    parts_.stop();
    return true;
}

void IoPanelWindow::keyPressEvent(QKeyEvent* event) {
    // The boxes and bars leave F5 alone, so the window sees it whichever control has the focus.
    if (!HandleKey(*event)) QWidget::keyPressEvent(event);
}

}  // namespace plinkqv
