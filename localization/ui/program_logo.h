#pragma once
// The program's logo and window icon ("PlinkQv"), drawn rather than loaded.
#include <QIcon>
#include <QPixmap>
#include <QSize>

class QLabel;
class QWidget;

namespace plinkqv {

QPixmap ProgramLogo(const QSize& size);
QIcon ProgramIcon();

// The splash and the about box share their heading: the logo picture box and the version label,
// placed in design twips.
QLabel* MakeLogoPicture(QWidget* parent, int left, int top, int width, int height);
QLabel* MakeVersionLabel(QWidget* parent, int left, int top, int width, int height);

}  // namespace plinkqv
