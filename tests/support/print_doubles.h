#pragma once
// The printouts' printer for tests: a printer choice answering from a script and a printer that
// keeps the documents it is given.
#include <optional>
#include <string>
#include <vector>

#include "platform/printer_chooser.h"
#include "printing/print_document.h"

namespace plinkqv::test {

// The printable area of A4 portrait with margins of 360 twips.
inline const PrinterPage kA4Page{.orientation = PrintOrientation::Portrait,
                                 .width_twips = 11186,
                                 .height_twips = 16118,
                                 .font_name = kPrinterFontName};

struct ScriptedPrinterChooser : PrinterChooser {
    Result<PrinterPage, PrinterError> SelectPrinter(PrintOrientation orientation) override {
        asked.push_back(orientation);
        if (failure) return Err(*failure);
        PrinterPage chosen = page;
        chosen.orientation = orientation;
        return chosen;
    }
    PrinterPage page = kA4Page;
    std::optional<PrinterError> failure;  // answered instead of a page when set
    std::vector<PrintOrientation> asked;
};

struct RecordingDocumentPrinter : DocumentPrinter {
    Result<void, PrintError> Print(const PrintDocument& document) override {
        printed.push_back(document);
        if (failure) return Err(*failure);
        return Ok();
    }
    std::optional<PrintError> failure;
    std::vector<PrintDocument> printed;
};

// The text lines of a page, in their order, and their positions.
inline std::vector<std::string> PageTexts(const PrintPage& page) {
    std::vector<std::string> texts;
    for (const PrintItem& item : page.items)
        if (const auto* text = std::get_if<PrintText>(&item)) texts.push_back(text->text);
    return texts;
}

}  // namespace plinkqv::test
