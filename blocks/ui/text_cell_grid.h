#pragma once
// The look of the device's text cells, shared by the soft text editor and the run-time device
// screen: a Fixedsys cell with a single border, its character through the code page and its
// background colour.
#include <QColor>
#include <QString>
#include <cstdint>

#include "platform/ui/qt_colors.h"

class QLabel;
class QWidget;

namespace plinkqv {

// The window background of `control`, set only when it differs.
void SetBackColour(QWidget* control, const QColor& colour);
// A cell's caption: its byte through the code page, so that 128-255 show their characters.
QString CellText(uint8_t code);
// Gives `label` the look and the design place of text cell `cell` (0..35), named Label1_<cell>.
void StyleTextCell(QLabel* label, int cell);

}  // namespace plinkqv
