/*
 * Runs the ladder editor's window: it builds the controls, draws the visible part of the program
 * into the grid and turns Qt events into calls of the editor rules. Load has to come before
 * FinishLoad, since it scales the controls and sets the colours that the first redraw uses. Input
 * arrives through the grid's callbacks and one event filter on all child widgets, goes to rule
 * functions with ctx_, and comes back as calls that paint, focus or scroll. The rung scroll bar
 * carries the top rung, so setting a new value there scrolls the view. Footer editing keeps its
 * own footer_state_, and while its mode is on, wheel scrolling and file drops are refused.
 */
#include "editor/ui/ladder_editor_window.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QUrl>
#include <QWheelEvent>

#include "editor/cell_events.h"
#include "editor/cell_menus.h"
#include "editor/cell_selection.h"
#include "editor/dropped_files.h"
#include "editor/editor_window_logic.h"
#include "editor/mouse_editing.h"
#include "editor/mouse_wheel.h"
#include "editor/rung_comments.h"
#include "editor/ui/editor_pictures.h"
#include "editor/ui/ladder_painter.h"
#include "editor/ui/text_box_widgets.h"
#include "editor/undo_redo.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"
#include "platform/desktop_services.h"
#include "platform/handler_failure.h"
#include "platform/ui/qt_colors.h"

namespace plinkqv {
namespace {

constexpr int kDrawingAreaWidth = 13815, kDrawingAreaHeight = 7575;
// The order is that of the grid's headers, not of the ids: entry i becomes header i in Load.
constexpr int kHeaderIds[8] = {4033, 4036, 4034, 4037, 4035, 4038, 4039, 4040};
constexpr Rgb kCommentBoxBackColor = 0xE0E0E0;

// The local files of dropped data, in their order.
std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> files;
    // Missing data gives an empty list, which the drag and drop handlers treat as nothing to take.
    if (!data) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
    return files;
}

// Draws cells 0 .. count - 1 in order; the first that cannot be drawn ends the drawing with its
// error.
template <typename DrawOne>
Result<void, CellDrawError> DrawInOrder(int count, DrawOne draw_one) {
    // Cells after the failing one keep what they showed before.
    for (int i = 0; i < count; ++i)
        if (Result<void, CellDrawError> drawn = draw_one(i); !drawn) return drawn;
    return Ok();
}

}  // namespace

// Translates a Qt key into the key numbers the editor rules work with; 0 stands for a key they
// have no number for.
int VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
    case Qt::Key_PageUp: return kKeyPageUp;
    case Qt::Key_PageDown: return kKeyPageDown;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_Left: return kKeyLeft;
    case Qt::Key_Up: return kKeyUp;
    case Qt::Key_Right: return kKeyRight;
    case Qt::Key_Down: return kKeyDown;
    case Qt::Key_Insert: return kKeyInsert;
    case Qt::Key_Delete: return kKeyDelete;
    default: break;
    }
    // The function keys are consecutive in both numberings, so F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return 112 + (key - Qt::Key_F1);
    // Qt numbers letters and digits by their ASCII codes, so these pass unchanged: Key_A is 65
    // with or without Shift.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    return 0;
}

int ShiftBitsOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    return (m & Qt::ShiftModifier ? kShiftMask : 0) | (m & Qt::ControlModifier ? kCtrlMask : 0) |
           (m & Qt::AltModifier ? kAltMask : 0);
}

// ctx_ is built from parts_.editor, because the parameter has already been moved from. This needs
// parts_ to be declared before ctx_ in the class, as members are initialised in the order of their
// declaration.
LadderEditorWindow::LadderEditorWindow(EditorWindowParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)), ctx_(parts_.editor) {
    setObjectName("Form1");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    PlaceTwips(this, 0, 0, kDesignWidth, kDesignHeight);
    setAcceptDrops(true);
    BuildControls();
}

// Creates the controls at their design positions; Load scales them later. Parents come before
// their children: the number bar and the grid both live in the drawing area, so hiding, moving or
// blocking that one widget covers them too.
void LadderEditorWindow::BuildControls() {
    DrawingAreaPicture = new QWidget(this);
    DrawingAreaPicture->setObjectName("Picture4");
    DrawingAreaPicture->setProperty(kControlKindProperty, "PictureBox");
    PlaceTwips(DrawingAreaPicture, 0, 25, kDrawingAreaWidth, kDrawingAreaHeight);
    // Stays hidden until FinishLoad has drawn the first view.
    DrawingAreaPicture->hide();
    drawing_area_block_ = std::make_unique<InputBlock>(DrawingAreaPicture);

    RungNumberPicture = new QWidget(DrawingAreaPicture);
    RungNumberPicture->setObjectName("picRungNum");
    RungNumberPicture->setProperty(kControlKindProperty, "PictureBox");
    RungNumberPicture->setAutoFillBackground(true);
    QPalette rung_palette = RungNumberPicture->palette();
    rung_palette.setColor(QPalette::Window, BgrColour(0x8080FF));
    RungNumberPicture->setPalette(rung_palette);
    PlaceTwips(RungNumberPicture, -30, 0, 495, 7485);

    RungCornerLabel = new QLabel(RungNumberPicture);
    RungCornerLabel->setObjectName("Command1");
    RungCornerLabel->setFrameShape(QFrame::Box);
    PlaceTwips(RungCornerLabel, 30, 0, 465, 285);

    QFont rung_font("Arial");
    SetDesignPointSize(rung_font, 8.25);
    // At most one rung button is down at a time; DeselectNumberBar has to lift this rule to raise
    // them all.
    rung_buttons_.setExclusive(true);
    for (int row = 0; row < kVisibleRungs; ++row) {
        auto* button = new QPushButton(RungNumberPicture);
        button->setObjectName("Command2");
        button->setProperty("index", row);
        button->setCheckable(true);
        button->setFont(rung_font);
        // Rows are 720 twips high below the 285 of the corner label, so row 3 starts at 285 + 2160
        // = 2445. Row 0 starts 30 further right but is 30 narrower, so its right edge is at 495
        // like the others.
        PlaceTwips(button, row == 0 ? 30 : 0, 285 + 720 * row, row == 0 ? 465 : 495, 720);
        // Load installs the same filter again on all children. Qt then moves the filter instead of
        // adding a second one, so an event still passes it once.
        button->installEventFilter(this);
        rung_buttons_.addButton(button, row);
        // The release rule runs for a left release once the button has taken it; a click by
        // the keyboard runs nothing.
        connect(button, &QPushButton::clicked, this, [this, row] {
            if (left_release_row_ != row) return;
            // The mark is used up here; otherwise a later click by the keyboard on the same row
            // would count as a left release.
            left_release_row_ = -1;
            OnRungButton(row, 1);
        });
        RungButtons[static_cast<size_t>(row)] = button;
    }

    CellGrid = new LadderGrid(DrawingAreaPicture);
    // New picture sizes change the geometry that Drawing reads, so the cells are drawn again,
    // without the error check.
    CellGrid->on_pictures_resized = [this] { RefreshLadderView(false); };
    CellGrid->on_mouse = [this](const GridHit& hit, CellEvent event, int button) {
        OnCellMouse(hit, event, button);
    };
    CellGrid->on_move = [this](const GridHit& hit) { OnCellMove(hit); };
    CellGrid->on_key = [this](QKeyEvent* event, bool press) { OnCellKey(event, press); };
    // textChanged is emitted for text set by code as well as for typing.
    // ShowRungNumbersAndComments therefore raises filling_comment_boxes while it fills these
    // boxes.
    for (int row = 0; row < kVisibleRungs; ++row)
        connect(CellGrid->CommentBox(row), &QPlainTextEdit::textChanged, this,
                [this, row] { OnRungCommentChanged(row); });

    RungScrollBar = new QScrollBar(Qt::Vertical, this);
    RungScrollBar->setObjectName("VScroll1");
    RungScrollBar->setRange(0, kMaxTopRung);
    RungScrollBar->setPageStep(4);
    // Without focus of its own, the bar leaves the keyboard with the cell or box the user was
    // working in.
    RungScrollBar->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(RungScrollBar, 14730, 0, 255, kDrawingAreaHeight);
    // This runs for a drag of the bar, the wheel and setValue alike, provided the value really
    // changes.
    connect(RungScrollBar, &QScrollBar::valueChanged, this,
            [this](int value) { VerticalScroll(ctx_, value); });

    HorizontalScrollBar = new QScrollBar(Qt::Horizontal, this);
    HorizontalScrollBar->setObjectName("HScroll1");
    HorizontalScrollBar->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(HorizontalScrollBar, 0, 7770, 14985, 255);
    connect(HorizontalScrollBar, &QScrollBar::valueChanged, this,
            [this](int value) { OnHorizontalScroll(value); });

    ScrollTimer.setObjectName("tmrScroller");
    ScrollTimer.setInterval(400);
    // A single shot that is started again on each restart: ScrollTimerElapsed runs once, 400 ms
    // after the last restart, not once for each step of a continued scroll.
    ScrollTimer.setSingleShot(true);
    connect(&ScrollTimer, &QTimer::timeout, this, [this] { ScrollTimerElapsed(ctx_.state); });
    BlinkTimer.setObjectName("BlinkTimer");
    BlinkTimer.setInterval(750);
    // The first tick that finds the drawing area blocked gives it back its input and stops the
    // timer.
    connect(&BlinkTimer, &QTimer::timeout, this, [this] {
        if (DrawingAreaEnabled()) return;
        SetDrawingAreaEnabled(true);
        BlinkTimer.stop();
    });
    BuildFooterControls();
}

// The footer panel, its button and the model header start hidden. ShowFooterPanel switches the
// first two together.
void LadderEditorWindow::BuildFooterControls() {
    FooterPicture = new FooterPanel(this);
    FooterPicture->hide();
    // The handler works on footer_state_, the same state that ShowFooter and ShowControls pass to
    // the footer rules, so edits are there when the mode changes.
    FooterPicture->on_edited = [this](int box, std::string_view text) {
        return FooterTextEdited(footer_state_, box, text);
    };
    FooterOkButton = new QPushButton(this);
    FooterOkButton->setObjectName("Command4");
    FooterOkButton->setProperty(kTagProperty, "4084");
    QFont font("Times New Roman");
    SetDesignPointSize(font, 8.25);
    FooterOkButton->setFont(font);
    PlaceTwips(FooterOkButton, 870, 8880, 1335, 375);
    FooterOkButton->hide();
    connect(FooterOkButton, &QPushButton::clicked, this, [this] { ShowFooter(); });
    ModelHeaderLabel = new QLabel(this);
    ModelHeaderLabel->setObjectName("lblPLCModel");
    ModelHeaderLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont header_font("Arial");
    SetDesignPointSize(header_font, 10);
    header_font.setBold(true);
    ModelHeaderLabel->setFont(header_font);
    PlaceTwips(ModelHeaderLabel, 0, 500, kDesignWidth, 285);
    ModelHeaderLabel->hide();
}

// The widget to move and resize as a window. Inside an MDI area this is the subwindow with its
// border and title; the editor itself is just the contents there.
QWidget* LadderEditorWindow::Frame() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

// Prepares the built controls for this display and language. The order matters: scaling changes
// the sizes, localizing changes the texts, and fitting the texts needs both to be final.
void LadderEditorWindow::Load() {
    line_colour_ = kLadderLineColor;
    connect_back_ = kConnectBackColor;
    // Each scaling step uses what the measurement just before it put into the metrics, so the
    // pairs must not be split or swapped.
    MeasureScreenScale(parts_.metrics, parts_.display);
    ScaleFormToScreen(this, parts_.metrics);
    MeasureDpi(parts_.metrics, parts_.display);
    ScaleFormToDpi(this, parts_.metrics);
    LocalizeForm(this, ctx_.texts.LanguageOffset());
    std::array<QString, 8> headers;
    for (size_t i = 0; i < headers.size(); ++i)
        headers[i] = QString::fromStdString(ctx_.texts.Text(kHeaderIds[i]));
    CellGrid->SetHeaders(headers);

    ctx_.state.suppress_cell_click = false;
    first_activate_ = true;
    // On a screen scaled below the design size the operand labels get a smaller font.
    if (parts_.metrics.screen_scale < 1.0) {
        QFont small("Times New Roman");
        SetDesignPointSize(small, 8);
        small.setBold(true);
        CellGrid->SetOperandFont(small);
    }
    Frame()->move(0, 0);
    CellGrid->setCursor(CellCursor("Arrow"));
    // Entries may be null, so each menu item is tested before it is hidden.
    for (QAction* item : parts_.CellItems)
        if (item) item->setVisible(false);
    // -1 means that no rung is selected.
    ctx_.state.selected_rung = -1;
    DrawingAreaPicture->move(0, 0);
    // The bar takes its height from the drawing area after scaling, so both end level.
    RungScrollBar->setGeometry(RungScrollBar->x(), RungScrollBar->y(), RungScrollBar->width(),
                               DrawingAreaPicture->height());

    // Every key reaches the window's navigation before the focused control.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    installEventFilter(this);  // the wheel over the window itself
    // Comes last, when fonts, texts and control sizes no longer change in loading.
    FitTextsToControls(this);
}

// Shows the first view once a program is in the store; Load must have run before.
void LadderEditorWindow::FinishLoad() {
    RungScrollBar->setMaximum(kMaxTopRung);
    // If the bar already stands at 0 this emits no signal and so scrolls nothing, which is why the
    // full redraw below is called explicitly.
    RungScrollBar->setValue(0);
    ctx_.state.selected_cell_kind = kCellNone;
    RefreshLadderView(true);
    DrawingAreaPicture->show();
    // The commands show the store from the start: a program read at start-up has nothing to undo.
    UpdateUndoRedoCommands(ctx_, true);
}

void LadderEditorWindow::Form_Activate() {
    // An unset callback counts the same as having no open toolbox.
    const std::optional<int> toolbox_left =
        parts_.open_toolbox_left ? parts_.open_toolbox_left() : std::nullopt;
    if (std::optional<int> right =
            EditorRightEdgeOnActivation(Frame()->x() + RungScrollBar->x(), toolbox_left)) {
        // The edge is in the coordinates of the frame's parent, while the bar moves inside this
        // window. With the frame at x = 40 and an edge of 800, the bar goes to 760.
        RungScrollBar->move(*right - Frame()->x(), RungScrollBar->y());
        Frame()->resize(*right, Frame()->height());
        // Tested after the resize, since a narrower window may no longer show the whole drawing
        // area.
        if (DrawingAreaPicture->width() > width()) HorizontalScrollBar->show();
    }
    ctx_.view.SetCaption(MainCaption(ctx_.program));
    UpdateUndoRedoCommands(ctx_, true);
    EditorActivated(ctx_.state, first_activate_);
}

// Takes back what activation offered: the clipboard and undo commands must not act on this editor
// while another window is active.
void LadderEditorWindow::Form_Deactivate() {
    SetClipboardCommandsEnabled(ctx_, false);
    UpdateUndoRedoCommands(ctx_, false);
    EditorDeactivated(ctx_.state);
}

bool LadderEditorWindow::FooterMode() const { return ctx_.state.footer_mode; }

// The state behind this follows the focus events that FilterRungCommentEvent sees on the comment
// boxes.
bool LadderEditorWindow::RungCommentFocus() const { return ctx_.state.rung_comment_focus != 0; }

// The full redraw.

void LadderEditorWindow::RefreshLadderView(bool check_errors) {
    // The window passes itself in, so the refresh can call back its drawing steps; failures can be
    // reported through the messages.
    RunLadderRefresh(*this, check_errors, ctx_.messages);
}

// Lets repaints and timers run in the middle of longer work. User input stays queued, so no click
// or key can start an edit before the caller has finished.
void LadderEditorWindow::LetPendingEventsThrough() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LadderEditorWindow::ShowRungNumbersAndComments() {
    // Stays raised for the whole fill, because setPlainText below sets off OnRungCommentChanged
    // for text the user did not type.
    ctx_.state.filling_comment_boxes = true;
    // The destructor lowers the flag on any way out, an exception included; a flag left up would
    // outlast the fill.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{ctx_.state.filling_comment_boxes};
    const int top = ctx_.state.top_rung;
    for (int k = 0; k < kVisibleRungs; ++k) {
        // Captions count from 1 and the comment array from 0: with top rung 10, row 2 is captioned
        // for 13 and shows comment 12.
        const QString caption = QString::fromStdString(RungButtonCaption(top + k + 1));
        QPushButton* button = RungButtons[static_cast<size_t>(k)];
        if (button->text() != caption) button->setText(caption);
        const int rung = top + k;
        // A row beyond the last rung gets its caption but leaves its comment box alone, as there
        // is no entry to read.
        if (rung < 0 || rung >= kRungCount) continue;
        const QString comment =
            QString::fromStdString(ctx_.program.rung_comments[static_cast<size_t>(rung)]);
        QPlainTextEdit* box = CellGrid->CommentBox(k);
        // Setting the text would also reset the caret and the box's undo history, so a box that
        // already shows the comment is left untouched.
        if (box->toPlainText() != comment) box->setPlainText(comment);
    }
}

// Each step draws its cells in their normal colours: a highlighted cell among them is no longer.
Result<void, CellDrawError> LadderEditorWindow::DrawContactCells() {
    // Dropped before the drawing starts, so the record is gone even if a cell fails and ends the
    // step early.
    ForgetHighlight(kSavedContact);
    return DrawInOrder(kContactCellsOnScreen,
                       [this](int e) { return DrawContactCell(e, kContactBackColor, Scale()); });
}

Result<void, CellDrawError> LadderEditorWindow::DrawConnectCells() {
    // Here the background is the member connect_back_, set in Load, whereas the contacts and coils
    // use constants.
    ForgetHighlight(kSavedConnection);
    return DrawInOrder(kContactCellsOnScreen,
                       [this](int e) { return DrawConnectCell(e, connect_back_, Scale()); });
}

Result<void, CellDrawError> LadderEditorWindow::DrawCoilCells() {
    ForgetHighlight(kSavedCoil);
    return DrawInOrder(kVisibleRungs,
                       [this](int k) { return DrawCoilCell(k, kCoilBackColor, Scale()); });
}

// Clears the record of the highlighted cell if it is of this kind; a highlight of another kind
// stays. Nothing is painted here.
void LadderEditorWindow::ForgetHighlight(uint8_t saved_kind) {
    if (ctx_.state.highlighted.kind == saved_kind) ctx_.state.highlighted = {};
}

void LadderEditorWindow::CheckProgram() { ctx_.view.CheckProgram(); }

// Collects what the display functions need to draw one cell. The sizes are read from the grid on
// each call, so a drawing made after a resize uses the new ones.
CellDrawing LadderEditorWindow::Drawing(Rgb back, float scale) const {
    auto size = [](QSize s) { return CellSize{double(s.width()), double(s.height())}; };
    return {.style = ctx_.state.symbol_style,
            .geometry = {.inner = size(CellGrid->InnerCellSize()),
                         .contact_label = size(CellGrid->OperandLabelSize(false)),
                         .coil_label = size(CellGrid->OperandLabelSize(true)),
                         .coil_picture = size(CellGrid->FunctionPictureSize())},
            .back = back,
            .line = line_colour_,
            .scale = scale};
}

// Transfers a computed display into a grid cell. Parts that are unset mean "leave as it is", so
// the cell keeps its earlier value for them. The picture is moved out of the display, which is
// therefore used up by the call.
Result<void, CellDrawError> LadderEditorWindow::ShowCell(int kind, int index, GridCell& cell,
                                                         CellDisplay&& display) {
    if (display.picture) ShowCellPicture(cell, std::move(*display.picture));
    const LabelDisplay& operand = display.operand;
    if (operand.text) cell.operand.text = QString::fromStdString(*operand.text);
    if (operand.visible) cell.operand.visible = *operand.visible;
    if (operand.position) cell.operand.position = QPoint(operand.position->x, operand.position->y);
    if (display.clear_comment) cell.comment.clear();
    if (display.function_visible) cell.function_visible = *display.function_visible;
    if (display.function_key) cell.function_picture = CoilFunctionPicture(*display.function_key);
    if (display.function_position)
        cell.function_position = QPoint(display.function_position->x, display.function_position->y);
    // Repaints just the one cell, and does so before the error is returned, so the parts that were
    // set become visible even for a cell that failed.
    CellGrid->update(CellGrid->CellRect(kind, index));
    if (display.error) return Err(*display.error);
    return Ok();
}

// Draws screen cell e from entries i and i + 1 of the program, where i depends on the top rung.
// DrawConnectCell takes entry i + 2 of the same group.
Result<void, CellDrawError> LadderEditorWindow::DrawContactCell(int e, Rgb back, float scale) {
    if (!IsContactScreenIndex(e)) return Ok();
    const int i = ContactCellIndex(e, ctx_.state.top_rung);
    // A place past the end of the program is no error: returning Ok lets DrawInOrder go on with
    // the other cells.
    if (!IsCellIndex(i + 1)) return Ok();
    return ShowCell(kCellContact, e, CellGrid->Contact(e),
                    ContactCellDisplay(ctx_.Cell(i), ctx_.Cell(i + 1), Drawing(back, scale)));
}

Result<void, CellDrawError> LadderEditorWindow::DrawConnectCell(int e, Rgb back, float scale) {
    if (!IsContactScreenIndex(e)) return Ok();
    const int i = ContactCellIndex(e, ctx_.state.top_rung);
    if (!IsCellIndex(i + 2)) return Ok();
    return ShowCell(kCellConnection, e, CellGrid->Connect(e),
                    ConnectCellDisplay(ctx_.Cell(i + 2), Drawing(back, scale)));
}

// A coil is drawn from three entries, its function, letter and number, found by their slots from
// the start of the rung. Row k counts from the top of the screen, not of the program.
Result<void, CellDrawError> LadderEditorWindow::DrawCoilCell(int k, Rgb back, float scale) {
    if (!IsCoilRow(k)) return Ok();
    const int start = CoilRungStart(k, ctx_.state.top_rung);
    if (!IsCellIndex(start + kSlotCoilNumber)) return Ok();
    return ShowCell(
        kCellCoil, k, CellGrid->Coil(k),
        CoilCellDisplay(ctx_.Cell(start + kSlotCoilFunction), ctx_.Cell(start + kSlotCoilLetter),
                        ctx_.Cell(start + kSlotCoilNumber), Drawing(back, scale)));
}

void LadderEditorWindow::UnhighlightSelectedCell() { DeselectPresentCell(ctx_); }

// Fills in the comments under the visible elements. Cells without a text are passed over, not
// cleared. Drawing a cell can clear its comment in ShowCell, so the comments have to be put in
// after the drawing.
void LadderEditorWindow::ShowElementComments() {
    const ElementCommentTexts texts = ElementComments(ctx_.program, ctx_.state.top_rung);
    for (int e = 0; e < kContactCellsOnScreen; ++e)
        if (const auto& text = texts.contacts[static_cast<size_t>(e)])
            CellGrid->Contact(e).comment = QString::fromStdString(*text);
    for (int k = 0; k < kVisibleRungs; ++k)
        if (const auto& text = texts.coils[static_cast<size_t>(k)])
            CellGrid->Coil(k).comment = QString::fromStdString(*text);
    // One repaint of the whole grid, since the comments were written straight into the cells.
    CellGrid->update();
}

// Reads back the colour a cell is showing now. An unknown kind, or an index off the screen, gives
// the normal contact colour.
Rgb LadderEditorWindow::CellBackColor(int kind, int index) const {
    auto& grid = *CellGrid;
    if (kind == kCellConnection && IsContactScreenIndex(index)) return grid.Connect(index).back;
    if (kind == kCellCoil && IsCoilRow(index)) return grid.Coil(index).back;
    if (kind == kCellContact && IsContactScreenIndex(index)) return grid.Contact(index).back;
    return kContactBackColor;
}

// Steps of the editor rules.

void LadderEditorWindow::PaintCell(int kind, int index, bool selected) {
    // A cell that cannot be drawn keeps its picture, without a box: the click that asked for it
    // goes on.
    switch (kind) {
    // Selection changes nothing but the background: the same routine draws the cell from the
    // program, so a deselected cell shows its current contents.
    case kCellContact:
        (void)DrawContactCell(index, selected ? kSelectionBackColor : kContactBackColor, Scale());
        break;
    case kCellConnection:
        (void)DrawConnectCell(index, selected ? kSelectionBackColor : kConnectBackColor, Scale());
        break;
    case kCellCoil:
        (void)DrawCoilCell(index, selected ? kSelectionBackColor : kCoilBackColor, Scale());
        break;
    default: break;
    }
}

// The cells are not widgets; the grid holds the keyboard focus for all of them. The cell is named
// first, so that a key arriving with the focus already finds it in OnCellKey.
void LadderEditorWindow::FocusCell(int kind, int index) {
    CellGrid->SetFocusCell(kind, index);
    CellGrid->setFocus(Qt::OtherFocusReason);
}

void LadderEditorWindow::FocusSelectedCell() {
    // With no cell selected, as after FinishLoad, the focus stays where it is.
    const int kind = ctx_.state.selected_cell_kind;
    if (kind == kCellContact || kind == kCellConnection || kind == kCellCoil)
        FocusCell(kind, ctx_.state.selected_screen_index);
}

void LadderEditorWindow::SetCellHelpContext() {
    const int i = ctx_.state.selected_cell_index;
    // An index outside the program counts as an empty cell, so the help context is still set.
    const uint8_t code = IsCellIndex(i) ? ctx_.Cell(i) : CellEmpty;
    setProperty(kHelpContextIdProperty, CellHelpContextId(code));
}

// A whole rung selected leaves the buttons as they are; only its end raises them all.
void LadderEditorWindow::SelectRung(int row) {
    if (row < 0) DeselectNumberBar();
}

void LadderEditorWindow::DeselectNumberBar() {
    // An exclusive group refuses to uncheck its last checked button, so the rule is lifted for the
    // loop and put back afterwards.
    rung_buttons_.setExclusive(false);
    for (QPushButton* button : RungButtons) button->setChecked(false);
    rung_buttons_.setExclusive(true);
}

void LadderEditorWindow::ShowCellMenu() {
    // popup returns at once, with the menu still open; the chosen item is reported later through
    // its action.
    if (parts_.EditMenu) parts_.EditMenu->popup(QCursor::pos());
}

void LadderEditorWindow::ApplyEditMenu(const EditMenu& menu) {
    ShowEditMenu(parts_.CellItems, parts_.edit_actions, menu);
}

void LadderEditorWindow::CellItems_Click(int index) { plinkqv::RunCellItem(ctx_, index); }

// Goes through the bar, not straight to the scroll rule: valueChanged then calls VerticalScroll.
// The bar limits the value to its range, and an unchanged value does nothing.
void LadderEditorWindow::SetEditorScrollValue(int top) { RungScrollBar->setValue(top); }

// start() on a running timer begins the full interval again.
void LadderEditorWindow::RestartScrollTimer() { ScrollTimer.start(); }

void LadderEditorWindow::SetDrawingAreaEnabled(bool enabled) {
    // The block works the other way round from the parameter: enabled means not blocked.
    drawing_area_block_->SetBlocked(!enabled);
}

void LadderEditorWindow::StartBlinkTimer() { BlinkTimer.start(); }

// The print-footer edit mode.

void LadderEditorWindow::ShowFooter() {
    // Without a print-footer view the mode cannot be entered, and the call does nothing.
    if (!parts_.print_footer) return;
    PrintFooterContext footer{.editor = ctx_, .view = *parts_.print_footer, .state = footer_state_};
    // The qualifier is needed: a plain ShowFooter would name this member function, not the rule.
    plinkqv::ShowFooter(footer);
}

void LadderEditorWindow::ShowControls(bool bShow) {
    if (!parts_.print_footer) return;
    PrintFooterContext footer{.editor = ctx_, .view = *parts_.print_footer, .state = footer_state_};
    plinkqv::ShowControls(footer, bShow);
}

void LadderEditorWindow::SetFooterLabel(const std::string& text) {
    SetFittedText(FooterPicture->ProgramPathLabel, QString::fromStdString(text));
}

void LadderEditorWindow::SetFooterBoxText(int box, const std::string& text) {
    FooterPicture->SetBoxText(box, QString::fromStdString(text));
}

void LadderEditorWindow::ShowFooterPanel(bool shown) {
    // The panel and its button must not hand their focus down the tab chain as they go: a rung
    // button taking it that way would select its rung.
    if (QWidget* focus = QApplication::focusWidget();
        !shown && focus && (focus == FooterOkButton || FooterPicture->isAncestorOf(focus)))
        CellGrid->setFocus(Qt::OtherFocusReason);
    // The focus has been moved by now. Hiding the panel first would let Qt choose the next widget
    // itself.
    RungScrollBar->setVisible(!shown);
    FooterPicture->setVisible(shown);
    FooterOkButton->setVisible(shown);
    // The button starts at 8880 twips, while the panel reaches down to 7920 + 1215 = 9135. They
    // overlap, so the button has to lie on top to be seen and clicked whole.
    if (shown) FooterOkButton->raise();
    FooterPicture->FooterCaptions[kFooterPageBox]->setEnabled(!shown);
}

void LadderEditorWindow::GreyRungCommentBoxes() { SetCommentBoxBackColor(kCommentBoxBackColor); }

void LadderEditorWindow::SetCommentBoxBackColor(Rgb back) {
    for (int row = 0; row < kVisibleRungs; ++row) {
        QPlainTextEdit* box = CellGrid->CommentBox(row);
        QPalette palette = box->palette();
        // Base is the palette role that text boxes paint their background with; Window would not
        // colour the typing area.
        palette.setColor(QPalette::Base, ToQColor(back));
        box->setPalette(palette);
    }
}

void LadderEditorWindow::SetPageField(const std::string& text) {
    // State and box are set together, because text set by code does not come back through
    // on_edited.
    footer_state_.box_texts[kFooterPageBox] = text;
    SetFooterBoxText(kFooterPageBox, text);
}

void LadderEditorWindow::SetCommentAndHeadingBackColor(Rgb back) {
    SetCommentBoxBackColor(back);
    CellGrid->SetHeaderBackColor(back);
}

// Puts the frame at the origin with a size given in design twips. Each direction has its own
// ratio, so width and height are converted separately.
void LadderEditorWindow::PlaceWindowTwips(int width, int height) {
    const DesignRatio ratio = DesignRatioOf(parts_.metrics);
    Frame()->move(0, 0);
    Frame()->resize(DesignTwipsToPixelsRounded(width, ratio.x),
                    DesignTwipsToPixelsRounded(height, ratio.y));
}

// User actions.

void LadderEditorWindow::OnCellMouse(const GridHit& hit, CellEvent event, int button) {
    const CellMouse mouse{hit.control, event, hit.index, button, hit.x, hit.y, hit.w, hit.h};
    // The rules decide whether the cell takes the focus; without an answer it stays where it was.
    if (const std::optional<CellFocus> focus = HandleCellMouse(ctx_, mouse))
        FocusCell(focus->kind, focus->index);
}

void LadderEditorWindow::OnCellMove(const GridHit& hit) {
    // The control is tested first, because hit.index counts contacts for these two controls alone;
    // for others the contact must not be looked up.
    const bool label_visible = (hit.control == CellControl::ContactPicture ||
                                hit.control == CellControl::ContactOperandLabel) &&
                               CellGrid->Contact(hit.index).operand.visible;
    CellGrid->setCursor(CellCursor(
        CellPointerKey(ctx_, hit.control, hit.index, hit.x, hit.y, hit.w, hit.h, label_visible)));
}

void LadderEditorWindow::OnCellKey(QKeyEvent* event, bool press) {
    // Some platforms send a release with each repeat of a held key. Those are skipped, while
    // repeated presses count, so a held key goes on acting.
    if (event->isAutoRepeat() && !press) return;
    // Keys go by the cell that has the focus in the grid, not by the selection in the state.
    const int kind = CellGrid->FocusKind();
    if (press) {
        const int key = VirtualKeyOf(*event);
        if (kind == kCellConnection)
            ConnectionKeyDown(ctx_, key);
        else if (kind == kCellContact || kind == kCellCoil)
            CellKeyDown(ctx_, key, ShiftBitsOf(*event));
    } else if (kind == kCellContact || kind == kCellCoil) {
        // Connection cells act on the press alone, so their release goes nowhere.
        CellKeyUp(ctx_, kind);
    }
}

// The button numbers are 1 for left, 2 for right and 4 for middle. The checked state is read at
// the time of the call; on a left click the button has changed it already.
void LadderEditorWindow::OnRungButton(int row, int button) {
    RungButtonReleased(ctx_, row, button, RungButtons[static_cast<size_t>(row)]->isChecked());
}

void LadderEditorWindow::OnHorizontalScroll(int value) {
    // The rule reckons in twips, so the pixel sizes are converted going in and the result coming
    // out. Just x changes; the vertical position is kept.
    const int left = CellAreaLeft(
        PixelsToTwips(RungNumberPicture->x()), PixelsToTwips(RungNumberPicture->width()),
        PixelsToTwips(CellGrid->CellRect(kCellContact, 0).width()), value);
    CellGrid->move(TwipsToPixelsRounded(left), CellGrid->y());
    // Gives the keyboard back to the selected cell after the grid has moved.
    FocusSelectedCell();
}

// Sees the events of all child widgets before they do; returning true keeps an event from its
// widget. The order of the tests counts: wheel first, then the comment boxes' own filter, then the
// window's keys, then the rung buttons.
bool LadderEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // Every wheel event over the window scrolls the rungs, and nothing else.
    if (event->type() == QEvent::Wheel) {
        OnWheel(*static_cast<QWheelEvent*>(event));
        return true;
    }
    // For the window itself the filter handles nothing but the wheel.
    if (watched == this) return QWidget::eventFilter(watched, event);
    // A character refused here ends its way at once, so it does not reach FormKeyDown either.
    if (CommentRowOf(watched) >= 0 && FilterRungCommentEvent(event)) return true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int vk = VirtualKeyOf(*key);
        // Called for keys without a number as well, with 0. The rule sees the key before the
        // focused control does.
        FormKeyDown(ctx_, vk, ShiftBitsOf(*key), FooterMode(), RungCommentFocus());
        // The range covers paging, End, Home and the arrows as long as their constants stay
        // consecutive in that order. Insert and Delete are mapped too but are not navigation.
        const bool navigation = vk >= kKeyPageUp && vk <= kKeyDown;
        // The navigation keys are the window's; only the comment boxes move their caret too.
        if (navigation && !FooterMode() && !RungCommentFocus() &&
            !qobject_cast<QPlainTextEdit*>(watched) &&
            !qobject_cast<QPlainTextEdit*>(watched->parent()))
            return true;
    }
    if (const int row = RungButtonRowOf(watched); row >= 0) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The filter runs before the button handles the release, so the mark is there when
            // clicked is emitted. Right and middle releases cause no clicked signal and are passed
            // on directly.
            if (mouse->button() == Qt::LeftButton) left_release_row_ = row;
            if (mouse->button() == Qt::RightButton) OnRungButton(row, 2);
            if (mouse->button() == Qt::MiddleButton) OnRungButton(row, 4);
        } else if (event->type() == QEvent::FocusIn) {
            // A focus change alone is not enough: focus set by code, or by a window becoming
            // active, has another reason and must not select a rung.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Only a left press or Tab gives a rung button the focus.
            const bool by_left = reason == Qt::MouseFocusReason &&
                                 (QGuiApplication::mouseButtons() & Qt::LeftButton);
            if (!FooterMode() &&
                (by_left || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
                OnRungButton(row, 1);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Finds a rung button by identity; -1 means that the widget is not one of them.
int LadderEditorWindow::RungButtonRowOf(const QObject* watched) const {
    for (int row = 0; row < kVisibleRungs; ++row)
        if (RungButtons[static_cast<size_t>(row)] == watched) return row;
    return -1;
}

// Rung comment boxes.

int LadderEditorWindow::CommentRowOf(const QObject* watched) const {
    // The comparison is with the box itself. Its inner viewport is a separate widget and gives -1.
    for (int row = 0; row < kVisibleRungs; ++row)
        if (CellGrid->CommentBox(row) == watched) return row;
    return -1;
}

// Notes the focus for RungCommentFocus and stops characters the comment rules refuse. Focus events
// are recorded but still passed on, since the box needs them for its caret.
bool LadderEditorWindow::FilterRungCommentEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: ctx_.state.rung_comment_focus = 1; break;
    case QEvent::FocusOut: ctx_.state.rung_comment_focus = 0; break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter makes a new line by its key, whatever text the event carries.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return !RungCommentKeyAccepted(U'\r', ctx_.simulation_running);
        // Taken as a value for the lambda, so that the character test sees the same simulation
        // state throughout.
        const bool simulation = ctx_.simulation_running;
        return TypesRefusedCharacter(
            *key, [simulation](char32_t c) { return RungCommentKeyAccepted(c, simulation); });
    }
    default: break;
    }
    return false;
}

void LadderEditorWindow::OnRungCommentChanged(int row) {
    IgnoreHandlerFailure([&] {
        // The signal carries no text, so the whole comment is read from the box; the rules' answer
        // is then applied to that same box.
        QPlainTextEdit* box = CellGrid->CommentBox(row);
        ApplyKeptEdit(box, RungCommentEdited(ctx_, row, box->toPlainText().toStdString()));
    });
}

// Dropped files.

// A program file is taken only while the program can be edited: not in the print-footer mode,
// whose texts would land in the new program, nor during a simulation.
bool LadderEditorWindow::TakesDrops() const { return !FooterMode() && !ctx_.simulation_running; }

void LadderEditorWindow::dragEnterEvent(QDragEnterEvent* event) {
    // An event that is not accepted shows the user that nothing can be dropped here.
    if (!TakesDrops() || LocalFiles(event->mimeData()).empty()) return;
    // Copy is set whatever the source proposes. A move could make the source delete the file after
    // the drop.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void LadderEditorWindow::dragMoveEvent(QDragMoveEvent* event) {
    // Tested again on each move, so a simulation started during the drag is taken into account.
    if (!TakesDrops() || LocalFiles(event->mimeData()).empty()) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void LadderEditorWindow::dropEvent(QDropEvent* event) {
    if (!TakesDrops()) return;
    // The paths are taken out now, because the event and its data are gone by the time the queued
    // call runs.
    std::vector<std::string> files = LocalFiles(event->mimeData());
    if (files.empty()) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Once the drop has ended: its boxes and the load must not keep the drag's source waiting.
    QMetaObject::invokeMethod(
        this, [this, files = std::move(files)] { OpenDroppedFiles(files); }, Qt::QueuedConnection);
}

void LadderEditorWindow::OpenDroppedFiles(const std::vector<std::string>& files) {
    IgnoreHandlerFailure([&] {
        // Several files may have been dropped; the rule picks at most one, and without a result
        // nothing is loaded.
        if (const std::optional<std::string> file = DroppedProgramFile(files, ctx_.messages))
            if (parts_.load_file) parts_.load_file(*file);
    });
}

// The wheel.

void LadderEditorWindow::OnWheel(const QWheelEvent& event) {
    if (FooterMode()) return;  // the rungs stay put behind the footer panel
    const Qt::ScrollPhase phase = event.phase();
    // Both directions are handed over, with a mark for the start or end of a touch gesture. One
    // notch of an ordinary wheel is 120, in eighths of a degree.
    const WheelTurn turn{event.angleDelta().y(), event.angleDelta().x(),
                         phase == Qt::ScrollBegin || phase == Qt::ScrollEnd};
    // The new value scrolls the rungs and redraws them.
    if (const std::optional<int> value = WheelScrollValue(
            turn, RungScrollBar->value(), RungScrollBar->minimum(), RungScrollBar->maximum()))
        IgnoreHandlerFailure([&] { RungScrollBar->setValue(*value); });
}

// The size rules.

void LadderEditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // ApplyResizeRules resizes the frame, which brings this event back while it is still working.
    // The flag stops that recursion, and a hidden window is left alone.
    if (!isVisible() || in_resize_) return;
    in_resize_ = true;
    ApplyResizeRules();
    in_resize_ = false;
}

// Limits the frame's size, then arranges the scroll bars and a docked error list around it. Each
// step reads sizes the one before has settled: the horizontal bar needs the final width, the
// vertical bar the place of the horizontal one.
void LadderEditorWindow::ApplyResizeRules() {
    QWidget* frame = Frame();
    if (frame->pos() != QPoint(0, 0)) frame->move(0, 0);
    // The rules are in design twips on this display.
    const DesignRatio ratio = DesignRatioOf(parts_.metrics);
    auto twips_x = [&](int pixels) { return PixelsToDesignTwips(pixels, ratio.x); };
    auto twips_y = [&](int pixels) { return PixelsToDesignTwips(pixels, ratio.y); };
    // A callback that is not set counts as "not visible" or "not docked".
    const bool errors_visible = parts_.error_list_visible && parts_.error_list_visible();
    const bool docked = parts_.docked_layout && parts_.docked_layout();
    // Stays empty while the error list is visible or has no frame; the height rule gets a bottom
    // edge just for a hidden list.
    std::optional<int> hidden_list_bottom;
    if (!errors_visible && parts_.error_list_frame)
        if (const QWidget* errors = parts_.error_list_frame())
            hidden_list_bottom = twips_y(errors->y() + errors->height());
    const TwipsSize clamped =
        ClampEditorSize({twips_x(frame->width()), twips_y(frame->height())},
                        EditorMaxHeight(docked, hidden_list_bottom, FooterMode()));
    const QSize wanted(DesignTwipsToPixelsRounded(clamped.width, ratio.x),
                       DesignTwipsToPixelsRounded(clamped.height, ratio.y));
    // Compared in twips, the unit of the rule, so a size within the limits causes no resize
    // through pixel rounding.
    if (twips_x(frame->width()) != clamped.width || twips_y(frame->height()) != clamped.height)
        frame->resize(wanted);

    if (width() >= DrawingAreaPicture->width()) {
        // Put back before hiding, so that a grid scrolled sideways returns to its start; the user
        // could not bring it back with a hidden bar.
        HorizontalScrollBar->setValue(HorizontalScrollBar->minimum());
        HorizontalScrollBar->hide();
    } else {
        const int bar_height = HorizontalScrollBar->height();
        // The place is worked out in design twips, like the size rules. The maximum below uses
        // plain twips instead, the unit in which OnHorizontalScroll reads the value.
        const int top = DesignTwipsToPixelsRounded(
            HScrollTop(twips_y(height()), twips_y(bar_height), errors_visible), ratio.y);
        HorizontalScrollBar->setGeometry(0, top, width(), bar_height);
        HorizontalScrollBar->setMaximum(
            HScrollMax(PixelsToTwips(DrawingAreaPicture->width()), PixelsToTwips(width()),
                       PixelsToTwips(CellGrid->CellRect(kCellContact, 0).width())));
        HorizontalScrollBar->setMinimum(0);
        HorizontalScrollBar->show();
    }
    // Sits against the right edge: a window 900 pixels wide with a bar of 17 puts it at 883. It
    // ends at the horizontal bar if that is shown, so the two do not overlap.
    RungScrollBar->setGeometry(
        width() - RungScrollBar->width(), RungScrollBar->y(), RungScrollBar->width(),
        HorizontalScrollBar->isVisible() ? HorizontalScrollBar->y() : height());

    // A docked error list is put directly below the frame, with the same width.
    if (docked && errors_visible && parts_.error_list_frame) {
        if (QWidget* errors = parts_.error_list_frame()) {
            const int top = frame->height();
            const int main_height = parts_.main_height ? parts_.main_height() : 0;
            // With a main height of 12000 and the list starting at 9000, 1700 twips remain. With
            // 10000 the result is -300, and the list gets height 0, as it does when no main height
            // is supplied.
            const int height_twips = main_height - twips_y(top) - 1300;
            errors->setGeometry(errors->x(), top, frame->width(),
                                std::max(0, DesignTwipsToPixelsRounded(height_twips, ratio.y)));
        }
    }
    // Checked once more at the end, so the frame finishes at the origin whatever the resizing did
    // to its position.
    if (frame->pos() != QPoint(0, 0)) frame->move(0, 0);
}

}  // namespace plinkqv
