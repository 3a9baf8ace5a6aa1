/*
 * Renders a widget into an image whose 32-bit pixels carry no alpha.
 */
#include "printing/ui/form_snapshot.h"

#include <QPixmap>
#include <QWidget>

namespace plinkqv {

QImage GrabFormClientArea(QWidget& form) {
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace plinkqv
