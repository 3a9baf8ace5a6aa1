/*
 * Draws the ladder's visible cells, column headings and label texts into one widget and turns
 * mouse and key input into hits on single cells. The geometry comes from design sizes in twips
 * scaled to the widget's present size, so painting and hit testing work on the same rectangles.
 * ShowCellPicture fills a cell's stored picture, and Compose later puts pictures, labels and
 * frames together on the painter. A resize replaces the pictures and rebuilds the frame lines and
 * white strips that Compose reads, then asks through on_pictures_resized for the cells to be drawn
 * again. Input leaves through the callbacks on_mouse, on_move and on_key, which may be unset.
 */
#include "editor/ui/ladder_grid.h"

#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "editor/editor_state.h"
#include "editor/ui/ladder_painter.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"

namespace plinkqv {
namespace {

// Seven cell columns (three contacts, three connections, the coil) and the comment box column; the
// texts given to SetHeaders must match this number.
constexpr int kHeaderCount = 8;
// These label and picture sizes are design twips; they become pixels only through Px and Py.
constexpr int kCommentLabelTop = 480, kCommentLabelHeight = 255;
constexpr int kOperandLabelWidth = 468, kOperandLabelHeight = 372;
constexpr int kCoilLabelWidth = 408, kCoilLabelHeight = 348;
constexpr int kFunctionPictureWidth = 165, kFunctionPictureHeight = 255;
constexpr Rgb kHeaderBack = 0xE0E0E0;

// The numbers are single bits. Other buttons give 0, which is still passed to on_mouse, so
// handlers must expect it.
int ButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// A picture's size in the widget's pixels, and a part of it in the picture's own pixels.
QSize LogicalSize(const QImage& picture) { return picture.deviceIndependentSize().toSize(); }
// At a ratio of 1.5 the part (10, 4, 20, 8) becomes (15, 6, 30, 12). drawImage takes its source
// rectangle in these pixels while the target stays in widget pixels.
QRectF PixelsOf(const QImage& picture, const QRect& part) {
    const double ratio = picture.devicePixelRatio();
    return {part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio};
}

}  // namespace

// Repaints the stored picture only when its size, back colour or primitives differ from what was
// last drawn, which keeps a full redraw of unchanged cells cheap. No repaint of the widget is
// scheduled here; the caller has to ask for it.
void ShowCellPicture(GridCell& cell, CellPicture&& picture) {
    // Set even when nothing is painted, because ResizePictures fills a new picture with this
    // colour.
    cell.back = picture.back;
    const bool same = picture.width == cell.drawn.width && picture.height == cell.drawn.height &&
                      picture.back == cell.drawn.back &&
                      picture.primitives == cell.drawn.primitives;
    if (same) return;
    PaintCellPicture(cell.picture, picture);
    // The move empties the argument, so it has to follow the painting.
    cell.drawn = std::move(picture);
}

LadderGrid::LadderGrid(QWidget* parent) : QWidget(parent), header_back_(kHeaderBack) {
    setObjectName("picHScroll");
    setProperty(kControlKindProperty, "PictureBox");
    // Qt does not clear the widget before a paint event with this attribute, so Compose must
    // itself fill the ground around the cells.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held and on_move would miss
    // plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    operand_font_ = QFont("Times New Roman");
    SetDesignPointSize(operand_font_, 9.75);
    operand_font_.setBold(true);
    comment_font_ = QFont("Arial");
    SetDesignPixelSize(comment_font_, 10);
    header_font_ = QFont("Arial");
    SetDesignPixelSize(header_font_, 11);
    for (int row = 0; row < kVisibleRungs; ++row) {
        auto* box = new QPlainTextEdit(this);
        box->setObjectName("Text1");
        // The boxes share one object name; this property tells the rows apart.
        box->setProperty("index", row);
        // Tab moves on to the next control instead of entering a tab character in the comment.
        box->setTabChangesFocus(true);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        // Files dropped on a box are the window's: the box takes no drop of its own.
        box->setAcceptDrops(false);
        // The text area of a scrolling widget is its viewport, a widget with a drop setting of its
        // own, so both are switched off.
        box->viewport()->setAcceptDrops(false);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setFrameShape(QFrame::Box);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, ToQColor(0xE0E0E0));
        box->setPalette(palette);
        // Uses the same row top and pitch as CellRect, which keeps each box level with its rung.
        PlaceTwips(box, kCommentBoxLeft, kFirstRowTop + kRowPitch * row, kCommentBoxWidth,
                   kCellHeight);
        boxes_[static_cast<size_t>(row)] = box;
    }
    PlaceTwips(this, 450, 0, kDesignWidth, kDesignHeight);
    // A hidden widget gets its resize event only when shown, so the pictures are made here for
    // cells drawn before that. The size must be set first, as the scale is derived from it.
    ResizePictures();
}

// Present width over design width: 1.0 at the design size, 1.5 when the grid is half as wide
// again.
double LadderGrid::ScaleX() const {
    return width() / (static_cast<double>(kDesignWidth) / kTwipsPerPixel);
}
double LadderGrid::ScaleY() const {
    return height() / (static_cast<double>(kDesignHeight) / kTwipsPerPixel);
}
// Rounds to the nearest pixel. Positions are rounded edge by edge from their twips, not summed
// from rounded widths, so errors do not add up across the columns.
int LadderGrid::Px(double twips) const {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel * ScaleX()));
}
int LadderGrid::Py(double twips) const {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel * ScaleY()));
}

// Contacts and connections count three to a rung, row by row, and alternate across it; a coil's
// index is its row. Index 7 is row 2, column 1: the contact lies at 2 pitches from the left, the
// connection at 3, while coils lie at 6. A kind that is neither coil nor connection is placed as a
// contact.
QRect LadderGrid::CellRect(int kind, int index) const {
    int left = 0, top = 0;
    if (kind == kCellCoil) {
        left = 6 * kCellPitchX;
        top = kFirstRowTop + kRowPitch * index;
    } else {
        const int column = index % 3;
        left = column * 2 * kCellPitchX + (kind == kCellConnection ? kCellPitchX : 0);
        top = kFirstRowTop + kRowPitch * (index / 3);
    }
    // A QRect built from two points includes its bottom right point, hence the 1 taken off each
    // end.
    return QRect(QPoint(Px(left), Py(top)),
                 QPoint(Px(left + kCellWidth) - 1, Py(top + kCellHeight) - 1));
}

// Headings 0 to 6 stand over the cell columns in CellRect's order; the last one takes the width of
// the comment boxes.
QRect LadderGrid::HeaderRect(int i) const {
    const int left = i * kCellPitchX;
    const int right = left + (i == kHeaderCount - 1 ? kCommentBoxWidth : kCellWidth);
    return {QPoint(Px(left), 0), QPoint(Px(right) - 1, Py(kHeaderHeight) - 1)};
}

// The cell less its one-pixel frame on each side. The first contact's size serves for the pictures
// of all three kinds.
QSize LadderGrid::InnerCellSize() const {
    const QRect outer = CellRect(kCellContact, 0);
    return {outer.width() - 2, outer.height() - 2};
}

QSize LadderGrid::OperandLabelSize(bool coil) const {
    return coil ? QSize(Px(kCoilLabelWidth), Py(kCoilLabelHeight))
                : QSize(Px(kOperandLabelWidth), Py(kOperandLabelHeight));
}

QSize LadderGrid::FunctionPictureSize() const {
    return {Px(kFunctionPictureWidth), Py(kFunctionPictureHeight)};
}

// Relative to the cell's inside, yet as wide as the whole cell with its frame; PaintCell and
// LabelHit both cut it to the inside.
QRect LadderGrid::CommentLabelRect() const {
    return {0, Py(kCommentLabelTop), Px(kCellWidth), Py(kCommentLabelHeight)};
}

void LadderGrid::SetHeaderBackColor(Rgb back) {
    header_back_ = back;
    update();
}

void LadderGrid::SetHeaders(const std::array<QString, 8>& texts) {
    headers_ = texts;
    update();
}

void LadderGrid::SetOperandFont(const QFont& font) {
    operand_font_ = font;
    // Cached label pictures were drawn in the old font, and their key does not tell fonts apart.
    label_pictures_.clear();
    update();
}

void LadderGrid::SetFocusCell(int kind, int index) {
    focus_kind_ = kind;
    focus_index_ = index;
}

// Gives true when at least one picture was replaced; the new ones hold only their back colour, so
// the caller must have the cells drawn again.
bool LadderGrid::ResizePictures() {
    const QSize inner = InnerCellSize();
    // A grid too small for any inside keeps its old pictures and asks for no redraw.
    if (inner.width() <= 0 || inner.height() <= 0) return false;
    // In device pixels, so that lines and texts are drawn sharp on a display not at 96 DPI.
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(inner) * ratio).toSize();
    bool resized = false;
    auto resize = [&](GridCell& cell) {
        // The ratio is compared as well as the size: 150 by 90 pixels is a 100 by 60 inside at
        // ratio 1.5 but a 150 by 90 inside at ratio 1.
        if (cell.picture.size() == pixels && cell.picture.devicePixelRatio() == ratio) return;
        resized = true;
        cell.picture = QImage(pixels, QImage::Format_RGB32);
        cell.picture.setDevicePixelRatio(ratio);
        cell.picture.fill(ToQColor(cell.back));
        // Forgets what was drawn, or ShowCellPicture would take the same cell content as already
        // painted and leave the new picture blank.
        cell.drawn = CellPicture{};
    };
    for (GridCell& cell : contacts_) resize(cell);
    for (GridCell& cell : connects_) resize(cell);
    for (GridCell& cell : coils_) resize(cell);
    return resized;
}

void LadderGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Label pictures have the size of their scaled boxes, so a new grid size makes them stale.
    label_pictures_.clear();
    // A size set while the grid was hidden (the DPI step of its window's load) arrives here
    // when it shows, after its cells were drawn.
    const bool redraw = ResizePictures();
    // The cells tile the rows left of the comment boxes, the headers the top band.
    const int headers_bottom = HeaderRect(0).bottom() + 1;
    const int headers_right = HeaderRect(kHeaderCount - 1).right() + 1;
    const int cells_right = CellRect(kCellCoil, 0).right() + 1;
    const int cells_bottom = CellRect(kCellCoil, kVisibleRungs - 1).bottom() + 1;
    // The lines run on the outermost pixels of each cell's rectangle, just the pixels that
    // PaintCell leaves free by starting its picture one pixel further in.
    frame_lines_.clear();
    auto frame = [this](QRect r) {
        frame_lines_ << QLine(r.topLeft(), r.topRight()) << QLine(r.bottomLeft(), r.bottomRight())
                     << QLine(r.topLeft(), r.bottomLeft()) << QLine(r.topRight(), r.bottomRight());
    };
    for (int e = 0; e < 30; ++e) {
        frame(CellRect(kCellContact, e));
        frame(CellRect(kCellConnection, e));
    }
    for (int k = 0; k < kVisibleRungs; ++k) frame(CellRect(kCellCoil, k));
    // Three strips: right of the headings, right of the cells (behind the comment boxes) and below
    // the cells.
    uncovered_ = {QRect(headers_right, 0, width() - headers_right, headers_bottom),
                  QRect(cells_right, headers_bottom, width() - cells_right, height()),
                  QRect(0, cells_bottom, cells_right, height() - cells_bottom)};
    // Comes last, so that a redraw started by the callback finds the new pictures, frame lines and
    // strips in place.
    if (redraw && on_pictures_resized) on_pictures_resized();
}

QImage LadderGrid::LabelPicture(const QString& text, LabelKind kind) const {
    // Labels repeat across rungs and scrolls: each text is laid out once, into a picture of its
    // box, and only composed afterwards.
    const QString key = QString::number(int(kind)) + QLatin1Char('|') + text;
    if (auto found = label_pictures_.find(key); found != label_pictures_.end())
        return found->second;
    // Keeps the cache from growing without end. Everything goes at once, and texts still in view
    // are laid out again when next painted.
    if (label_pictures_.size() > 4096) label_pictures_.clear();
    const QSize box = kind == LabelKind::Comment   ? CommentLabelRect().size()
                      : kind == LabelKind::Operand ? OperandLabelSize(false)
                                                   : OperandLabelSize(true);
    const double ratio = devicePixelRatioF();
    QImage picture((QSizeF(box) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    // A transparent ground lets the cell's symbol show through around the letters.
    picture.fill(Qt::transparent);
    // An empty box gives a picture without pixels, which a QPainter cannot open; it is cached as
    // it is and PaintCell then skips it.
    if (!box.isEmpty()) {
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        painter.setFont(kind == LabelKind::Comment ? comment_font_ : operand_font_);
        // Only contact operands are centred; coil operands and comments start at the left.
        const int align = kind == LabelKind::Operand ? Qt::AlignHCenter : Qt::AlignLeft;
        painter.drawText(QRect(QPoint(0, 0), box), align | Qt::AlignTop, text);
    }
    return label_pictures_.emplace(key, picture).first->second;
}

// Paints from back to front: cell picture, a coil's function picture, operand, comment. The frame
// is left to Compose.
void LadderGrid::PaintCell(QPainter& painter, const GridCell& cell, QRect rect, bool coil) const {
    const QPoint inner = rect.topLeft() + QPoint(1, 1);
    painter.drawImage(inner, cell.picture);
    const QRect clip(inner, LogicalSize(cell.picture));
    // A label's picture, cut to the cell's inside.
    auto compose = [&](QPoint at, const QImage& picture) {
        // A label 30 pixels wide that starts 10 pixels left of the inside keeps its right 20
        // pixels; at ratio 2 these are read from x 20, width 40, of its picture.
        const QRect target = QRect(at, LogicalSize(picture)).intersected(clip);
        if (!target.isEmpty())
            painter.drawImage(target, picture, PixelsOf(picture, target.translated(-at)));
    };
    if (coil && cell.function_visible) {
        // The picture box shows its picture from the top left, cut to the box.
        const QRect box(inner + cell.function_position, FunctionPictureSize());
        const QRect target =
            box.intersected(QRect(box.topLeft(), cell.function_picture.size())).intersected(clip);
        if (!target.isEmpty())
            painter.drawImage(target, cell.function_picture, target.translated(-box.topLeft()));
    }
    if (cell.operand.visible)
        compose(
            inner + cell.operand.position,
            LabelPicture(cell.operand.text, coil ? LabelKind::CoilOperand : LabelKind::Operand));
    if (!cell.comment.isEmpty())
        compose(inner + CommentLabelRect().topLeft(),
                LabelPicture(cell.comment, LabelKind::Comment));
}

// Paints what touches the area, in widget coordinates. The rung comment boxes are child widgets
// that paint themselves, so they are not part of this.
void LadderGrid::Compose(QPainter& painter, const QRect& area) const {
    // White only where no header or cell covers the area: one large fill per paint costs more
    // than every cell together.
    for (const QRect& part : uncovered_) {
        const QRect white = part.intersected(area);
        if (!white.isEmpty()) painter.fillRect(white, Qt::white);
    }
    painter.setFont(header_font_);
    for (int i = 0; i < kHeaderCount; ++i) {
        const QRect box = HeaderRect(i);
        if (!box.intersects(area)) continue;
        painter.fillRect(box, ToQColor(header_back_));
        painter.setPen(Qt::black);
        // A one-pixel outline covers one pixel more than its rectangle's width and height, so the
        // rectangle is shrunk to keep the border inside the heading.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(box, Qt::AlignCenter, headers_[static_cast<size_t>(i)]);
    }
    // Only the cells the area touches.
    auto paint = [&](const GridCell& cell, QRect rect, bool coil) {
        if (rect.intersects(area)) PaintCell(painter, cell, rect, coil);
    };
    for (int e = 0; e < 30; ++e) paint(Contact(e), CellRect(kCellContact, e), false);
    for (int e = 0; e < 30; ++e) paint(Connect(e), CellRect(kCellConnection, e), false);
    for (int k = 0; k < kVisibleRungs; ++k) paint(Coil(k), CellRect(kCellCoil, k), true);
    // The cells' one-pixel frames, all in one pass.
    painter.setPen(QPen(Qt::black, 0));
    // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's scale. The list is
    // filled by resizeEvent and is empty before the first one.
    painter.drawLines(frame_lines_);
}

void LadderGrid::Compose(QPainter& painter) const { Compose(painter, rect()); }

void LadderGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    Compose(painter, event->rect());
}

// Finds the label or function picture under a point; positions count from its visible part. In a
// coil cell the function picture goes before the operand, and the operand before the comment.
// Connection cells have no labels.
std::optional<GridHit> LadderGrid::LabelHit(QPoint point) const {
    const QSize inner_size = InnerCellSize();
    auto hit = [&](CellControl control, int index, QRect rect) -> std::optional<GridHit> {
        if (!rect.contains(point)) return std::nullopt;
        return GridHit{control,
                       index,
                       double(point.x() - rect.left()),
                       double(point.y() - rect.top()),
                       double(rect.width()),
                       double(rect.height())};
    };
    // Moves a rectangle from cell to widget coordinates and cuts it as in painting, so a part
    // hidden beyond the cell's edge takes no clicks.
    auto clipped = [&](QPoint inner, QRect rect) {
        return rect.translated(inner).intersected(QRect(inner, inner_size));
    };
    for (int e = 0; e < 30; ++e) {
        const QPoint inner = CellRect(kCellContact, e).topLeft() + QPoint(1, 1);
        const GridCell& cell = Contact(e);
        if (cell.operand.visible)
            if (auto h = hit(CellControl::ContactOperandLabel, e,
                             clipped(inner, QRect(cell.operand.position, OperandLabelSize(false)))))
                return h;
        // Tested without looking at the text, so the comment area answers even in a cell with no
        // comment.
        if (auto h = hit(CellControl::ContactCommentLabel, e, clipped(inner, CommentLabelRect())))
            return h;
    }
    for (int k = 0; k < kVisibleRungs; ++k) {
        const QPoint inner = CellRect(kCellCoil, k).topLeft() + QPoint(1, 1);
        const GridCell& cell = Coil(k);
        if (cell.function_visible)
            if (auto h = hit(CellControl::CoilFunctionPicture, k,
                             clipped(inner, QRect(cell.function_position, FunctionPictureSize()))))
                return h;
        if (cell.operand.visible)
            if (auto h = hit(CellControl::CoilOperandLabel, k,
                             clipped(inner, QRect(cell.operand.position, OperandLabelSize(true)))))
                return h;
        if (auto h = hit(CellControl::CoilCommentLabel, k, clipped(inner, CommentLabelRect())))
            return h;
    }
    return std::nullopt;
}

// Labels are asked first because they lie on top of the cell pictures, which would otherwise take
// every hit. Headings and the white ground give nothing.
std::optional<GridHit> LadderGrid::HitTest(QPoint point) const {
    if (auto label = LabelHit(point)) return label;
    const QSize inner = InnerCellSize();
    auto in_cell = [&](CellControl control, int kind, int index) -> std::optional<GridHit> {
        const QRect rect = CellRect(kind, index);
        // The frame counts as part of the cell, so a position may fall just outside the picture:
        // in a cell starting at pixel 100, point 100 gives -1 and point 101 gives 0.
        if (!rect.contains(point)) return std::nullopt;
        // Positions count from the picture's inner top left, as its own drawing does.
        return GridHit{control,
                       index,
                       double(point.x() - rect.left() - 1),
                       double(point.y() - rect.top() - 1),
                       double(inner.width()),
                       double(inner.height())};
    };
    for (int e = 0; e < 30; ++e) {
        if (auto h = in_cell(CellControl::ContactPicture, kCellContact, e)) return h;
        if (auto h = in_cell(CellControl::ConnectionPicture, kCellConnection, e)) return h;
    }
    for (int k = 0; k < kVisibleRungs; ++k)
        if (auto h = in_cell(CellControl::CoilPicture, kCellCoil, k)) return h;
    return std::nullopt;
}

void LadderGrid::mousePressEvent(QMouseEvent* event) {
    // Remembered for the release. A press outside the cells stores nothing, and its release is
    // then ignored.
    pressed_ = HitTest(event->position().toPoint());
    if (pressed_ && on_mouse)
        on_mouse(*pressed_, CellEvent::MouseDown, ButtonNumber(event->button()));
}

// Reports MouseUp to the pressed control wherever the button is let go, then Click only for a left
// release on that same control that does not end a double click. A double click on a cell thus
// gives MouseDown, MouseUp, Click, DblClick, MouseUp.
void LadderGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) return;
    // The release belongs to the control that took the press, in its own coordinates.
    GridHit up = *pressed_;
    const std::optional<GridHit> here = HitTest(event->position().toPoint());
    const bool same = here && here->control == up.control && here->index == up.index;
    if (same) {
        up.x = here->x;
        up.y = here->y;
    } else {
        // Let go elsewhere, the position counts from the inner corner of the pressed control's
        // cell and can be negative or beyond its size: 20 pixels left of that corner gives -20.
        const QRect rect = up.control == CellControl::CoilPicture ||
                                   up.control == CellControl::CoilFunctionPicture ||
                                   up.control == CellControl::CoilOperandLabel ||
                                   up.control == CellControl::CoilCommentLabel
                               ? CellRect(kCellCoil, up.index)
                           : up.control == CellControl::ConnectionPicture
                               ? CellRect(kCellConnection, up.index)
                               : CellRect(kCellContact, up.index);
        up.x = event->position().x() - rect.left() - 1;
        up.y = event->position().y() - rect.top() - 1;
    }
    const int button = ButtonNumber(event->button());
    // The press state is copied and cleared before the callbacks run, so a handler with an event
    // loop of its own, such as a popup menu, does not meet the old press when new mouse events
    // arrive.
    const bool after_double = double_clicked_;
    double_clicked_ = false;
    pressed_.reset();
    if (!on_mouse) return;
    on_mouse(up, CellEvent::MouseUp, button);
    if (button == 1 && same && !after_double) on_mouse(up, CellEvent::Click, 1);
}

void LadderGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the left button has double clicks; another button's second press is a press.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    pressed_ = HitTest(event->position().toPoint());
    // Keeps the release that follows on the cell from counting as a second Click.
    double_clicked_ = true;
    if (pressed_ && on_mouse) on_mouse(*pressed_, CellEvent::DblClick, 1);
}

// Reports the cell under the pointer, even while another one holds the press. Off the cells, a
// cursor set on the grid is taken back.
void LadderGrid::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<GridHit> hit = HitTest(event->position().toPoint());
    if (hit && on_move)
        on_move(*hit);
    else if (!hit)
        unsetCursor();
}

void LadderGrid::keyPressEvent(QKeyEvent* event) {
    // F1 goes on to the main window, which opens the topic of the selected cell.
    if (event->key() == Qt::Key_F1) {
        // An ignored key event is passed by Qt to the parent widget; other keys start out accepted
        // and stop here unless the handler ignores them.
        event->ignore();
        return;
    }
    if (on_key) on_key(event, true);
}

// F1 is not held back here, so on_key can get its release without having seen the press.
void LadderGrid::keyReleaseEvent(QKeyEvent* event) {
    if (on_key) on_key(event, false);
}

}  // namespace plinkqv
