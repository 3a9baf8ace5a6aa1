#pragma once
// The printer choice on Qt: the print dialog (the system's printers and Qt's PDF file output),
// or, when PLINKQV_PRINT_PDF names a file, that PDF file without a dialog.
#include <functional>
#include <memory>

#include "platform/printer_chooser.h"

class QPrinter;
class QWidget;

namespace plinkqv {

// The page margins of every printout.
inline constexpr int kPrintMarginTwips = 360;

class QtPrinterChooser : public PrinterChooser {
public:
    // Shows the print dialog on the printer; false when it was cancelled. By default QPrintDialog.
    using PrintDialog = std::function<bool(QPrinter&)>;

    explicit QtPrinterChooser(std::function<QWidget*()> parent = {}, PrintDialog dialog = {});
    ~QtPrinterChooser() override;

    Result<PrinterPage, PrinterError> SelectPrinter(PrintOrientation orientation) override;

    // The printer chosen last (high resolution), for the painter.
    QPrinter& Printer();

private:
    std::function<QWidget*()> parent_;
    PrintDialog dialog_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace plinkqv
