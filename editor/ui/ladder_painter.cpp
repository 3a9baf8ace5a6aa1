/*
 * Draws a cell's lines and circles into an image the caller has already sized; each primitive sets
 * its own pen, and later ones paint over earlier ones.
 */
#include "editor/ui/ladder_painter.h"

#include <QPainter>
#include <QPen>

namespace plinkqv {

void PaintCellPicture(QImage& image, const CellPicture& picture) {
    image.fill(ToQColor(picture.back));
    // A cell without primitives is finished after the fill, so no painter is opened.
    if (picture.primitives.empty()) return;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const SymbolPrimitive& p : picture.primitives) {
        QPen pen(ToQColor(p.colour));
        if (p.pen == SymbolPen::Guide) {
            pen.setWidth(1);
            pen.setDashPattern({1.0, 1.0});  // every other pixel
        } else {
            pen.setWidth(kSymbolPenWidth);
            // Ends the line at its end points; Qt's default square cap would run half a pen width
            // past them.
            pen.setCapStyle(Qt::FlatCap);
        }
        painter.setPen(pen);
        if (p.kind == SymbolPrimitive::Kind::Line) {
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(p.x1, p.y1, p.x2, p.y2);
        } else {
            painter.setBrush(ToQColor(p.fill));
            painter.drawEllipse(QPointF(p.x1, p.y1), p.radius, p.radius);
        }
    }
}

}  // namespace plinkqv
