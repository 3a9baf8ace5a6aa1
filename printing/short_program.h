#pragma once
// The printout in short: all 250 ladder lines on one portrait page as dot glyphs, five blocks of
// fifty lines side by side, each line its number and its twelve cell bytes; a rule and the footer
// texts close the page. The glyphs come from the glyph file in the program folder, read anew for
// every printout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/text_files.h"
#include "printing/print_document.h"
#include "printing/text_report.h"

namespace plinkqv {

inline constexpr const char* kGlyphFileName = "pascii2.txt";
inline constexpr int kGlyphCount = 242;  // codes 0..241
inline constexpr int kGlyphColumns = 7, kGlyphRows = 12;
inline constexpr int kGlyphValues = kGlyphColumns * kGlyphRows;
inline constexpr int kGlyphFileValues = kGlyphCount * kGlyphValues + 1;  // one more, unused
// Dot pitch and the page's first dot, twips.
inline constexpr int kGlyphDotPitch = 16;
inline constexpr int kShortPageLeft = 1200, kShortPageTop = 700;
// The rule under the blocks: glyph 133 in columns 0..79 of this row.
inline constexpr int kShortRuleRow = 66, kShortRuleColumns = 80;

// The glyph table, kGlyphFileValues values: glyph g is values 84g .. 84g + 83, row by row.
using GlyphTable = std::vector<int16_t>;

enum class GlyphFileErrorCause {
    File,          // the file could not be read (with its cause)
    TooFewValues,  // it ends before the last value
    NotANumber,    // a value that is no 16-bit integer
};

struct GlyphFileError {
    GlyphFileErrorCause cause = GlyphFileErrorCause::File;
    FileError file;    // for File
    int position = 0;  // the value's number from 1, for the other causes
};

std::string GlyphFileErrorText(const GlyphFileError& error);

// The first kGlyphFileValues integers of the text, parted by commas, blanks or line breaks.
Result<GlyphTable, GlyphFileError> ParseGlyphTable(std::string_view text);
// The glyph file of the program folder.
Result<GlyphTable, GlyphFileError> ReadGlyphFile();

// A glyph that cannot be drawn: its code has no picture in the table.
struct GlyphDrawError {
    int code = 0;
};

std::string GlyphDrawErrorText(const GlyphDrawError& error);

// The dots of glyph `code` at glyph column `column` and row `row` on the page.
Result<void, GlyphDrawError> DrawGlyph(PrintPage& page, int column, int row, int code,
                                       const GlyphTable& glyphs);

// The blocks, the rule and the text block on `page`. A glyph that cannot be drawn ends the page
// with what came before it, and gives its error.
Result<void, GlyphDrawError> DrawShortProgramPage(PrintPage& page, const LadderProgram& program,
                                                  const GlyphTable& glyphs);

// File > Print > Program In Short: the portrait printer, the glyph file, the page and the
// printing; each failure shows its critical box.
void PrintProgramInShort(PrintServices& services);

}  // namespace plinkqv
