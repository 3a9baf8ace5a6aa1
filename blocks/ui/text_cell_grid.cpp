/*
 * Gives a text cell its look, place and character. StyleTextCell() sets a label up once, and
 * CellText() and SetBackColour() serve the updates that follow.
 */
#include "blocks/ui/text_cell_grid.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <string>

#include "blocks/soft_text_editor.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/window_font.h"
#include "platform/win1252.h"

namespace plinkqv {

// Skipping an equal colour avoids needless palette changes, as blinking calls this for each cell
// at every step. The colour shows only on a control that fills its own background.
void SetBackColour(QWidget* control, const QColor& colour) {
    if (control->palette().color(QPalette::Window) == colour) return;
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
}

// The code is one Windows-1252 byte: 0xE9 gives "é".
QString CellText(uint8_t code) {
    return QString::fromStdString(Cp1252ToUtf8(std::string(1, static_cast<char>(code))));
}

void StyleTextCell(QLabel* label, int cell) {
    QFont cell_font = DesignFont("Fixedsys", 9);
    cell_font.setStyleHint(QFont::TypeWriter);
    cell_font.setFixedPitch(true);
    label->setObjectName(QString("Label1_%1").arg(cell));
    label->setFont(cell_font);
    label->setTextFormat(Qt::PlainText);  // "&" and "<" show as themselves
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
    label->setAutoFillBackground(true);
    const TwipsRect r = TextCellRect(cell);
    PlaceTwips(label, r.left, r.top, r.width, r.height);
}

}  // namespace plinkqv
