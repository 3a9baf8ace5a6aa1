/*
 * Draws the coil pictures and mouse pointers with QPainter and hands them out by string key. Both
 * lookups keep their results in function-local statics: the coil pictures are drawn together on
 * the first call, a pointer when its key is first asked for. The pointers are built from QPixmap,
 * so CellCursor needs a running QGuiApplication and belongs on its thread.
 */
#include "editor/ui/editor_pictures.h"

#include <map>

#include <QPainter>
#include <QPixmap>

namespace plinkqv {
namespace {

QImage BlankPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before any drawing.
    image.fill(Qt::white);
    return image;
}

// The contactor bracket: a top bar, a stem with a nub to the left at mid-height and a bottom bar.
// The remote-control form stands further right with its bottom bar to the left of the stem.
QImage Bracket(bool remote) {
    QImage image = BlankPicture(13, 15);
    QPainter p(&image);
    p.setPen(Qt::black);
    // The plain form has its stem at 4 and both bars from 4 to 9. The remote form has it at 7, the
    // top bar from 7 to 12, the last column of the picture, and the bottom bar from 2 to 7.
    const int stem = remote ? 7 : 4;
    p.drawLine(stem, 1, stem, 13);
    p.drawLine(stem - 2, 7, stem, 7);
    p.drawLine(stem, 1, stem + 5, 1);
    if (remote)
        p.drawLine(stem - 5, 13, stem, 13);
    else
        p.drawLine(stem, 13, stem + 5, 13);
    return image;
}

// A letter drawn from strokes on a 10 x 12 grid, so it looks the same with any font installed.
QImage Letter(char letter) {
    // The strokes stay within columns 1 to 8 and rows 1 to 10, which leaves a white border of one
    // pixel.
    QImage image = BlankPicture(10, 12);
    QPainter p(&image);
    p.setPen(Qt::black);
    switch (letter) {
    case 'S':
        p.drawLine(2, 1, 7, 1);
        p.drawLine(1, 2, 1, 4);
        p.drawLine(2, 5, 7, 5);
        p.drawLine(8, 6, 8, 9);
        p.drawLine(2, 10, 7, 10);
        break;
    case 'R':
        p.drawLine(1, 1, 1, 10);
        p.drawLine(1, 1, 7, 1);
        p.drawLine(8, 2, 8, 4);
        p.drawLine(1, 5, 7, 5);
        p.drawLine(4, 6, 8, 10);
        break;
    case 'T':
        p.drawLine(1, 1, 8, 1);
        // The bar covers columns 1 to 8, so its middle falls between 4 and 5 and the stem takes
        // both.
        p.drawLine(4, 1, 4, 10);
        p.drawLine(5, 1, 5, 10);
        break;
    case 'C':
        p.drawLine(2, 1, 8, 1);
        p.drawLine(1, 2, 1, 9);
        p.drawLine(2, 10, 8, 10);
        break;
    case 'D':
        p.drawLine(1, 1, 1, 10);
        p.drawLine(1, 1, 6, 1);
        p.drawLine(7, 2, 8, 3);
        p.drawLine(8, 4, 8, 7);
        p.drawLine(7, 9, 8, 8);
        p.drawLine(1, 10, 6, 10);
        break;
    default: break;
    }
    return image;
}

// A pointer: an arrow with a small sign beside it.
QCursor MakeCursor(const std::string& key) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The tip lies at (0, 0), the hot spot given to the cursor at the end; moving one means moving
    // the other.
    const QPolygon arrow({{0, 0}, {0, 13}, {3, 10}, {6, 16}, {8, 15}, {5, 9}, {9, 9}});
    auto draw_arrow = [&] {
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
    };
    // The line pointers have no arrow and return early, with the hot spot at (12, 12) on the line
    // itself.
    if (key == "Vertical Line" || key == "Horizontal Line") {
        p.setPen(QPen(Qt::black, 2));
        if (key == "Vertical Line")
            p.drawLine(12, 2, 12, 22);
        else
            p.drawLine(2, 12, 22, 12);
        return QCursor(pixmap, 12, 12);
    }
    // A key without a branch below ends up with this bare arrow. The white brush stays set
    // afterwards, so the circles clear it to remain hollow.
    draw_arrow();
    p.setPen(QPen(Qt::black, 1));
    if (key == "Properties") {
        p.setBrush(Qt::yellow);
        p.drawRect(12, 12, 10, 10);
        p.drawLine(14, 15, 20, 15);
        p.drawLine(14, 18, 20, 18);
    } else if (key == "Arrow Contact") {
        p.drawLine(11, 18, 15, 18);
        p.drawLine(15, 14, 15, 22);
        p.drawLine(19, 14, 19, 22);
        p.drawLine(19, 18, 23, 18);
    } else if (key == "Arrow Coil") {
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPoint(17, 18), 4, 4);
    } else if (key == "Arrow Not Allowed") {
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPoint(17, 17), 5, 5);
        p.drawLine(14, 20, 20, 14);
    }
    return QCursor(pixmap, 0, 0);
}

}  // namespace

QImage CoilFunctionPicture(const std::string& key) {
    static const std::map<std::string, QImage> pictures{
        {"IMG_148", Bracket(false)}, {"IMG_149", Bracket(true)}, {"IMG_083", Letter('S')},
        {"IMG_082", Letter('R')},    {"IMG_084", Letter('T')},   {"IMG_067", Letter('C')},
        {"IMG_068", Letter('D')},
    };
    auto found = pictures.find(key);
    return found == pictures.end() ? QImage() : found->second;
}

QCursor CellCursor(const std::string& key) {
    if (key == "Arrow" || key.empty()) return QCursor(Qt::ArrowCursor);
    static std::map<std::string, QCursor> made;
    auto found = made.find(key);
    // An unknown key is stored too, so the map gains one entry for each distinct key.
    if (found == made.end()) found = made.emplace(key, MakeCursor(key)).first;
    return found->second;
}

}  // namespace plinkqv
