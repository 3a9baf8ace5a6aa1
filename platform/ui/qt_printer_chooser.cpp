/*
 * Chooses and prepares the one QPrinter that a printout is then painted on. SelectPrinter takes
 * the target from the environment variable or a dialog, applies orientation and margins, and
 * reports the printable area in twips. The printer lives as long as the chooser, so its settings
 * carry over to the next call, and Printer() gives the painter the same object.
 */
#include "platform/ui/qt_printer_chooser.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/twips.h"

namespace plinkqv {
namespace {

bool ShowPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

QtPrinterChooser::QtPrinterChooser(std::function<QWidget*()> parent, PrintDialog dialog)
    : parent_(std::move(parent)), dialog_(std::move(dialog)) {}

// Defined here because QPrinter is only declared in the header, and the unique_ptr needs the full
// type to delete it.
QtPrinterChooser::~QtPrinterChooser() = default;

QPrinter& QtPrinterChooser::Printer() {
    // Made at the first printout: asking the system for its printers takes a while.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

Result<PrinterPage, PrinterError> QtPrinterChooser::SelectPrinter(PrintOrientation orientation) {
    QPrinter& printer = Printer();
    const QByteArray pdf = qgetenv(kPrintPdfVariable);
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromLocal8Bit(pdf));
    } else {
        // The parent is asked for only now, so the dialog gets the window that is current when it
        // opens.
        const bool accepted =
            dialog_ ? dialog_(printer) : ShowPrintDialog(printer, parent_ ? parent_() : nullptr);
        if (!accepted)
            return Err(
                PrinterError{.cause = PrinterErrorCause::DialogCancelled, .description = {}});
    }
    // Tested after the choice, so it covers the PDF route as well as the dialog.
    if (!printer.isValid())
        return Err(PrinterError{.cause = PrinterErrorCause::Failed,
                                .description = "The chosen printer is not available."});
    printer.setPageOrientation(orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    // A point is 20 twips, so 360 twips make a margin of 18 points on each side.
    const double margin = kPrintMarginTwips / kTwipsPerPoint;
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
    // Read back after orientation and margins are set, since both change it. Portrait A4 of 595 x
    // 842 points leaves 559 x 806, which is 11180 x 16120 twips.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    return PrinterPage{.orientation = orientation,
                       .width_twips = static_cast<int>(area.width() * kTwipsPerPoint),
                       .height_twips = static_cast<int>(area.height() * kTwipsPerPoint),
                       .font_name = kPrinterFontName};
}

}  // namespace plinkqv
