/*
 * Turns a window into text lines of device-pixel rectangles plus an optional picture, then either
 * stores them or compares them with stored ones. Measure gathers the lines through SheetLines and,
 * depending on the reference flag, writes a .txt and .png per name or reads them back. Rectangles
 * are matched line by line with a small tolerance, pictures block by block through CompareBlocks.
 * Mismatches and file failures pile up in one list instead of stopping the run, so a reference run
 * must have filled the folder before a comparing run.
 */
#include "tests/app/display_sheet.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextStream>
#include <QWidget>

#include <cmath>
#include <optional>

namespace plinkqv::test {

BlockDifference CompareBlocks(const QImage& a, const QImage& b) {
    constexpr int kBlock = 8;
    // 0.16 * 255 * 64 is 2611.2: a channel off by 40 throughout a block (2560) still passes, one
    // off by 41 (2624) does not.
    constexpr double kLimit = 0.16 * 255 * kBlock * kBlock;  // a channel's sum over one block
    BlockDifference found;
    // Both become 32-bit RGB so that the scan lines below can be read as QRgb whatever format a
    // grab or a loaded PNG has.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    // Integer division leaves out partial blocks at the right and bottom edges, as the loops do:
    // 100x50 gives 12 * 6 = 72. Taking the larger sides keeps the count meaningful when one image
    // is null.
    found.blocks =
        (std::max(a.width(), b.width()) / kBlock) * (std::max(a.height(), b.height()) / kBlock);
    if (a.size() != b.size()) {
        found.differing = found.blocks;
        return found;
    }
    for (int by = 0; by + kBlock <= a.height(); by += kBlock) {
        for (int bx = 0; bx + kBlock <= a.width(); bx += kBlock) {
            int sums[2][3] = {};
            for (int y = by; y < by + kBlock; ++y) {
                const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
                const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
                for (int x = bx; x < bx + kBlock; ++x) {
                    sums[0][0] += qRed(l[x]), sums[0][1] += qGreen(l[x]), sums[0][2] += qBlue(l[x]);
                    sums[1][0] += qRed(r[x]), sums[1][1] += qGreen(r[x]), sums[1][2] += qBlue(r[x]);
                }
            }
            for (int c = 0; c < 3; ++c) {
                // Sums are compared, not single pixels, so opposite deviations inside a block
                // cancel out. The break counts a block once even if several channels differ.
                if (std::abs(sums[0][c] - sums[1][c]) > kLimit) {
                    ++found.differing;
                    break;
                }
            }
        }
    }
    return found;
}

// Position and size are rounded separately, so a far edge can land a pixel off its own scaled
// place: x 3 and width 3 at 1.5 become 5 and 5, ending at 10 where 6 * 1.5 is 9.
QRect DeviceRect(const QRect& logical, double ratio) {
    return {int(std::lround(logical.x() * ratio)), int(std::lround(logical.y() * ratio)),
            int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio))};
}

namespace {

QString RectText(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Reads back what RectText wrote: "10,20 300x40" splits into four parts. Only the number of parts
// is checked; a part that is no number becomes 0.
std::optional<QRect> RectFrom(const QString& text) {
    const QStringList parts = text.split(QRegularExpression("[ ,x]"));
    if (parts.size() != 4) return std::nullopt;
    return QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
}

// Each edge may be off by up to 2 pixels, which absorbs the rounding in DeviceRect.
bool Near(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= 2 && std::abs(a.top() - b.top()) <= 2 &&
           std::abs(a.right() - b.right()) <= 2 && std::abs(a.bottom() - b.bottom()) <= 2;
}

// The window's place on the screen, then each widget inside it in the order it was made (the
// same order on every display), as "kind name\tx,y WxH" in device pixels from the window's
// corner.
QStringList SheetLines(const QWidget* window) {
    const double ratio = window->devicePixelRatioF();
    QStringList lines{"window\t" + RectText(DeviceRect(window->geometry(), ratio))};
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        // findChildren also descends into dialogs and other windows owned by this one; their
        // widgets have another window() and are left out.
        if (child->window() != window) continue;
        const QRect inside(child->mapTo(window, QPoint(0, 0)), child->size());
        // The arg overload with several strings fills all places at once, so a "%1" inside an
        // object name is not taken for a place.
        lines << QString("%1 %2\t%3")
                     .arg(child->metaObject()->className(), child->objectName(),
                          RectText(DeviceRect(inside, ratio)));
    }
    return lines;
}

}  // namespace

DisplaySheets::DisplaySheets(QString folder, bool reference)
    : folder_(std::move(folder)), reference_(reference) {
    if (reference_) QDir().mkpath(folder_);
}

std::optional<DisplaySheets> DisplaySheets::FromEnvironment() {
    const QString folder = qEnvironmentVariable("PLINKQV_DISPLAY_SHEETS");
    if (folder.isEmpty()) return std::nullopt;
    return DisplaySheets(folder, qEnvironmentVariable("PLINKQV_DISPLAY_REFERENCE") == "1");
}

void DisplaySheets::Measure(const QWidget* window, const QString& name, bool grab) {
    const QString base = QDir(folder_).filePath(name);
    const QStringList lines = SheetLines(window);
    QImage picture;
    if (grab) picture = const_cast<QWidget*>(window)->grab().toImage();  // device pixels
    if (reference_) {
        QFile file(base + ".txt");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            differences_ << name + ": cannot write " + file.fileName();
            return;
        }
        // The temporary stream flushes into the file when it is destroyed at the end of this
        // statement.
        QTextStream(&file) << lines.join(u'\n') << '\n';
        if (grab && !picture.save(base + ".png")) differences_ << name + ": cannot write its grab";
        return;
    }
    QFile file(base + ".txt");
    if (!file.open(QIODevice::ReadOnly)) {
        differences_ << name + ": no 96-DPI sheet in " + folder_;
        return;
    }
    // Skipping empty parts drops the piece after the final newline, which would otherwise count as
    // an extra line.
    const QStringList design = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (design.size() != lines.size())
        differences_ << QString("%1: %2 widgets, at 96 DPI %3")
                            .arg(name)
                            .arg(lines.size())
                            .arg(design.size());
    // Lines are paired by index, so after a count mismatch one added widget can shift, and thus
    // report, those that follow it.
    for (qsizetype i = 0; i < std::min(design.size(), lines.size()); ++i) {
        const QString what = lines[i].section(u'\t', 0, 0);
        const std::optional<QRect> here = RectFrom(lines[i].section(u'\t', 1));
        const std::optional<QRect> there = RectFrom(design[i].section(u'\t', 1));
        // Kind and name must match exactly, the rectangle only nearly. The tests for a missing
        // rectangle come before the dereferences.
        if (what != design[i].section(u'\t', 0, 0) || !here || !there || !Near(*here, *there))
            differences_ << QString("%1: %2, at 96 DPI %3").arg(name, lines[i], design[i]);
    }
    if (!grab) return;
    const QImage expected(base + ".png");
    const BlockDifference found = CompareBlocks(picture, expected);
    qInfo("%s: %d of %d blocks differ from the 96-DPI grab", qPrintable(name), found.differing,
          found.blocks);
    // Exactly one percent still passes: of 7200 blocks 72 may differ, 73 are reported. A picture
    // that could not be loaded is tested separately, since a grab smaller than one block would
    // give 0 of 0.
    if (expected.isNull() || found.differing * 100 > found.blocks) {
        differences_ << QString(
                            "%1: %2 of %3 blocks differ from the 96-DPI grab (%4x%5, at 96 DPI "
                            "%6x%7)")
                            .arg(name)
                            .arg(found.differing)
                            .arg(found.blocks)
                            .arg(picture.width())
                            .arg(picture.height())
                            .arg(expected.width())
                            .arg(expected.height());
    }
}

}  // namespace plinkqv::test
