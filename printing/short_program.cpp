/*
 * Draws the ladder as dots from a table of zero and non-zero values and prints it as a single
 * page. PrintProgramInShort chooses the printer, reads and parses the glyph file, and hands table
 * and page to DrawShortProgramPage, which calls DrawGlyph for line numbers, cells and rule and
 * then sets the footer below. The footer takes its position from the last dot on the page, so it
 * has to come after the rule. Errors travel up as results and become message boxes in
 * PrintProgramInShort.
 */
#include "printing/short_program.h"

#include <charconv>
#include <cstdio>

#include "platform/program_folder.h"

namespace plinkqv {
namespace {

// A block's 18 columns are three digits, a separator, twelve cells and two left empty as a gap; 5
// blocks of 50 give the 250 lines.
constexpr int kBlocks = 5, kBlockLines = 50, kBlockColumns = 18;
constexpr int kSeparatorGlyph = CellEmpty;
constexpr int kRuleGlyph = CellHLink;

bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void PrintLine(PrintPage& page, int& y, const std::string& text) {
    page.items.push_back(PrintText{.x = 0, .y = y, .text = text});
    y += kShortFooterLineTwips;
}

// The text block starts at the print position the last dot left, back at the left edge.
void PrintShortFooter(PrintPage& page, const LadderProgram& program) {
    int y = 0;
    // Searched from the back because dots are added in drawing order; a page without dots starts
    // its footer at 0. FooterTextLines begins with an empty line, so the page number comes 180
    // twips under the dot.
    for (auto item = page.items.rbegin(); item != page.items.rend(); ++item)
        if (const auto* dot = std::get_if<PrintDot>(&*item)) {
            y = dot->y;
            break;
        }
    for (const std::string& line : FooterTextLines(program, 1)) PrintLine(page, y, line);
}

}  // namespace

std::string GlyphFileErrorText(const GlyphFileError& error) {
    const std::string file = std::string("The glyph file ") + kGlyphFileName;
    switch (error.cause) {
    case GlyphFileErrorCause::File: return file + " cannot be read: " + FileErrorText(error.file);
    case GlyphFileErrorCause::TooFewValues:
        return file + " ends after " + std::to_string(error.position) + " of its " +
               std::to_string(kGlyphFileValues) + " numbers.";
    case GlyphFileErrorCause::NotANumber:
        return file + " holds something other than a number at its number " +
               std::to_string(error.position) + ".";
    }
    return file + " cannot be read.";
}

Result<GlyphTable, GlyphFileError> ParseGlyphTable(std::string_view text) {
    GlyphTable table;
    table.reserve(kGlyphFileValues);
    size_t at = 0;
    // Reading stops at 242 x 84 + 1 = 20329 values; whatever follows them is not looked at.
    while (table.size() < size_t{kGlyphFileValues}) {
        while (at < text.size() && IsSeparator(text[at])) ++at;
        const int position = static_cast<int>(table.size()) + 1;
        // The position given is the count of values read, one less than the number of the missing
        // value.
        if (at == text.size())
            return Err(GlyphFileError{
                .cause = GlyphFileErrorCause::TooFewValues, .file = {}, .position = position - 1});
        size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        int16_t value = 0;
        const char* first = text.data() + at;
        const char* last = text.data() + end;
        // from_chars takes a minus sign but no plus.
        if (first != last && *first == '+') ++first;
        const auto [stop, failure] = std::from_chars(first, last, value);
        // Trailing characters (12x) and values outside 16 bits (40000) are refused here as well.
        if (failure != std::errc() || stop != last)
            return Err(GlyphFileError{
                .cause = GlyphFileErrorCause::NotANumber, .file = {}, .position = position});
        table.push_back(value);
        at = end;
    }
    return table;
}

Result<GlyphTable, GlyphFileError> ReadGlyphFile() {
    Result<std::string, FileError> text = ReadWholeFile(ProgramFolderFile(kGlyphFileName));
    if (!text)
        return Err(GlyphFileError{
            .cause = GlyphFileErrorCause::File, .file = text.error(), .position = 0});
    return ParseGlyphTable(text.value());
}

std::string GlyphDrawErrorText(const GlyphDrawError& error) {
    return "No glyph for the cell code " + std::to_string(error.code) + ".";
}

Result<void, GlyphDrawError> DrawGlyph(PrintPage& page, int column, int row, int code,
                                       const GlyphTable& glyphs) {
    // The code is checked before it becomes an index; the last one, 241, needs 242 x 84 = 20328
    // values in the table.
    if (code < 0 || code >= kGlyphCount ||
        static_cast<size_t>((code + 1) * kGlyphValues) > glyphs.size())
        return Err(GlyphDrawError{.code = code});
    // i runs on through the glyph row by row, so glyph 133 starts at value 11172. A glyph in
    // column 18 begins at x = 16 x 126 + 1200 = 3216.
    size_t i = static_cast<size_t>(code * kGlyphValues);
    for (int j = 0; j < kGlyphRows; ++j)
        for (int k = 0; k < kGlyphColumns; ++k, ++i)
            if (glyphs[i] != 0)
                page.items.emplace_back(
                    PrintDot{.x = kGlyphDotPitch * (kGlyphColumns * column + k) + kShortPageLeft,
                             .y = kGlyphDotPitch * (kGlyphRows * row + j) + kShortPageTop});
    return Ok();
}

Result<void, GlyphDrawError> DrawShortProgramPage(PrintPage& page, const LadderProgram& program,
                                                  const GlyphTable& glyphs) {
    for (int b = 0; b < kBlocks; ++b) {
        const int left = kBlockColumns * b;
        for (int k = 0; k < kBlockLines; ++k) {
            const int line = kBlockLines * b + k + 1;
            char number[4];
            std::snprintf(number, sizeof number, "%03d", line);
            // A digit's character code serves as its glyph code: '0' draws glyph 48.
            for (int d = 0; d < 3; ++d)
                if (auto drawn = DrawGlyph(page, left + d, k, number[d], glyphs); !drawn)
                    return drawn;
            if (auto drawn = DrawGlyph(page, left + 3, k, kSeparatorGlyph, glyphs); !drawn)
                return drawn;
            const size_t first = static_cast<size_t>(kRungBytes * (line - 1));
            for (int c = 0; c < kRungBytes; ++c) {
                const int code = program.ladder_cells[first + static_cast<size_t>(c)];
                if (auto drawn = DrawGlyph(page, left + 4 + c, k, code, glyphs); !drawn)
                    return drawn;
            }
        }
    }
    for (int c = 0; c < kShortRuleColumns; ++c)
        if (auto drawn = DrawGlyph(page, c, kShortRuleRow, kRuleGlyph, glyphs); !drawn)
            return drawn;
    // A glyph that fails returns before this, so such a page has no footer.
    PrintShortFooter(page, program);
    return Ok();
}

void PrintProgramInShort(PrintServices& services) {
    const std::optional<PrinterPage> printer_page =
        SelectPrinter(services, PrintOrientation::Portrait);
    if (!printer_page) return;
    Result<GlyphTable, GlyphFileError> glyphs = ReadGlyphFile();
    if (!glyphs) {
        services.messages.Show(GlyphFileErrorText(glyphs.error()), MsgIcon::Critical);
        return;
    }
    PrintDocument document;
    document.pages.push_back({.page = *printer_page, .items = {}});
    // A page cut short by a missing glyph is still printed, after its message box.
    if (auto drawn = DrawShortProgramPage(document.pages.back(), services.program, glyphs.value());
        !drawn)
        services.messages.Show(GlyphDrawErrorText(drawn.error()), MsgIcon::Critical);
    if (Result<void, PrintError> printed = services.printer.Print(document); !printed)
        services.messages.Show(PrintErrorText(printed.error()), MsgIcon::Critical);
}

}  // namespace plinkqv
