#pragma once
// The block pictures of the parameter dialogs: a schematic of the block drawn at the picture box's
// size, its inputs on the left, its output on the right.
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace plinkqv {

// A text of a block picture: what it shows, the room it is drawn in, how it lies there and the
// font that holds it in that room.
struct BlockPictureText {
    QString text;
    QRect room;
    Qt::Alignment alignment;
    QFont font;
};

// Where a block picture draws its parts: the block, the heights of its input lines and of its
// output line, and its texts (the name, the inside text, each input's label, the output's).
// Each text takes the window font, or the first of its smaller sizes and narrower stretches that
// holds it in its room; one that not even the narrowest holds is shortened with "…".
struct BlockPictureLayout {
    QRect block;
    std::vector<int> input_lines;
    int output_line = 0;
    std::vector<BlockPictureText> texts;
};

// `name` heads the block, `inside` stands in its middle; each of `inputs` labels one input line.
BlockPictureLayout LayOutBlockPicture(QSize size, const QString& name, const QStringList& inputs,
                                      const QString& inside, const QString& output);

QPixmap BlockPicture(QSize size, const QString& name, const QStringList& inputs,
                     const QString& inside, const QString& output);

}  // namespace plinkqv
