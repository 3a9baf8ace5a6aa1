#include "localization/ui/window_font.h"

#include <QApplication>
#include <QFont>

namespace plinkqv {

void UseWindowFont() {
    for (const char* family : {"Arial", "MS Sans Serif"})
        QFont::insertSubstitution(family, "Liberation Sans");
    QApplication::setFont(QFont(kWindowFontFamily, kWindowFontPointSize));
}

}  // namespace plinkqv
