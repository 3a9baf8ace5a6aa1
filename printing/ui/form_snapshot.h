#pragma once
// A window's client area as a picture: the window renders itself, so nothing on the screen can
// cover it, and the picture is true colour.
#include <QImage>

class QWidget;

namespace plinkqv {

QImage GrabFormClientArea(QWidget& form);

}  // namespace plinkqv
