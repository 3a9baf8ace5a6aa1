// The emulated LCD's drawing surface over a window's image, offscreen: the surface over an RGB32
// image's own pixels, none over other formats, and the built library drawing into it.
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdint>

#include "platform/library_loader.h"
#include "simulation/kavro_binding.h"
#include "simulation/ui/kavro_surface.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

constexpr uint32_t kMark = 0xFF123456;

uint32_t RawPixel(const QImage& image, int x, int y) {
    return reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x];
}

class KavroSurfaceTest : public QObject {
    Q_OBJECT
private slots:
    void coversTheImagesOwnPixels() {
        QImage image(201, 30, QImage::Format_RGB32);
        const QImage shared = image;  // the surface must not write into a shared copy
        const KavroSurface surface = SurfaceOf(image);
        QCOMPARE(static_cast<const void*>(surface.pixels),
                 static_cast<const void*>(image.constBits()));
        QVERIFY(static_cast<const void*>(surface.pixels) !=
                static_cast<const void*>(shared.constBits()));
        QCOMPARE(surface.width, 201);
        QCOMPARE(surface.height, 30);
        QCOMPARE(surface.stride, static_cast<int32_t>(image.bytesPerLine()));
    }

    void otherFormatsGiveNoPixels() {
        for (QImage::Format format :
             {QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_Indexed8}) {
            QImage image(200, 200, format);
            QVERIFY(SurfaceOf(image).pixels == nullptr);
        }
        QImage null_image;
        QVERIFY(SurfaceOf(null_image).pixels == nullptr);
    }

    // The second picture draws the LCD's first row: a blank's lit dots in the LCD's colour.
    void theLibraryDrawsTheLcdIntoTheImage() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray lad = folder.filePath("LAD.LAD").toLocal8Bit();
        DlLibraryLoader loader;
        KavroBinding kavro(loader, KAVRO_LIBRARY_PATH);
        QVERIFY(kavro.ResolveAll());
        kavro.InitialiseDLL(lad.constData());
        kavro.StartDLLTimer();
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(kMark);
        KavroSurface surface = SurfaceOf(image);
        for (int call = 0; call < 24; ++call) kavro.RunInfiniteLoopFunction(&surface);
        kavro.EndDLLTimer();
        QCOMPARE(RawPixel(image, 110, 137), 0xFF00FF80u);
    }
};

}  // namespace

int main(int argc, char** argv) { return test::RunQtTests<KavroSurfaceTest>(argc, argv); }

#include "kavro_surface_window_test.moc"
