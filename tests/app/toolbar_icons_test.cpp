/*
 * Checks the key-to-picture lookup done by ToolbarIcon from both sides. Listed keys must each
 * yield a distinct 16x16 icon with both solid and clear pixels, while unlisted strings must yield
 * a null icon. The listed keys are rendered to images in one common pixel format, so they can be
 * compared with each other directly.
 */
#include <QImage>
#include <QtTest>

#include <string>
#include <vector>

#include "app/ui/toolbar_icons.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// Only keys listed here are checked, so a new toolbar picture needs an entry. Order matters only
// for failure messages, which look names up by index.
const std::vector<std::string> kImageKeys = {"New",
                                             "Open",
                                             "Save",
                                             "Print",
                                             "Cut",
                                             "Copy",
                                             "Paste",
                                             "Undo",
                                             "Redo",
                                             "Find",
                                             "SimulationWithPC",
                                             "SimulationWithPLC",
                                             "End",
                                             "Parameters",
                                             "Transfer",
                                             "ClockTransfer",
                                             "Help",
                                             "PlinkQv"};

// QImage comparison also takes the format into account, so without the conversion two identical
// drawings could count as different.
QImage IconImage(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class ToolbarIconsTest : public QObject {
    Q_OBJECT
private slots:
    // Every picture is a real 16x16 drawing on a transparent background, and no two keys share
    // one (a slip in the key table would show the wrong picture on a button).
    void everyKeyHasItsOwnPicture() {
        std::vector<QImage> images;
        for (const std::string& key : kImageKeys) {
            const QString name = QString::fromStdString(key);
            const QIcon icon = ToolbarIcon(key);
            QVERIFY2(!icon.isNull(), qPrintable(name));
            // pixmap() can scale a larger picture down, so the size of the rendered image alone
            // would not prove that a 16x16 one exists.
            QVERIFY2(icon.availableSizes().contains(QSize(16, 16)), qPrintable(name));
            const QImage image = IconImage(icon);
            QCOMPARE(image.size(), QSize(16, 16));
            // Partly transparent pixels count for neither total: alpha 128, say, changes nothing.
            int opaque = 0, transparent = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int alpha = qAlpha(image.pixel(x, y));
                    if (alpha == 255) ++opaque;
                    if (alpha == 0) ++transparent;
                }
            QVERIFY2(opaque > 0, qPrintable(name));
            QVERIFY2(transparent > 0, qPrintable(name));
            // A failed check returns from the slot, so images[i] always belongs to kImageKeys[i].
            // The current image is added only afterwards, or it would match itself.
            for (std::size_t i = 0; i < images.size(); ++i)
                QVERIFY2(images[i] != image,
                         qPrintable(name + " looks like " + QString::fromStdString(kImageKeys[i])));
            images.push_back(image);
        }
    }

    void unknownKeysGiveNoPicture() {
        // Matching must be exact: "New " with its trailing space must not find "New".
        for (const char* key : {"", "NoSuchImage", "SimulationEnd", "New "})
            QVERIFY2(ToolbarIcon(key).isNull(), key);
    }
};

int main(int argc, char** argv) { return test::RunQtTests<ToolbarIconsTest>(argc, argv); }
#include "toolbar_icons_test.moc"
