#include "blocks/ui/block_picture.h"

#include <QPainter>

namespace plinkqv {

QPixmap BlockPicture(QSize size, const QString& name, const QStringList& inputs,
                     const QString& inside, const QString& output) {
    QPixmap picture(size.expandedTo(QSize(40, 30)));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = picture.width();
    const int height = picture.height();
    const QRect block(width * 3 / 10, height / 10, width * 2 / 5, height * 4 / 5);
    QFont font("Arial", 8);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));

    // The input lines, evenly spaced along the block's left side, each labelled above its line.
    const int count = static_cast<int>(inputs.size());
    for (int i = 0; i < count; ++i) {
        const int y = block.top() + block.height() * (i + 1) / (count + 1);
        painter.drawLine(4, y, block.left(), y);
        painter.drawEllipse(QPoint(4, y), 2, 2);
        painter.drawText(QRect(6, y - 14, block.left() - 8, 13), Qt::AlignLeft | Qt::AlignBottom,
                         inputs[i]);
    }
    const int out_y = block.center().y();
    painter.drawLine(block.right(), out_y, width - 5, out_y);
    painter.drawEllipse(QPoint(width - 5, out_y), 2, 2);
    painter.drawText(QRect(block.right() + 2, out_y - 14, width - block.right() - 8, 13),
                     Qt::AlignRight | Qt::AlignBottom, output);

    painter.setBrush(QColor(0xF0, 0xF0, 0xE0));
    painter.drawRect(block);
    painter.drawText(block.adjusted(2, 2, -2, -2), Qt::AlignCenter, inside);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(block.adjusted(2, 2, -2, -2), Qt::AlignHCenter | Qt::AlignTop, name);
    return picture;
}

}  // namespace plinkqv
