#pragma once
// A new program to print, the report state over it and the printer doubles of the commands.
#include <gtest/gtest.h>

#include "document/ladder_program.h"
#include "localization/text_service.h"
#include "platform/recording_message_service.h"
#include "printing/text_report.h"
#include "tests/support/print_doubles.h"

namespace plinkqv::test {

class ReportFixture : public ::testing::Test {
protected:
    ReportFixture() { ResetToNewProgram(program); }

    // Element `number` of a letter's kind as the first contact of line `line` (1..250).
    void PlaceContact(int line, uint8_t code, int number, int column = 1) {
        const auto at = static_cast<size_t>((line - 1) * kRungBytes + ContactCodeSlot(column));
        program.ladder_cells[at] = code;
        program.ladder_cells[at + 1] = static_cast<uint8_t>(OperandNumberBase + number);
    }

    // The text lines of every page of a finished report.
    std::vector<std::vector<std::string>> Pages(const TextReport& report) const {
        std::vector<std::vector<std::string>> pages;
        for (const PrintPage& page : report.document.pages) pages.push_back(PageTexts(page));
        return pages;
    }

    PrintServices Services(const std::string& decimal_separator = ".") {
        return {.program = program,
                .texts = texts,
                .messages = messages,
                .chooser = chooser,
                .printer = printer,
                .decimal_separator = decimal_separator};
    }

    LadderProgram program;
    TextService texts;
    RecordingMessageService messages;
    ScriptedPrinterChooser chooser;
    RecordingDocumentPrinter printer;
};

}  // namespace plinkqv::test
