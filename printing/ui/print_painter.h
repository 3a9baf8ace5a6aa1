#pragma once
// The one painter of the printouts: draws a page description on a printer.
#include <map>

#include <QImage>

#include "printing/print_document.h"

class QPrinter;

namespace plinkqv {

class QtPrinterChooser;

// A dot's pen, in the printer's pixels.
inline constexpr int kPrintDotPixels = 6;

// Draws every page that holds an item; a page is begun with its first item, so a document
// without items makes no output at all. Pictures come by their ids; an unknown id draws nothing.
Result<void, PrintError> PaintDocument(const PrintDocument& document, QPrinter& printer,
                                       const std::map<int, QImage>& pictures);

// A printer of documents whose picture items name the pictures it holds.
class PicturePrinter : public DocumentPrinter {
public:
    // The pictures the next document's picture items name.
    std::map<int, QImage> pictures;
};

// The printouts' printer: the painter on the printer chosen last.
class QtDocumentPrinter : public PicturePrinter {
public:
    explicit QtDocumentPrinter(QtPrinterChooser& chooser) : chooser_(chooser) {}
    Result<void, PrintError> Print(const PrintDocument& document) override;

private:
    QtPrinterChooser& chooser_;
};

}  // namespace plinkqv
