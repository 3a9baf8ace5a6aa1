#pragma once
// The program's logo and window icon ("PlinkQv"), drawn rather than loaded.
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace plinkqv {

QPixmap ProgramLogo(const QSize& size);
QIcon ProgramIcon();

}  // namespace plinkqv
