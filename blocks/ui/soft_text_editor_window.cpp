/*
 * Shows the working copy held by editor_ as a grid of clickable cells with value overlays above
 * them, and turns keys, clicks and buttons into calls on that logic. A command changes the logic
 * first; Sync() then copies its fields into the controls, and AfterCommand() adds the test for
 * closing and the return of the focus. Keys come in through eventFilter() for a focused child
 * control, or through keyPressEvent() when no child has the focus, and both lead to HandleKey().
 * The logic is activated by the first show, not by the constructor, and the blink timer runs only
 * while the logic asks for it.
 */
#include "blocks/ui/soft_text_editor_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRectF>
#include <cmath>
#include <functional>
#include <optional>

#include "blocks/ui/text_cell_grid.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "localization/ui/window_font.h"
#include "platform/desktop_services.h"
#include "platform/win1252.h"

namespace plinkqv {
namespace {

constexpr uint32_t kGridColour = 0x008000;  // CellGridPicture, &HBBGGRR
// In twips, 15 to a pixel at 96 dpi: 367 by 198 pixels before scaling.
constexpr int kDesignWidth = 5505;
constexpr int kDesignHeight = 2970;

// A label that reports a left click, as the cells and the overlays do.
class ClickLabel : public QLabel {
public:
    ClickLabel(QWidget* parent, std::function<void()> on_click)
        : QLabel(parent), on_click_(std::move(on_click)) {}

protected:
    // Qt sends the release to the widget that was pressed, so the rect test lets the user cancel a
    // click by dragging off the label before letting go.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            on_click_();
    }

private:
    std::function<void()> on_click_;
};

// Both Enter keys give the same value. A key without a case comes back as Other, the only value
// HandleKey() goes on to try as typed text, so giving a key a case here also stops it from typing
// a character.
EditorKey KeyOf(int key) {
    switch (key) {
    case Qt::Key_Left: return EditorKey::Left;
    case Qt::Key_Up: return EditorKey::Up;
    case Qt::Key_Right: return EditorKey::Right;
    case Qt::Key_Down: return EditorKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return EditorKey::Enter;
    case Qt::Key_Backspace: return EditorKey::Backspace;
    case Qt::Key_Delete: return EditorKey::Delete;
    case Qt::Key_Escape: return EditorKey::Escape;
    case Qt::Key_F5: return EditorKey::F5;
    default: return EditorKey::Other;
    }
}

// The Windows-1252 code of the character a key types; none for a key that types nothing, for a
// character the code page lacks, and for Tab, which moves the focus.
std::optional<int> TypedCode(const QKeyEvent& key) {
    // Tab does carry a text, a tab character, so it has to be sorted out before the text is read.
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return std::nullopt;
    const std::string utf8 = key.text().toStdString();
    if (utf8.empty()) return std::nullopt;
    const std::string bytes = Utf8ToCp1252(utf8);
    // The round trip catches substitutes: if the conversion had put "?" for a character the code
    // page lacks, converting back would not give the typed text. An "é" is two bytes in UTF-8,
    // becomes the single byte 0xE9, and returns unchanged.
    if (bytes.size() != 1 || Cp1252ToUtf8(bytes) != utf8) return std::nullopt;
    // The cast goes through uint8_t because char may be signed: 0xE9 has to come out as 233, not
    // -23.
    return static_cast<uint8_t>(bytes[0]);
}

// The picture under Clear all: a small display of three text lines.
QPixmap DisplayPicture() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRoundedRect(QRectF(1.5, 5.5, 29, 21), 3, 3);
    painter.setPen(QColor(0, 96, 0));
    painter.setBrush(BgrColour(kTextCellColour));
    painter.drawRect(QRectF(4.5, 8.5, 23, 15));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 96, 0));
    // The bars start at heights 11, 15 and 19 and are 8, 12 and 16 wide, so the longest ends at
    // 23, inside the display's edge at 27.5.
    for (int line = 0; line < 3; ++line) painter.drawRect(7, 11 + 4 * line, 8 + 4 * line, 2);
    return picture;
}

QFrame* MakeLine(QWidget* parent, bool horizontal, const QColor& colour) {
    auto* line = new QFrame(parent);
    line->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, colour);
    line->setPalette(palette);
    return line;
}

// QDialog makes its push buttons auto-default unless told otherwise, so a button created without
// this helper could be pressed by an Enter that the logic left alone.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* tag) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty(kTagProperty, tag);
    // Enter belongs to the cell grid, not to a default button.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The logic is built from the member services_, because the parameter has been moved from by then.
// That depends on services_ being declared before editor_ in the class.
SoftTextEditorWindow::SoftTextEditorWindow(SoftTextEditorServices services,
                                           BlockWindowServices window_services, QWidget* parent)
    : QDialog(parent),
      services_(std::move(services)),
      window_services_(window_services),
      editor_(std::make_unique<SoftTextEditor>(services_)) {
    setObjectName("run_text_form");
    setProperty(kHelpContextIdProperty, kSoftEditorHelpId);
    // Fixed tool-window border without control box: not in the task bar.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(TwipsToPixelsRounded(kDesignWidth), TwipsToPixelsRounded(kDesignHeight));

    CellGridPicture = new QWidget(this);
    CellGridPicture->setObjectName("Picture1");
    CellGridPicture->setProperty(kControlKindProperty, "PictureBox");
    CellGridPicture->setAutoFillBackground(true);
    // A plain QWidget has no focus policy, so neither Tab nor a click would reach the grid. A
    // click on a cell focuses it too, as Qt looks to the parent when the label takes no focus.
    CellGridPicture->setFocusPolicy(Qt::StrongFocus);
    SetBackColour(CellGridPicture, BgrColour(kGridColour));
    PlaceTwips(CellGridPicture, 0, 240, 3120, 945);

    for (int cell = 0; cell < kTextMessageCells; ++cell) {
        // The cell number is captured by value, since each label needs its own after the loop has
        // moved on.
        auto* label = new ClickLabel(CellGridPicture, [this, cell] {
            editor_->CellClicked(cell);
            AfterCommand();
        });
        StyleTextCell(label, cell);
        CellLabels[static_cast<size_t>(cell)] = label;
    }
    // The overlays lie above the cells.
    QFont overlay_font = font();
    SetDesignPointSize(overlay_font, 7);
    // Later siblings are stacked on top in Qt, so this loop must stay after the one for the cells;
    // the other way round, the cells would cover the overlays and take their clicks. The labels
    // get no place here: SyncOverlay() sets it when the logic shows one.
    for (int k = 0; k < kSoftTextOverlayCount; ++k) {
        auto* label = new ClickLabel(CellGridPicture, [this, k] {
            editor_->OverlayClicked(k);
            AfterCommand();
        });
        label->setObjectName(QString("Label2_%1").arg(k));
        label->setFont(overlay_font);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFrameShape(QFrame::Box);
        label->setFrameShadow(QFrame::Plain);
        label->setAutoFillBackground(true);
        label->hide();
        OverlayLabels[static_cast<size_t>(k)] = label;
    }

    ClearAllButton = MakeButton(this, "Command1", "4093");
    PlaceTwips(ClearAllButton, 60, 1290, 1155, 375);
    ScreenPicture = new QLabel(this);
    ScreenPicture->setObjectName("Picture2");
    ScreenPicture->setProperty(kControlKindProperty, "PictureBox");
    ScreenPicture->setAlignment(Qt::AlignCenter);
    ScreenPicture->setPixmap(DisplayPicture());
    PlaceTwips(ScreenPicture, 120, 1860, 480, 480);

    CommandButtonsFrame = new QFrame(this);
    CommandButtonsFrame->setObjectName("frameCommandButtons");
    PlaceTwips(CommandButtonsFrame, 3330, 150, 2115, 1065);
    // Both buttons are children of the frame and placed relative to it, so Sync() only has to show
    // or hide the frame. The second ends at 570 + 495 = 1065, the frame's full height.
    InsertEmbeddedDataButton = MakeButton(CommandButtonsFrame, "Command4", "4094");
    PlaceTwips(InsertEmbeddedDataButton, 0, 0, 2115, 495);
    DeleteEmbeddedDataButton = MakeButton(CommandButtonsFrame, "Command5", "4095");
    PlaceTwips(DeleteEmbeddedDataButton, 0, 570, 2115, 495);
    DeleteEmbeddedDataButton->setEnabled(false);
    OkButton = MakeButton(this, "Command3", "4084");
    PlaceTwips(OkButton, 3300, 2325, 975, 495);
    CancelButton = MakeButton(this, "Command2", "4085");
    PlaceTwips(CancelButton, 4500, 2325, 975, 495);

    lines_[0] = MakeLine(this, false, QColor(128, 128, 128));
    PlaceTwips(lines_[0], 3240, 0, 15, 1680);
    lines_[1] = MakeLine(this, false, Qt::white);
    PlaceTwips(lines_[1], 3255, 0, 15, 1680);
    // The horizontal pair runs to 120 + 5550 = 5670, beyond the 5505 wide form; the window clips
    // it, so it reaches the right edge.
    lines_[2] = MakeLine(this, true, QColor(128, 128, 128));
    PlaceTwips(lines_[2], 120, 1740, 5550, 15);
    lines_[3] = MakeLine(this, true, Qt::white);
    PlaceTwips(lines_[3], 120, 1755, 5550, 15);

    connect(ClearAllButton, &QPushButton::clicked, this,
            &SoftTextEditorWindow::ClearAllButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &SoftTextEditorWindow::CancelButton_Click);
    connect(OkButton, &QPushButton::clicked, this, &SoftTextEditorWindow::OkButton_Click);
    connect(InsertEmbeddedDataButton, &QPushButton::clicked, this,
            &SoftTextEditorWindow::InsertEmbeddedDataButton_Click);
    connect(DeleteEmbeddedDataButton, &QPushButton::clicked, this,
            &SoftTextEditorWindow::DeleteEmbeddedDataButton_Click);
    BlinkTimer.setInterval(kCursorBlinkMs);
    connect(&BlinkTimer, &QTimer::timeout, this, &SoftTextEditorWindow::BlinkTimer_Timer);

    // The window previews the keyboard: every key of its controls comes here first.
    for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);

    // The load.
    setWindowIcon(ProgramIcon());
    // Sync() has to follow the scaling, because SyncOverlay() derives its factors from the
    // geometry stored on the cells. The fitting comes last, after the captions are set.
    LocalizeForm(this, services_.texts.LanguageOffset());
    ScaleFormToScreen(this, window_services_.metrics);
    ScaleFormToDpi(this, window_services_.metrics);
    RestorePictureBoxScale(ScreenPicture, window_services_.metrics);
    Sync();
    FitTextsToControls(this);
}

SoftTextEditorWindow::~SoftTextEditorWindow() = default;

void SoftTextEditorWindow::Sync() {
    const SoftTextEditor& e = *editor_;
    const QString title = QString::fromStdString(e.caption);
    if (windowTitle() != title) setWindowTitle(title);
    for (int cell = 0; cell < kTextMessageCells; ++cell) SyncCell(cell);
    for (int k = 0; k < kSoftTextOverlayCount; ++k) SyncOverlay(k);
    SetEnabledIfChanged(CellGridPicture, e.grid_enabled);
    SetEnabledIfChanged(ClearAllButton, e.clear_all_enabled);
    SetVisibleIfChanged(ClearAllButton, e.clear_all_visible);
    SetEnabledIfChanged(DeleteEmbeddedDataButton, e.delete_enabled);
    // The frame stands for the two buttons inside it. The casts give the list one element type.
    // Clear all is left out because the logic has a separate visibility flag for it.
    for (QWidget* control :
         {static_cast<QWidget*>(CommandButtonsFrame), static_cast<QWidget*>(OkButton),
          static_cast<QWidget*>(CancelButton), static_cast<QWidget*>(ScreenPicture)})
        SetVisibleIfChanged(control, e.command_buttons_visible);
    for (QFrame* line : lines_) SetVisibleIfChanged(line, e.command_buttons_visible);
    // The timer is started only when it is idle: QTimer::start() restarts a running timer, and
    // since Sync() follows each key, steady typing would keep putting the next blink off.
    if (e.blink_enabled && !BlinkTimer.isActive()) BlinkTimer.start();
    if (!e.blink_enabled && BlinkTimer.isActive()) BlinkTimer.stop();
}

// The index is not checked, so it must be from 0 to kTextMessageCells - 1.
void SoftTextEditorWindow::SyncCell(int cell) {
    const SoftTextCell& c = editor_->cells[static_cast<size_t>(cell)];
    QLabel* label = CellLabels[static_cast<size_t>(cell)];
    SetTextIfChanged(label, CellText(c.caption));
    SetBackColour(label, BgrColour(c.back_colour));
}

void SoftTextEditorWindow::SyncOverlay(int overlay) {
    const ValueOverlay& o = editor_->overlays[static_cast<size_t>(overlay)];
    QLabel* label = OverlayLabels[static_cast<size_t>(overlay)];
    SetTextIfChanged(label, QString::fromStdString(o.text));
    SetBackColour(label, BgrColour(o.Colour()));
    // The logic places the overlay in design twips; the grid may have been scaled since.
    const QRectF cell = CellLabels[0]->property(kTwipsGeometryProperty).toRectF();
    // The factor is the stored cell size over the design size: cells one and a half times as wide
    // give 1.5, and an overlay at 240 twips moves to 360. A cell without the property yields an
    // empty rectangle, and the factor falls back to 1.
    const double sx = cell.width() > 0 ? cell.width() / kCellSizeTwips : 1.0;
    const double sy = cell.height() > 0 ? cell.height() / kCellSizeTwips : 1.0;
    auto scaled = [](int twips, double scale) {
        return static_cast<int>(std::lround(twips * scale));
    };
    const int left = scaled(o.rect.left, sx);
    const int top = scaled(o.rect.top, sy);
    const int width = scaled(o.rect.width, sx);
    const int height = scaled(o.rect.height, sy);
    const QRect pixels(TwipsToPixelsRounded(left), TwipsToPixelsRounded(top),
                       TwipsToPixelsRounded(width), TwipsToPixelsRounded(height));
    // The comparison is in pixels because that is what the label holds, while PlaceTwips() takes
    // twips. A hidden overlay is not moved, and a new one is placed before it is shown, so it does
    // not appear at its old position first.
    if (o.visible && label->geometry() != pixels) PlaceTwips(label, left, top, width, height);
    SetVisibleIfChanged(label, o.visible);
}

// Only the cells are refreshed. If a blink step came to change overlays or buttons as well, this
// would have to call Sync().
void SoftTextEditorWindow::BlinkTimer_Timer() {
    editor_->BlinkTick();
    for (int cell = 0; cell < kTextMessageCells; ++cell) SyncCell(cell);
}

// A closed logic ends the window through done() and not reject(), which would call Cancel() on an
// editor that has already finished.
void SoftTextEditorWindow::AfterCommand() {
    Sync();
    if (editor_->closed) {
        done(QDialog::Rejected);
        return;
    }
    CellGridPicture->setFocus();
}

void SoftTextEditorWindow::ClearAllButton_Click() {
    editor_->ClearAll();
    AfterCommand();
}

void SoftTextEditorWindow::CancelButton_Click() { reject(); }

// Closes with Accepted and without testing editor_->closed; going through AfterCommand() could end
// the dialog as Rejected instead.
void SoftTextEditorWindow::OkButton_Click() {
    editor_->Ok();
    Sync();
    done(QDialog::Accepted);
}

// The picker runs inside the logic's command, so AfterCommand() begins after it has closed and
// brings the focus back to the grid.
void SoftTextEditorWindow::InsertEmbeddedDataButton_Click() {
    editor_->InsertEmbeddedData();
    AfterCommand();
}

void SoftTextEditorWindow::DeleteEmbeddedDataButton_Click() {
    editor_->DeleteEmbeddedData();
    AfterCommand();
}

// The logic is cancelled first, while the window still stands; the base class then closes it as
// Rejected.
void SoftTextEditorWindow::reject() {
    editor_->Cancel();
    Sync();
    QDialog::reject();
}

// Show events can come more than once, for instance after the window was hidden. The flag is set
// before Activate(), so a show event arriving while that runs does not activate the logic again.
void SoftTextEditorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    CentreOnScreen(this);
    editor_->Activate();
    Sync();
    CellGridPicture->setFocus();
}

bool SoftTextEditorWindow::HandleKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_F1) {
        if (window_services_.help) window_services_.help->ShowHelp(kSoftEditorHelpId);
        return true;
    }
    const EditorKey editor_key = KeyOf(key.key());
    // The logic gets the key as a command first and as a character only if it declines: "a" maps
    // to Other, and when KeyDown() leaves it, KeyPress() receives 97.
    bool taken = editor_->KeyDown(editor_key, key.modifiers().testFlag(Qt::ShiftModifier));
    // Only keys outside the key-down table type a character.
    if (!taken && editor_key == EditorKey::Other) {
        if (const std::optional<int> code = TypedCode(key)) taken = editor_->KeyPress(*code);
    }
    // Runs even for a key that was not taken, so whatever the logic changed meanwhile is shown.
    Sync();
    if (editor_->closed) {  // Esc
        // Returning true keeps the key from the base class, which would answer Esc with reject()
        // and so cancel a second time.
        done(QDialog::Rejected);
        return true;
    }
    return taken;
}

void SoftTextEditorWindow::keyPressEvent(QKeyEvent* event) {
    // A control with the focus had the key previewed already; this is what it left alone.
    QWidget* focused = focusWidget();
    // A key that a child ignores travels up to the dialog. Without this test the logic would be
    // offered it twice; with no child focused, the key arrives here first and still has to be
    // handled.
    const bool previewed = focused && focused != this;
    if (previewed || !HandleKey(*event)) QDialog::keyPressEvent(event);
}

// The filter sits on the controls that existed at the end of construction; one added later needs
// its own installEventFilter(). The focus test matters for nested controls: a key ignored by the
// Insert button goes on to its frame, which is filtered as well.
bool SoftTextEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // The focused control's key, once: not again as it goes up to the control's parents.
    if (event->type() == QEvent::KeyPress && watched == focusWidget()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // True swallows the key, so a space that the logic takes as text does not also press the
        // focused button.
        if (HandleKey(*key)) return true;
        // A key left alone on Clear all or OK sends the focus back to the grid.
        if ((watched == ClearAllButton || watched == OkButton) && !key->text().isEmpty())
            CellGridPicture->setFocus();
    }
    // The control still receives the key that was left alone, even when the focus has just moved
    // to the grid.
    return QDialog::eventFilter(watched, event);
}

}  // namespace plinkqv
