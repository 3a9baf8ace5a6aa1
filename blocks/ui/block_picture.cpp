/*
 * Draws a block's schematic in two steps: LayOutBlockPicture computes the block, the line heights
 * and the fitted texts, and BlockPicture paints that result. Both raise the size to the same
 * minimum, so the layout's coordinates match the pixmap. The texts have to be painted after the
 * filled block, which would otherwise cover the name and the inside text.
 */
#include "blocks/ui/block_picture.h"

#include <QFontMetrics>
#include <QPainter>

#include "localization/ui/fit_texts.h"
#include "localization/ui/window_font.h"

namespace plinkqv {
namespace {

// The smallest picture drawn, and the height of the room of a line's label.
constexpr QSize kSmallestPicture(40, 30);
constexpr int kLabelHeight = 13;

// The font is fitted to the room first; elidedText then returns the text unchanged if it fits the
// width and otherwise cuts its end.
BlockPictureText FittedText(const QString& text, const QRect& room, Qt::Alignment alignment,
                            const QFont& font) {
    const QFont fitted = FontToFit(font, text, room.size());
    const QString shown = QFontMetrics(fitted).elidedText(text, Qt::ElideRight, room.width());
    return {shown, room, alignment, fitted};
}

}  // namespace

BlockPictureLayout LayOutBlockPicture(QSize size, const QString& name, const QStringList& inputs,
                                      const QString& inside, const QString& output) {
    const QSize picture = size.expandedTo(kSmallestPicture);
    const int width = picture.width();
    const int height = picture.height();
    BlockPictureLayout layout;
    // In a 200 by 100 picture the block starts at (60, 10) and is 80 by 80. In the smallest, 40 by
    // 30, it reaches from 12 to 27 across, which still leaves 4 pixels for an input label and 5
    // for the output's.
    layout.block = QRect(width * 3 / 10, height / 10, width * 2 / 5, height * 4 / 5);
    const QRect& block = layout.block;
    const QFont font = DesignFont(kWindowFontFamily, kWindowFontPointSize);
    QFont bold = font;
    bold.setBold(true);

    const QRect inner = block.adjusted(2, 2, -2, -2);
    layout.texts.push_back(FittedText(name, inner, Qt::AlignHCenter | Qt::AlignTop, bold));
    layout.texts.push_back(FittedText(inside, inner, Qt::AlignCenter, font));

    // The input lines, evenly spaced along the block's left side, each labelled above its line.
    const int count = static_cast<int>(inputs.size());
    for (int i = 0; i < count; ++i) {
        // Dividing by count + 1 leaves a gap above the first line and below the last: three inputs
        // on a block with top 10 and height 80 get the heights 30, 50 and 70.
        const int y = block.top() + block.height() * (i + 1) / (count + 1);
        layout.input_lines.push_back(y);
        const QRect room(6, y - kLabelHeight - 1, block.left() - 8, kLabelHeight);
        layout.texts.push_back(FittedText(inputs[i], room, Qt::AlignLeft | Qt::AlignBottom, font));
    }
    layout.output_line = block.center().y();
    const QRect room(block.right() + 2, layout.output_line - kLabelHeight - 1,
                     width - block.right() - 8, kLabelHeight);
    layout.texts.push_back(FittedText(output, room, Qt::AlignRight | Qt::AlignBottom, font));
    return layout;
}

QPixmap BlockPicture(QSize size, const QString& name, const QStringList& inputs,
                     const QString& inside, const QString& output) {
    const BlockPictureLayout layout = LayOutBlockPicture(size, name, inputs, inside, output);
    QPixmap picture(size.expandedTo(kSmallestPicture));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const int width = picture.width();
    const QRect& block = layout.block;
    painter.setPen(QPen(Qt::black, 1));
    for (const int y : layout.input_lines) {
        painter.drawLine(4, y, block.left(), y);
        painter.drawEllipse(QPoint(4, y), 2, 2);
    }
    painter.drawLine(block.right(), layout.output_line, width - 5, layout.output_line);
    painter.drawEllipse(QPoint(width - 5, layout.output_line), 2, 2);
    // The fill colour is set only after the dots at the line ends, which therefore stay hollow.
    painter.setBrush(QColor(0xF0, 0xF0, 0xE0));
    painter.drawRect(block);
    for (const BlockPictureText& text : layout.texts) {
        painter.setFont(text.font);
        painter.drawText(text.room, static_cast<int>(text.alignment), text.text);
    }
    return picture;
}

}  // namespace plinkqv
