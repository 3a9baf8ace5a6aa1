/*
 * Builds the window's controls in code at twips positions and keeps them in step with a
 * DeviceScreen model. Key presses, releases and the Z-key timeout go to the model first, and Sync
 * then copies the result to the controls. Sync compares the model with a stored copy of what is
 * shown, so calling it often is cheap. The constructor's order matters: the controls must all
 * exist before the form is localised and scaled, and scaling must come before the first width is
 * set. Later width changes go through SetWidthTwips, which reapplies that scale.
 */
#include "simulation/ui/device_screen_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "blocks/ui/block_dialog_window.h"
#include "blocks/ui/text_cell_grid.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"

namespace plinkqv {
namespace {

constexpr uint32_t kGridColour = 0x008000;  // CellsPicture, &HBBGGRR
constexpr int kLoadWidth = 6060;
// setFixedSize takes the size without the window frame, so the caption's share is taken off here.
constexpr int kLoadHeight = 2600 - 325;  // without the caption
constexpr int kPlaceRightGap = 460;
constexpr int kPlaceTop = 2000;
constexpr int kKeySize = 345;
constexpr int kZKeyPictureSize = 240;
constexpr const char* kPictureKeyProperty = "pictureKey";
// These captions are also the button's state: the click handler compares the text with kShowKeys
// to learn whether the keys are hidden, so the text must not be changed elsewhere.
constexpr const char* kHideKeys = "<<";
constexpr const char* kShowKeys = ">>";

// Positions are in twips relative to the key panel, and an entry's place in the table is the key
// index handed to the model, so reordering entries changes which key is pressed.
struct KeyPlace {
    const char* caption;
    int left;
    int top;
    // A key with false here is built disabled, and Qt sends no pressed signal for it.
    bool enabled;
};
// ZKeyButton 0..7 inside KeyPanel: the Z-keys in a cross, the others at its corners.
constexpr std::array<KeyPlace, kDeviceKeyCount> kKeyPlaces = {{
    {"Z1", 300, 780, true},
    {"Z2", 915, 1380, true},
    {"Z3", 1530, 780, true},
    {"Z4", 915, 180, true},
    {"DEL", 300, 180, false},
    {"ALT", 1530, 180, true},
    {"ESC", 300, 1380, false},
    {"OK", 1530, 1380, false},
}};
// ZKeyPictures 0..3 inside ZKeyOverlayFrame: Z1 left, Z2 bottom, Z3 right, Z4 top of a cross.
constexpr std::array<std::array<int, 2>, kZKeyCount> kPicturePlaces = {{
    {1140, 262},
    {1400, 510},
    {1660, 262},
    {1400, 15},
}};

// A Z-key's picture: a rounded key with its name, darker while pressed.
QPixmap ZKeyPicture(int key, bool pressed) {
    const int size = TwipsToPixelsRounded(kZKeyPictureSize);
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(pressed ? QColor(96, 96, 96) : QColor(208, 208, 208));
    // The half-pixel offset centres the one-pixel outline on whole pixels, and the size less one
    // keeps the right and bottom edges inside the picture.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 3, 3);
    QFont small = painter.font();
    // The lower bound keeps the name legible, and the pixel size positive, when the picture is
    // very small; a 16-pixel key gets an 8-pixel font.
    small.setPixelSize(std::max(6, size / 2));
    painter.setFont(small);
    painter.setPen(pressed ? Qt::white : Qt::black);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString("Z%1").arg(key + 1));
    return picture;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Without this QLabel would guess the format and could render text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

QtRestartableTimer::QtRestartableTimer(int interval_ms, std::function<void()> tick) {
    timer_.setInterval(interval_ms);
    // Each Start gives a single tick, and starting a running QTimer begins its interval again.
    timer_.setSingleShot(true);
    // The connection has no receiver object and lasts as long as timer_, so whatever the tick
    // captures must outlive it.
    QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
}

DeviceScreenForm::DeviceScreenForm(DeviceScreenFormParts parts, QWidget* parent)
    : QWidget(parent),
      parts_(std::move(parts)),
      zkey_timer_(kDeviceScreenTimerMs,
                  [this] {
                      // The Sync after it takes the overlay away at once. The other timer only
                      // tells the model, and a change it makes shows at the next Sync. Both
                      // callbacks use screen_, which is built after the timers because it is given
                      // references to them; they can do so because they run only once the timers
                      // fire.
                      screen_.EndZKeyMode();
                      Sync();
                  }),
      return_timer_(kDeviceScreenTimerMs, [this] { screen_.ReturnToPriorityMessage(); }),
      screen_({.program = parts_.program,
               .network = parts_.network,
               .state = parts_.state,
               .session = parts_.session,
               .clock = parts_.clock,
               .messages = parts_.messages,
               .texts = parts_.texts,
               .zkey_timer = zkey_timer_,
               .return_timer = return_timer_,
               .menu_item_checked = parts_.menu_item_checked,
               .weekday_cells = parts_.weekday_cells}) {
    setObjectName("run_text_form");
    setProperty(kTagProperty, "325");
    setWindowTitle("Device Screen");
    // A fixed tool window without control box: not in the task bar, above the main window.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    // The cells, centred beside the key panel, the message line and the hide-keys button below.
    CellsPicture = new QWidget(this);
    CellsPicture->setObjectName("Picture1");
    CellsPicture->setProperty(kControlKindProperty, "PictureBox");
    CellsPicture->setAutoFillBackground(true);
    SetBackColour(CellsPicture, BgrColour(kGridColour));
    CellsPicture->setEnabled(false);  // the cells are not clickable
    PlaceTwips(CellsPicture, 60, 300, 3120, 945);
    for (int cell = 0; cell < kScreenCells; ++cell) {
        auto* label = new QLabel(CellsPicture);
        StyleTextCell(label, cell);
        CellLabels[static_cast<size_t>(cell)] = label;
    }
    // Created after the cell labels because later siblings stack on top in Qt; created earlier, it
    // would lie under them.
    ZKeyOverlayFrame = new QFrame(CellsPicture);
    ZKeyOverlayFrame->setObjectName("frameZKeysPics");
    ZKeyOverlayFrame->setAutoFillBackground(true);
    SetBackColour(ZKeyOverlayFrame, BgrColour(kScreenCellBgr));
    PlaceTwips(ZKeyOverlayFrame, 50, 50, 2925, 765);
    for (int k = 0; k < kZKeyCount; ++k) {
        QLabel* label = MakeLabel(ZKeyOverlayFrame, QString("lblZKeysPic_%1").arg(k),
                                  QString("Z%1").arg(k + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        SetBackColour(label, BgrColour(kScreenCellBgr));
        // The four rows just fit the frame: the last starts at 15 + 187 * 3 = 576 and ends at 756
        // of 765 twips.
        PlaceTwips(label, 60, 15 + 187 * k, 360, 180);
        ZKeyLabels[static_cast<size_t>(k)] = label;
        auto* picture = new QLabel(ZKeyOverlayFrame);
        picture->setObjectName(QString("picZKeys_%1").arg(k));
        picture->setProperty(kControlKindProperty, "PictureBox");
        const auto& place = kPicturePlaces[static_cast<size_t>(k)];
        PlaceTwips(picture, place[0], place[1], kZKeyPictureSize, kZKeyPictureSize);
        ZKeyPictures[static_cast<size_t>(k)] = picture;
        // This also stores the picture's key, so a Sync with the key still released does not draw
        // it again.
        ShowZKeyPicture(k, false);
    }
    // Child widgets appear with their parent unless hidden explicitly, so without this the overlay
    // would cover the cells when the window is first shown.
    ZKeyOverlayFrame->hide();

    MessageLabel = MakeLabel(this, "lblMessageNum", "");
    QFont bold = MessageLabel->font();
    bold.setBold(true);
    MessageLabel->setFont(bold);
    PlaceTwips(MessageLabel, 60, 1320, 3120, 255);
    HideKeyWndButton = new QPushButton(kHideKeys, this);
    HideKeyWndButton->setObjectName("HideKeyWndButton");
    // Neither this button nor the key buttons take the focus, so key strokes keep reaching the
    // form's own handler and Space cannot press a button.
    HideKeyWndButton->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(HideKeyWndButton, 2640, 1680, 495, 375);
    connect(HideKeyWndButton, &QPushButton::clicked, this,
            &DeviceScreenForm::HideKeyWndButton_Click);
    DisplayEdgeLine = new QFrame(this);
    DisplayEdgeLine->setObjectName("Line6");
    DisplayEdgeLine->setFrameShape(QFrame::VLine);
    DisplayEdgeLine->setFrameShadow(QFrame::Plain);
    PlaceTwips(DisplayEdgeLine, kDeviceScreenDisplayEdge, 0, 15, kLoadHeight);

    KeyPanel = new QFrame(this);
    KeyPanel->setObjectName("frameKeys");
    PlaceTwips(KeyPanel, 3300, 0, 2175, 2145);
    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    for (int i = 0; i < kDeviceKeyCount; ++i) {
        const KeyPlace& place = kKeyPlaces[static_cast<size_t>(i)];
        auto* button = new QPushButton(KeyPanel);
        button->setObjectName(QString("ZKeyButton_%1").arg(i));
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(place.enabled);
        PlaceTwips(button, place.left, place.top, kKeySize, kKeySize);
        const auto index = static_cast<int16_t>(i);
        // Pressed and released are handled separately, not as one click, so the model sees how
        // long a key is held.
        connect(button, &QPushButton::pressed, this, [this, index] {
            screen_.PressZKey(index, 1, 0, 0, 0);
            Sync();
        });
        connect(button, &QPushButton::released, this, [this, index] {
            screen_.ReleaseZKey(index, 1, 0, 0, 0);
            Sync();
        });
        ZKeyButton[static_cast<size_t>(i)] = button;
        QLabel* label = MakeLabel(KeyPanel, QString("lblKeys_%1").arg(i), place.caption);
        label->setPalette(grey);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The label reaches 60 twips past the button on both sides and so stays centred under it:
        // Z1's button spans 300 to 645, its label 240 to 705.
        PlaceTwips(label, place.left - 60, place.top + kKeySize + 15, kKeySize + 120, 210);
        KeyLabels[static_cast<size_t>(i)] = label;
    }

    // The load.
    setWindowIcon(ProgramIcon());
    // These steps work on the controls that exist by now, so a control added to the form has to be
    // created above this point.
    LocalizeForm(this, parts_.texts.LanguageOffset());
    ScaleFormToScreen(this, parts_.metrics);
    ScaleFormToDpi(this, parts_.metrics);
    screen_.Reset();
    // Only the width at load, used for the placement below; the session's layout step sets the
    // final one. It must follow the scaling, since it reads the scaled edge line.
    SetWidthTwips(kLoadWidth);
    // With a main window 15000 twips wide the left edge is 15000 - 6060 - 460 = 8480; without a
    // width source it is 0.
    const int left = parts_.main_width ? parts_.main_width() - kLoadWidth - kPlaceRightGap : 0;
    const DesignRatio ratio = DesignRatioOf(parts_.metrics);
    move(DesignTwipsToPixelsTruncated(left, ratio.x),
         DesignTwipsToPixelsTruncated(kPlaceTop, ratio.y));
    Sync();
    // Comes last, when the texts are in place and the controls have their final scale.
    FitTextsToControls(this);
}

DeviceScreenForm::~DeviceScreenForm() = default;

void DeviceScreenForm::Sync() {
    const auto& cells = screen_.Cells();
    for (size_t i = 0; i < cells.size(); ++i) {
        // Until the first pass is done every cell is written, even one equal to the default in
        // shown_, because its label has not yet been given that content.
        if (cells_shown_ && shown_[i] == cells[i]) continue;
        shown_[i] = cells[i];
        SetTextIfChanged(CellLabels[i], CellText(cells[i].character));
        SetBackColour(CellLabels[i], BgrColour(cells[i].background));
        ++cells_written_;
    }
    cells_shown_ = true;
    const std::string_view line = screen_.MessageLine();
    // The length is passed along because a string_view need not end in a null character.
    SetTextIfChanged(MessageLabel,
                     QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    const ZKeyOverlay& overlay = screen_.Overlay();
    SetVisibleIfChanged(ZKeyOverlayFrame, overlay.shown);
    for (int k = 0; k < kZKeyCount; ++k) {
        const bool pressed = overlay.pressed[static_cast<size_t>(k)];
        // The keys are updated even while the overlay is hidden, so it does not come back with an
        // old pressed state.
        ShowZKeyPicture(k, pressed);
        SetBackColour(ZKeyLabels[static_cast<size_t>(k)],
                      BgrColour(pressed ? kScreenCellOnBgr : kScreenCellBgr));
    }
}

void DeviceScreenForm::ShowZKeyPicture(int key, bool pressed) {
    QLabel* picture = ZKeyPictures[static_cast<size_t>(key)];
    const std::string_view name = ZKeyPictureKey(key, pressed);
    const QString picture_key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // The stored key stands for the picture, so an unchanged key state costs a string comparison
    // and no painting.
    if (picture->property(kPictureKeyProperty).toString() == picture_key) return;
    picture->setProperty(kPictureKeyProperty, picture_key);
    picture->setPixmap(ZKeyPicture(key, pressed));
}

QString DeviceScreenForm::PictureKey(const QLabel* picture) {
    return picture->property(kPictureKeyProperty).toString();
}

void DeviceScreenForm::SetWidthTwips(int width) {
    width_twips_ = width;
    // DisplayEdgeLine stands at its design place scaled as the form was; the size scales with it.
    const double edge = DisplayEdgeLine->property(kTwipsGeometryProperty).toRectF().left();
    // An edge line scaled from 3240 to 4050 twips gives 1.25, so a design width of 3242 becomes
    // 4052.5 twips before the conversion to pixels. A missing geometry property reads as 0 and
    // leaves the scale at 1. width_twips_ keeps the unscaled value.
    const double scale = edge > 0 ? edge / kDeviceScreenDisplayEdge : 1.0;
    setFixedSize(TwipsToPixelsRounded(width * scale), TwipsToPixelsRounded(kLoadHeight * scale));
    if (isVisible()) KeepOnScreen(this);  // widened with its keys: still on the screen
}

void DeviceScreenForm::LayoutForPcSession() {
    SetWidthTwips(kDeviceScreenPcWidth);
    // Set again at each layout because an earlier click or device session may have left the other
    // caption, which would make the next click go the wrong way.
    HideKeyWndButton->setText(kHideKeys);
    HideKeyWndButton->setEnabled(true);
}

void DeviceScreenForm::LayoutForDeviceSession() {
    SetWidthTwips(kDeviceScreenDeviceWidth);
    HideKeyWndButton->setText(kShowKeys);
    // While disabled, the button cannot bring the key panel back during a device session.
    HideKeyWndButton->setEnabled(false);
}

void DeviceScreenForm::HideKeyWndButton_Click() {
    // From the PC layout the first click narrows the window to the display edge and the next
    // widens it to 5340 twips, slightly less than the 5415 it began with.
    if (HideKeyWndButton->text() == kShowKeys) {
        HideKeyWndButton->setText(kHideKeys);
        SetWidthTwips(kDeviceScreenKeysShownWidth);
    } else {
        SetWidthTwips(kDeviceScreenDisplayEdge);
        HideKeyWndButton->setText(kShowKeys);
    }
}

void DeviceScreenForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The model learns its visibility from the show and hide events, so every way of showing or
    // hiding the window reaches it without a separate call.
    screen_.SetVisible(true);
}

void DeviceScreenForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    screen_.SetVisible(false);
}

void DeviceScreenForm::closeEvent(QCloseEvent* event) {
    // Only the end of the session unloads the window; the close hides it as the View item does.
    event->ignore();
    // hide delivers the hide event before it returns, so the model already counts as invisible
    // when the hidden callback runs.
    hide();
    if (parts_.hidden) parts_.hidden();
}

void DeviceScreenForm::keyPressEvent(QKeyEvent* event) {
    // While the session runs every key but Shift+F5 is ignored.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::ShiftModifier && parts_.stop)
        parts_.stop();
    event->accept();
}

}  // namespace plinkqv
