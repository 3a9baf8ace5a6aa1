#pragma once
// The drawing area of the ladder editor (CellGrid): the column headers and the ten visible
// rungs of three contact cells, three connection cells and a coil cell, painted by one widget.
// Every cell keeps its picture and back colour between repaints; a paint only composes pictures
// and labels. Mouse events are hit-tested to the cell control under the pointer, labels first.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QWidget>

#include "editor/cell_events.h"
#include "editor/ladder_symbols.h"

namespace plinkqv {

// A label inside a cell picture, in the picture's inner pixels.
struct CellLabel {
    bool visible = false;
    QString text;
    QPoint position;
};

// One cell picture. The picture is written only by the editor's cell routines.
struct GridCell {
    QImage picture;  // inner size of the cell, without its one-pixel frame
    Rgb back = 0xFFFFFF;
    CellPicture drawn;  // what the picture shows, so that an unchanged cell is not painted again
    CellLabel operand;  // ContactOperandLabel / CoilOperandLabel
    QString comment;    // ContactCommentLabel / CoilCommentLabel
    // Coil cells: the coil-function picture box.
    bool function_visible = false;
    QImage function_picture;
    QPoint function_position;
};

// Puts a drawn picture into a cell: its back colour, and its pixels unless they show it already.
void ShowCellPicture(GridCell& cell, CellPicture&& picture);

// Where a mouse event landed: the control, its index and the position in the cell picture's inner
// pixels with the picture's inner size.
struct GridHit {
    CellControl control = CellControl::ContactPicture;
    int index = 0;
    double x = 0, y = 0, w = 1, h = 1;
};

class LadderGrid : public QWidget {
    Q_OBJECT
public:
    // Design size of the area and of its parts, in twips.
    static constexpr int kDesignWidth = 13245, kDesignHeight = 7485;
    static constexpr int kCellWidth = 1455, kCellHeight = 735;
    static constexpr int kCellPitchX = 1440, kRowPitch = 720, kFirstRowTop = 270;
    static constexpr int kCommentBoxLeft = 10080, kCommentBoxWidth = 3015;
    static constexpr int kHeaderHeight = 285;

    explicit LadderGrid(QWidget* parent = nullptr);

    GridCell& Contact(int e) { return contacts_[static_cast<size_t>(e)]; }
    GridCell& Connect(int e) { return connects_[static_cast<size_t>(e)]; }
    GridCell& Coil(int k) { return coils_[static_cast<size_t>(k)]; }
    const GridCell& Contact(int e) const { return contacts_[static_cast<size_t>(e)]; }
    const GridCell& Connect(int e) const { return connects_[static_cast<size_t>(e)]; }
    const GridCell& Coil(int k) const { return coils_[static_cast<size_t>(k)]; }

    // Pixel geometry at the present size: a cell's outer rectangle, the inner size of every cell
    // picture and the label sizes.
    QRect CellRect(int kind, int index) const;
    QSize InnerCellSize() const;
    QRect HeaderRect(int i) const;  // column header i, 0..7
    QSize OperandLabelSize(bool coil) const;
    QSize FunctionPictureSize() const;
    QRect CommentLabelRect() const;  // inside a cell picture

    void SetHeaders(const std::array<QString, 8>& texts);
    // The column headers' back colour: grey on screen, white in the printout in detail.
    void SetHeaderBackColor(Rgb back);
    void SetOperandFont(const QFont& font);
    QPlainTextEdit* CommentBox(int row) const { return boxes_[static_cast<size_t>(row)]; }

    // The cell that has the keyboard focus (kind and screen index), and the pointer shape.
    void SetFocusCell(int kind, int index);
    int FocusKind() const { return focus_kind_; }

    // Where a point of the widget lies, labels first; nullopt outside every cell.
    std::optional<GridHit> HitTest(QPoint point) const;

    // Draws the headers and cells at the widget's size, as a paint does.
    void Compose(QPainter& painter) const;
    void Compose(QPainter& painter, const QRect& area) const;

    std::function<void(const GridHit&, CellEvent, int button)> on_mouse;
    std::function<void(const GridHit&)> on_move;
    std::function<void(QKeyEvent*, bool press)> on_key;
    // The cell pictures were made anew at another size (blank): the cells want drawing again.
    std::function<void()> on_pictures_resized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    double ScaleX() const;
    double ScaleY() const;
    int Px(double twips) const;
    int Py(double twips) const;
    bool ResizePictures();  // whether any picture was made anew
    void PaintCell(QPainter& painter, const GridCell& cell, QRect rect, bool coil) const;
    enum class LabelKind { Operand, CoilOperand, Comment };
    QImage LabelPicture(const QString& text, LabelKind kind) const;
    std::optional<GridHit> LabelHit(QPoint point) const;

    std::array<GridCell, 30> contacts_;
    std::array<GridCell, 30> connects_;
    std::array<GridCell, 10> coils_;
    std::array<QString, 8> headers_;
    Rgb header_back_;
    std::array<QPlainTextEdit*, 10> boxes_{};
    QFont operand_font_;
    QFont comment_font_;
    QFont header_font_;
    QList<QLine> frame_lines_;        // the cells' frames
    std::array<QRect, 3> uncovered_;  // what no header or cell covers at the present size
    mutable std::unordered_map<QString, QImage>
        label_pictures_;  // laid-out labels by kind and text
    int focus_kind_ = -1;
    int focus_index_ = 0;
    std::optional<GridHit> pressed_;  // the control that took the press, until its release
    bool double_clicked_ = false;     // the press was a double click: its release clicks nothing
};

}  // namespace plinkqv
