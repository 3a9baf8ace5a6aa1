/*
 * Draws the logo with QPainter at a requested size, scales it down for the icon, and builds the
 * two heading labels. The labels are placed by PlaceTwips and belong to the parent they are given.
 */
#include "localization/ui/program_logo.h"

#include <QLabel>

#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace plinkqv {

QPixmap ProgramLogo(const QSize& size) {
    // A painter cannot work on a null pixmap, so a size with a zero or negative side becomes one
    // pixel.
    QPixmap logo(size.isEmpty() ? QSize(1, 1) : size);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(logo.rect()).adjusted(8, 8, -8, -8);
    QLinearGradient shade(area.topLeft(), area.bottomRight());
    shade.setColorAt(0, QColor(0, 96, 160));
    shade.setColorAt(1, QColor(0, 160, 192));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(area, 16, 16);
    p.setPen(Qt::white);
    QFont font("DejaVu Sans");
    font.setBold(true);
    // The text follows the height: 216 pixels leave an area of 200 and give 28-pixel letters,
    // while the 32-pixel icon leaves 16 and takes the minimum of 8.
    font.setPixelSize(std::max(8, static_cast<int>(area.height() / 7)));
    p.setFont(font);
    // Cutting a fifth off the bottom moves the centred line up by a tenth of the height; the
    // second line moves down likewise.
    p.drawText(area.adjusted(0, 0, 0, -area.height() / 5), Qt::AlignCenter, "P-LINK QV");
    font.setPixelSize(std::max(6, static_cast<int>(area.height() / 14)));
    p.setFont(font);
    p.drawText(area.adjusted(0, area.height() / 5, 0, 0), Qt::AlignCenter, "ZELMO-QV");
    return logo;
}

QIcon ProgramIcon() { return QIcon(ProgramLogo(QSize(32, 32))); }

QLabel* MakeLogoPicture(QWidget* parent, int left, int top, int width, int height) {
    auto* picture = new QLabel(parent);
    picture->setObjectName("Picture1");
    picture->setProperty(kControlKindProperty, "PictureBox");
    PlaceTwips(picture, left, top, width, height);
    // The parent's eventFilter sees the label's events before the label does.
    picture->installEventFilter(parent);
    return picture;
}

QLabel* MakeVersionLabel(QWidget* parent, int left, int top, int width, int height) {
    auto* label = new QLabel(parent);
    label->setObjectName("lblVersion");
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont version = DesignFont("Arial", 9);
    version.setBold(true);
    label->setFont(version);
    PlaceTwips(label, left, top, width, height);
    return label;
}

}  // namespace plinkqv
