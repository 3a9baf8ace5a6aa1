#include "platform/ui/qt_screen_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace plinkqv {

void QtScreenPointer::ShowHourglass() {
    // One hourglass at a time, so that one normal pointer undoes it.
    if (!QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtScreenPointer::ShowNormalPointer() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace plinkqv
