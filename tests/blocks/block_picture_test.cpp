// The block pictures of the parameter dialogs at their design sizes, and in a picture too small
// for them: every text lies inside its room in a font of 7 points or more, the block's own texts
// inside the block and the lines' labels beside it, whole where the dialogs show them.
#include <QImage>
#include <QtTest>

#include "blocks/ui/block_picture.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/window_font.h"

#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// The pixels in which two pictures differ: where a text was drawn.
QRect Difference(const QPixmap& with, const QPixmap& without) {
    const QImage a = with.toImage().convertToFormat(QImage::Format_RGB32);
    const QImage b = without.toImage().convertToFormat(QImage::Format_RGB32);
    QRect ink;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

class BlockPictureTest : public QObject {
    Q_OBJECT
private slots:
    void textsLieInsideTheirRooms_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("inside");
        QTest::addColumn<bool>("whole");
        // The pictures of the time switch, analog, compare and counter dialogs.
        QTest::addRow("time switch")
            << QSize(120, 68) << "RTC" << QStringList() << "ON / OFF" << true;
        QTest::addRow("analog") << QSize(144, 80) << "A" << QStringList{"F1", "F2"} << "F1 op F2"
                                << true;
        QTest::addRow("compare") << QSize(156, 112) << "P" << QStringList{"F1", "F2"} << "F1 op F2"
                                 << true;
        QTest::addRow("counter") << QSize(156, 138) << "C" << QStringList{"Count", "Reset", "Dir"}
                                 << "SP" << true;
        QTest::addRow("too small")
            << QSize(60, 40) << "RTC" << QStringList{"Count"} << "ON / OFF" << false;
    }
    void textsLieInsideTheirRooms() {
        QFETCH(QSize, size);
        QFETCH(QString, name);
        QFETCH(QStringList, inputs);
        QFETCH(QString, inside);
        QFETCH(bool, whole);
        const BlockPictureLayout layout = LayOutBlockPicture(size, name, inputs, inside, "Q");
        const QRect picture(QPoint(0, 0), size);
        QFont seven;  // the smallest size, as Qt rounds it on this display
        SetDesignPointSize(seven, kSmallestFitPointSize);
        QCOMPARE(layout.texts.size(), size_t(inputs.size() + 3));
        const QStringList given = QStringList{name, inside} + inputs + QStringList{"Q"};
        for (size_t i = 0; i < layout.texts.size(); ++i) {
            const BlockPictureText& text = layout.texts[i];
            const QFontMetrics metrics(text.font);
            QVERIFY2(metrics.horizontalAdvance(text.text) <= text.room.width(),
                     qPrintable(text.text));
            QVERIFY2(metrics.height() <= text.room.height(), qPrintable(text.text));
            QVERIFY(DesignPointSize(text.font) >= DesignPointSize(seven));
            QVERIFY(picture.contains(text.room));
            if (i < 2)  // the name and the inside text: in the block, inside its border
                QVERIFY(layout.block.adjusted(1, 1, -1, -1).contains(text.room));
            else  // the lines' labels: beside it
                QVERIFY(!layout.block.intersects(text.room));
            const QString& shown = given[static_cast<qsizetype>(i)];
            if (whole)
                QCOMPARE(text.text, shown);
            else
                QVERIFY(text.text == shown || text.text.endsWith(kEllipsis));
        }

        // As drawn: the inside text's pixels lie inside the block's border.
        const QPixmap drawn = BlockPicture(size, name, inputs, inside, "Q");
        const QRect ink = Difference(drawn, BlockPicture(size, name, inputs, "", "Q"));
        QVERIFY(!ink.isEmpty());
        QVERIFY(layout.block.adjusted(1, 1, -1, -1).contains(ink));
    }
};

int main(int argc, char** argv) { return plinkqv::test::RunQtTests<BlockPictureTest>(argc, argv); }

#include "block_picture_test.moc"
