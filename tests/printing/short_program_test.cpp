// The printout in short on the page description: the blocks, the rule and the text block, the
// shipped glyph file, the glyph file's errors and a cell without a glyph; the fitting of a
// picture to the page and the page choice's rules of the printout in detail.
#include <cstdlib>
#include <set>

#include "printing/detail_printout.h"
#include "printing/page_fit.h"
#include "printing/short_program.h"
#include "tests/printing/report_fixture.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {
namespace {

// Draws or prints the short ladder printout and compares the recorded page items with positions
// and glyph bits worked out in the tests. The ladder tests share a fixture that points an
// environment variable at a scratch folder, so a glyph file must be put there before a print
// command can succeed. Some tests call the drawing functions directly on a page; others run the
// whole command and look at what the message, chooser and printer doubles recorded. Two plain
// tests at the end cover the picture fit and the page boxes without any fixture.
const std::string kShippedGlyphs = FixturePath("../../resources/pascii2.txt");

// EXPECT is used because ASSERT cannot return from a function that yields a value. After a failed
// parse the all-zero table still has the full size, so callers that index into it stay within its
// bounds.
GlyphTable Shipped() {
    Result<GlyphTable, GlyphFileError> table = ParseGlyphTable(ReadBytes(kShippedGlyphs));
    EXPECT_TRUE(table);
    return table ? table.value() : GlyphTable(kGlyphFileValues, 0);
}

// A table whose glyph g is only its top-left dot when `g` is listed.
GlyphTable CornerGlyphs() {
    GlyphTable table(kGlyphFileValues, 0);
    // The first of a glyph's values is its top-left dot, so one dot appears per drawn glyph and
    // the n-th dot on a page belongs to the n-th glyph drawn.
    for (int g = 0; g < kGlyphCount; ++g) table[static_cast<size_t>(g * kGlyphValues)] = 1;
    return table;
}

// Keeps the order in which the items were drawn. The tests index into this list and compare whole
// lists, so a change of drawing order fails them even if the page would look the same.
std::vector<PrintDot> Dots(const PrintPage& page) {
    std::vector<PrintDot> dots;
    for (const PrintItem& item : page.items)
        if (const auto* dot = std::get_if<PrintDot>(&item)) dots.push_back(*dot);
    return dots;
}

std::vector<PrintText> Texts(const PrintPage& page) {
    std::vector<PrintText> texts;
    for (const PrintItem& item : page.items)
        if (const auto* text = std::get_if<PrintText>(&item)) texts.push_back(*text);
    return texts;
}

class ShortProgram : public ReportFixture {
protected:
    // The folder member is already constructed when this body runs, so its path exists. It starts
    // without a glyph file; tests that need one call ShipGlyphs first.
    ShortProgram() { setenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str(), 1); }
    // The variable belongs to the whole process, so it is removed again before the folder goes
    // away; otherwise a later test would inherit a path that belonged to this one.
    ~ShortProgram() override { unsetenv("PLINKQV_PROGRAM_FOLDER"); }
    void ShipGlyphs() { WriteBytes(folder.File(kGlyphFileName), ReadBytes(kShippedGlyphs)); }
    ScratchFolder folder;
};

// Glyph (column, row) of a corner table: its one dot.
PrintDot Corner(int column, int row) {
    // A glyph is 7 dots wide and 12 high at a pitch of 16, so a column is 112 and a row 192.
    // Column 18, row 0 gives x = 18 * 112 + 1200 = 3216, and row 66 gives y = 66 * 192 + 700 =
    // 13372.
    return {.x = kGlyphDotPitch * 7 * column + 1200, .y = kGlyphDotPitch * 12 * row + 700};
}

TEST_F(ShortProgram, AnEmptyProgramShowsEveryNumberWithThirteenBlanksTheRuleAndTheTextBlock) {
    // With a dot for each glyph the page shows which glyph stands where.
    PrintPage page{.page = kA4Page, .items = {}};
    ASSERT_TRUE(DrawShortProgramPage(page, program, CornerGlyphs()));
    const std::vector<PrintDot> dots = Dots(page);
    // 250 lines of three digits and thirteen cells make 4000 dots, and the rule adds 80.
    ASSERT_EQ(dots.size(), 250u * 16 + 80);
    // Line 51 at the top of the second block; line 250 at the bottom of the last.
    for (const auto& [line, column, row] :
         {std::tuple{1, 0, 0}, {50, 0, 49}, {51, 18, 0}, {101, 36, 0}, {250, 72, 49}}) {
        const size_t first = static_cast<size_t>(16 * (line - 1));
        SCOPED_TRACE(line);
        for (int c = 0; c < 16; ++c) EXPECT_EQ(dots[first + size_t(c)], Corner(column + c, row));
    }
    // The rule is drawn after all the lines, so its dots start at index 4000.
    for (int c = 0; c < 80; ++c) EXPECT_EQ(dots[4000 + size_t(c)], Corner(c, 66));

    // The shipped glyphs: which codes the cells were drawn with.
    PrintPage shipped{.page = kA4Page, .items = {}};
    const GlyphTable glyphs = Shipped();
    ASSERT_TRUE(DrawShortProgramPage(shipped, program, glyphs));
    // The expected page is built with the same drawing call in the same order, because the dot
    // lists are compared element by element.
    PrintPage expected{.page = kA4Page, .items = {}};
    for (int line = 1; line <= 250; ++line) {
        const int b = (line - 1) / 50, k = (line - 1) % 50;
        const std::string number = (line < 10    ? "00"
                                    : line < 100 ? "0"
                                                 : "") +
                                   std::to_string(line);
        for (int d = 0; d < 3; ++d)
            ASSERT_TRUE(DrawGlyph(expected, 18 * b + d, k, number[size_t(d)], glyphs));
        for (int c = 3; c < 16; ++c) ASSERT_TRUE(DrawGlyph(expected, 18 * b + c, k, 128, glyphs));
    }
    for (int c = 0; c < 80; ++c) ASSERT_TRUE(DrawGlyph(expected, c, 66, 133, glyphs));
    EXPECT_EQ(Dots(shipped), Dots(expected));

    const std::vector<PrintText> lines = Texts(shipped);
    ASSERT_EQ(lines.size(), 8u);
    // The text block hangs from the last dot drawn, which is in the rule. Its glyph has dots in
    // row 6, so y = 13372 + 6 * 16 = 13468; the second text is then at 13648 and the eighth at
    // 14728.
    const int last_dot_y = Dots(shipped).back().y;
    EXPECT_EQ(lines[0], (PrintText{.x = 0, .y = last_dot_y, .text = ""}));
    EXPECT_EQ(lines[1],
              (PrintText{.x = 0, .y = last_dot_y + 180, .text = "                Page       : 1"}));
    EXPECT_EQ(lines[7].y, last_dot_y + 7 * 180);
}

TEST_F(ShortProgram, GlyphDotsLieOnTheirPitch) {
    // The first digit of line 001 ("0", column 0) and the rule (row 66) in the shipped glyphs.
    const GlyphTable glyphs = Shipped();
    // The first entry fixes the type of the list. Without int{} the code would be a char, and 133
    // does not fit a signed one. The offsets follow the pitch: column 1 is 1200 + 7 * 16 = 1312.
    for (const auto& [code, column, row, x0, y0] : {std::tuple{int{'0'}, 0, 0, 1200, 700},
                                                    {int{'0'}, 1, 0, 1312, 700},
                                                    {133, 0, 66, 1200, 13372}}) {
        PrintPage page;
        ASSERT_TRUE(DrawGlyph(page, column, row, code, glyphs));
        std::vector<PrintDot> expected;
        // The values of a glyph run row by row, so dot (k, j) is at 7 * j + k past the glyph's
        // start, 84 values per code. The loops must run in this order, as the dots are compared in
        // sequence.
        for (int j = 0; j < 12; ++j)
            for (int k = 0; k < 7; ++k)
                if (glyphs[size_t(code * 84 + 7 * j + k)])
                    expected.push_back({.x = x0 + 16 * k, .y = y0 + 16 * j});
        EXPECT_EQ(Dots(page), expected) << code;
        // Without this a blank glyph would match an empty page and prove nothing about the pitch.
        EXPECT_FALSE(expected.empty());
    }
    // The first line's first digit in the page's terms.
    PrintPage page;
    ASSERT_TRUE(DrawGlyph(page, 18 * 0 + 0, 0, '0', CornerGlyphs()));
    EXPECT_EQ(Dots(page), (std::vector<PrintDot>{{.x = 1200, .y = 700}}));
}

TEST_F(ShortProgram, TheShippedGlyphFileDrawsEveryCodeTheEditorPlaces) {
    const std::string text = ReadBytes(kShippedGlyphs);
    const GlyphTable glyphs = Shipped();
    ASSERT_EQ(glyphs.size(), size_t{kGlyphFileValues});
    // Exactly 20329 numbers: the file ends after the last.
    EXPECT_EQ(ParseGlyphTable(text + ",1").value(), glyphs);
    auto glyph = [&](int code) {
        return std::vector<int16_t>(glyphs.begin() + code * 84, glyphs.begin() + code * 84 + 84);
    };
    auto blank = [&](int code) {
        for (int16_t v : glyph(code))
            if (v) return false;
        return true;
    };
    EXPECT_TRUE(blank(CellEmpty));
    // 133: one full row of dots and nothing else.
    std::vector<int16_t> line(84, 0);
    // Row 6 of the twelve, which is values 42 to 48 of the glyph.
    for (int k = 0; k < 7; ++k) line[size_t(6 * 7 + k)] = 1;
    EXPECT_EQ(glyph(CellHLink), line);
    // A set drops equal glyphs, so ten entries mean that no two digits look the same.
    std::set<std::vector<int16_t>> digits;
    for (int d = '0'; d <= '9'; ++d) digits.insert(glyph(d));
    EXPECT_EQ(digits.size(), 10u);

    // Gathers the codes that must have a visible glyph. The two time switch codes are named here
    // because the loop below takes only kinds that have a letter.
    std::vector<int> placed = {ElementCode::TimeSwitch, ElementCode::TimeSwitchNc};
    for (const ElementKind& kind : ElementKinds())
        if (kind.letter) placed.insert(placed.end(), {kind.no_code, kind.nc_code});
    // Gives the codes 129 to 143, among them the 133 used for the rule. Zero bits are left out,
    // since a blank is expected there.
    for (int bits = 1; bits < 16; ++bits) placed.push_back(128 + bits);
    for (int code : {CoilContactor, CoilRemoteControl, CoilSet, CoilReset, CoilTrigger, CoilCount,
                     CoilDirection})
        placed.push_back(code);
    for (int n = 1; n <= 32; ++n) placed.push_back(OperandNumberBase + n);
    for (int code : placed) EXPECT_FALSE(blank(code)) << code;
}

TEST_F(ShortProgram, ABadGlyphFileIsAnErrorAfterThePrinterDialogAndNothingIsPrinted) {
    const std::string good = ReadBytes(kShippedGlyphs);
    // Cuts the file at its last comma, which leaves it one number short. That this already fails
    // shows that the shipped file has no numbers to spare.
    const std::string shorter = good.substr(0, good.rfind(','));
    // The letter and large number cases keep the complete file behind the bad start, so a lack of
    // values cannot be the cause. 40000 is rejected because it exceeds 32767, the largest value of
    // the table's 16-bit entries.
    for (const auto& [name, content, cause] :
         {std::tuple<const char*, std::optional<std::string>, GlyphFileErrorCause>{
              "missing", std::nullopt, GlyphFileErrorCause::File},
          {"short", shorter, GlyphFileErrorCause::TooFewValues},
          {"letter", "1,x," + good, GlyphFileErrorCause::NotANumber},
          {"too large", "40000 " + good, GlyphFileErrorCause::NotANumber}}) {
        SCOPED_TRACE(name);
        // The doubles collect over the whole test, so they are emptied for each case, and the
        // previous case's file is removed so that "missing" holds wherever it stands in the list.
        messages.messages.clear();
        chooser.asked.clear();
        printer.printed.clear();
        std::remove(folder.File(kGlyphFileName).c_str());
        if (content) WriteBytes(folder.File(kGlyphFileName), *content);
        Result<GlyphTable, GlyphFileError> read = ReadGlyphFile();
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().cause, cause);
        PrintServices services = Services();
        PrintProgramInShort(services);
        // The printer has been asked for although the file is bad: the choice comes before the
        // file is read.
        EXPECT_EQ(chooser.asked, (std::vector{PrintOrientation::Portrait}));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
        EXPECT_EQ(messages.messages[0].text, GlyphFileErrorText(read.error()));
        EXPECT_TRUE(printer.printed.empty());
    }
}

TEST_F(ShortProgram, ACellWithoutAGlyphEndsThePageWithWhatCameBefore) {
    ShipGlyphs();
    // Glyph 250 would start at value 250 * 84 = 21000, past the 20329 values of the table, so
    // drawing it fails.
    program.ladder_cells[5] = 250;  // line 1, its sixth cell
    PrintServices services = Services();
    PrintProgramInShort(services);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.messages[0].text, GlyphDrawErrorText({.code = 250}));
    // The error does not cancel the job: the page goes to the printer as far as it was drawn,
    // without the text block that would follow the lines.
    ASSERT_EQ(printer.printed.size(), 1u);
    const PrintPage& page = printer.printed[0].pages.at(0);
    EXPECT_TRUE(Texts(page).empty());
    // The number, the separator and five blank cells: nothing from column 9 on.
    for (const PrintDot& dot : Dots(page)) EXPECT_LT(dot.x, 1200 + 112 * 9);
    // Guards the loop above, which would pass on a page without dots.
    EXPECT_FALSE(Dots(page).empty());
}

TEST_F(ShortProgram, AnEmptyProgramPrintsItsPageAndAPrinterFailureShowsItsBox) {
    ShipGlyphs();
    PrintServices services = Services();
    PrintProgramInShort(services);
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(printer.printed.size(), 1u);
    ASSERT_EQ(printer.printed[0].pages.size(), 1u);
    EXPECT_EQ(printer.printed[0].pages[0].page.orientation, PrintOrientation::Portrait);

    // The first print left no message, so the single box found below comes from this failure.
    printer.failure = PrintError{.cause = PrintErrorCause::CannotBegin, .reason = "offline"};
    PrintProgramInShort(services);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.messages[0].text, PrintErrorText(*printer.failure));
}

TEST(PageFit, APictureFillsTheWidthOrTheHeightLessItsTopAndTurnsThePage) {
    const PrinterPage a4 = kA4Page;  // 11186 x 16118 portrait
    // A printer set to landscape, to show that the picture's shape decides the orientation: the
    // tall case swaps these two sizes.
    const PrinterPage letter{.orientation = PrintOrientation::Landscape,
                             .width_twips = 15120,
                             .height_twips = 11520,
                             .font_name = kPrinterFontName};
    struct Case {
        const char* name;
        PrinterPage printer;
        int width, height;
        PrintOrientation orientation;
        int page_width, page_height, picture_width, picture_height;
    };
    // Sizes are rounded to the nearest twip. Wide A4 is 16118 * 9 / 16 = 9066.4, so 9066; tall A4
    // is 15918 * 9 / 16 = 8953.9, so 8954; tall Letter is 14920 * 9 / 16 = 8392.5, which goes up
    // to 8393. A square picture takes portrait.
    for (const Case& c : {
             // Wide on A4: landscape 16118 x 11186; 16118 / (11186 - 200) < 16 / 9: the width.
             Case{"wide A4", a4, 1600, 900, PrintOrientation::Landscape, 16118, 11186, 16118, 9066},
             // Tall on A4: portrait; 9 / 16 < 11186 / 15918: the height less 200.
             Case{"tall A4", a4, 900, 1600, PrintOrientation::Portrait, 11186, 16118, 8954, 15918},
             Case{"wide Letter", letter, 1600, 900, PrintOrientation::Landscape, 15120, 11520,
                  15120, 8505},
             Case{"tall Letter", letter, 900, 1600, PrintOrientation::Portrait, 11520, 15120, 8393,
                  14920},
             Case{"square", a4, 500, 500, PrintOrientation::Portrait, 11186, 16118, 11186, 11186},
         }) {
        SCOPED_TRACE(c.name);
        const PageFit fit = FitPictureToPage(7, c.width, c.height, c.printer);
        EXPECT_EQ(fit.page.orientation, c.orientation);
        EXPECT_EQ(fit.page.width_twips, c.page_width);
        EXPECT_EQ(fit.page.height_twips, c.page_height);
        EXPECT_EQ(
            fit.picture,
            (PrintPicture{
                .id = 7, .x = 0, .y = 200, .width = c.picture_width, .height = c.picture_height}));
        EXPECT_LE(fit.picture.y + fit.picture.height, fit.page.height_twips);
    }
}

TEST(PrintPages, TheAvailablePagesAreEnabledAndCheckedOrUnchecked) {
    PrintPagesChoice choice{.print_page_count = 4};
    // Both arrays start all true, so the boxes from index 4 on pass only if the call really clears
    // them.
    choice.checked.fill(true);
    choice.enabled.fill(true);
    CheckAvailablePages(choice);
    for (int i = 0; i < kPrintPageBoxes; ++i) {
        EXPECT_EQ(choice.enabled[size_t(i)], i < 4) << i;
        EXPECT_EQ(choice.checked[size_t(i)], i < 4) << i;
    }
    UncheckAllPages(choice);
    for (int i = 0; i < kPrintPageBoxes; ++i) {
        // Unchecking leaves the enabled state alone, so the four available pages can still be
        // ticked.
        EXPECT_EQ(choice.enabled[size_t(i)], i < 4) << i;
        EXPECT_FALSE(choice.checked[size_t(i)]) << i;
    }
    EXPECT_EQ(PrintPageCaption(0), "Page -1  (Lines 1 to 10)");
    EXPECT_EQ(PrintPageCaption(4), "Page -5 (Lines 41 to 50)");
    EXPECT_EQ(PrintPageCaption(24), "Page -25  (Lines 241 to 250)");
    // The month comes before the day and both are padded to two digits.
    EXPECT_EQ(PrintHeaderText("QV12-R", {.day = 3, .month = 7, .year = 2026}),
              "Model: QV12-R          Date: 07-03-2026    ");
}

}  // namespace
}  // namespace plinkqv::test
