/*
 * Turns a page description in twips into painting calls on a QPrinter. The pass over the pages
 * skips the empty ones, starts the print job at the first page that holds an item and asks for a
 * new page at later ones, then hands the items to the Draw overload for their type. Those
 * overloads share one painter and one scale from twips to printer pixels. Failures to begin, to
 * change page or to finish come back as different error causes.
 */
#include "printing/ui/print_painter.h"

#include <vector>

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include "platform/twips.h"
#include "platform/ui/qt_printer_chooser.h"

namespace plinkqv {
namespace {

// Why the printer could not begin: for a PDF file, what the file system says.
std::string BeginFailureReason(QPrinter& printer) {
    const QString file = printer.outputFileName();
    if (file.isEmpty()) return "the printer refused the document";
    QFile probe(file);
    const bool existed = probe.exists();
    // Append keeps an existing file's content, where WriteOnly alone would truncate it; the probe
    // is opened just to learn the system's error text.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return (file + ": " + probe.errorString()).toStdString();
    probe.close();
    // A file the probe itself created is taken away again.
    if (!existed) probe.remove();
    return (file + ": the file could not be written").toStdString();
}

// What a condensed line keeps free before the right edge, in twips: the page's own measure of
// the glyphs runs a little wider than the font's at the printer's resolution.
constexpr double kCondensedSlackTwips = 20;

class PagePainter {
public:
    PagePainter(QPrinter& printer, const std::map<int, QImage>& pictures)
        : printer_(printer), pictures_(pictures), scale_(printer.resolution() / kTwipsPerInch) {}

    Result<void, PrintError> Paint(const PrintDocument& document) {
        for (const PrintPage& page : document.pages) {
            if (page.items.empty()) continue;
            // Every page in its own orientation (a picture page follows its picture).
            const auto orientation = page.page.orientation == PrintOrientation::Landscape
                                         ? QPageLayout::Landscape
                                         : QPageLayout::Portrait;
            // Must come before begin() or newPage(), as a page's layout is fixed once that page
            // has started.
            if (printer_.pageLayout().orientation() != orientation)
                printer_.setPageOrientation(orientation);
            if (!painter_.isActive()) {
                if (!painter_.begin(&printer_))
                    return Err(PrintError{.cause = PrintErrorCause::CannotBegin,
                                          .reason = BeginFailureReason(printer_)});
            } else if (!printer_.newPage()) {
                painter_.end();
                return Err(PrintError{.cause = PrintErrorCause::PageFailed, .reason = {}});
            }
            // Set after begin(), which resets the painter's state; a font set earlier would be
            // lost.
            QFont font(QString::fromStdString(page.page.font_name));
            font.setPointSizeF(kPrintFontPoints);
            painter_.setFont(font);
            for (const PrintItem& item : page.items)
                std::visit([this](const auto& it) { Draw(it); }, item);
        }
        if (!painter_.isActive()) return Ok();
        if (!painter_.end() || printer_.printerState() == QPrinter::Error)
            return Err(PrintError{.cause = PrintErrorCause::CannotEnd,
                                  .reason = printer_.outputFileName().toStdString()});
        return Ok();
    }

private:
    double Px(int twips) const { return twips * scale_; }

    void Draw(const PrintText& text) {
        const QFontMetricsF metrics(painter_.font(), &printer_);
        // drawText() places the baseline, while text.y is the top of the line, hence the ascent.
        const double top = Px(text.y) + metrics.ascent();
        const QStringList pieces = QString::fromStdString(text.text).split('\t');
        std::vector<double> widths;  // twips
        for (const QString& piece : pieces)
            widths.push_back(metrics.horizontalAdvance(piece) / scale_);
        const double condense =
            LineCondensing(text.x, widths, printer_.width() / scale_, kCondensedSlackTwips);
        double x = text.x;  // twips
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            // With two tabs in a row the empty piece between them draws nothing but still moves x
            // on by a tab stop.
            if (i > 0) x = NextTabStop(x);
            if (pieces[i].isEmpty()) continue;
            if (condense < 1) {
                painter_.save();
                // Moving the origin to the piece's start first makes the glyphs shrink toward that
                // point; their height stays, and restore() keeps the change from the next piece.
                painter_.translate(x * scale_, top);
                painter_.scale(condense, 1);
                painter_.drawText(QPointF(0, 0), pieces[i]);
                painter_.restore();
            } else {
                painter_.drawText(QPointF(x * scale_, top), pieces[i]);
            }
            // The condensed width counts: 1000 twips at 0.9 move x by 900, so the next tab stop is
            // sought from where the glyphs end.
            x += widths[static_cast<size_t>(i)] * condense;
        }
    }

    void Draw(const PrintDot& dot) {
        QPen pen(Qt::black);
        // A round cap makes drawPoint() paint a disc of this diameter; being in pixels, it gets
        // smaller on paper at a higher resolution.
        pen.setWidthF(kPrintDotPixels);
        pen.setCapStyle(Qt::RoundCap);
        painter_.setPen(pen);
        painter_.drawPoint(QPointF(Px(dot.x), Px(dot.y)));
        painter_.setPen(Qt::black);
    }

    void Draw(const PrintPicture& picture) {
        const auto found = pictures_.find(picture.id);
        if (found == pictures_.end()) return;
        painter_.drawImage(
            QRectF(Px(picture.x), Px(picture.y), Px(picture.width), Px(picture.height)),
            found->second);
    }

    QPrinter& printer_;
    const std::map<int, QImage>& pictures_;
    double scale_;  // printer pixels per twip
    QPainter painter_;
};

}  // namespace

Result<void, PrintError> PaintDocument(const PrintDocument& document, QPrinter& printer,
                                       const std::map<int, QImage>& pictures) {
    return PagePainter(printer, pictures).Paint(document);
}

Result<void, PrintError> QtDocumentPrinter::Print(const PrintDocument& document) {
    return PaintDocument(document, chooser_.Printer(), pictures);
}

}  // namespace plinkqv
