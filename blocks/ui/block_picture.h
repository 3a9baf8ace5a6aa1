#pragma once
// The block pictures of the parameter dialogs: a schematic of the block drawn at the picture box's
// size, its inputs on the left, its output on the right.
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace plinkqv {

// `name` heads the block, `inside` stands in its middle; each of `inputs` labels one input line.
QPixmap BlockPicture(QSize size, const QString& name, const QStringList& inputs,
                     const QString& inside, const QString& output);

}  // namespace plinkqv
