// The Parameters printout, byte for byte: every block kind's line, the section shape and the
// soft text lines with their embedded values.
#include "printing/parameter_report.h"
#include "tests/printing/report_fixture.h"

namespace plinkqv::test {
namespace {

// Timer takes the printed block number, so 1 is T1, while Set and TextCells count blocks and
// messages from 0.
class ParameterReport : public ReportFixture {
protected:
    template <size_t N>
    static void Set(std::array<uint8_t, N>& table, int (*index)(int, int), int block,
                    std::initializer_list<int> rows) {
        // The position in rows is the row of the block's record, beginning with the flags. Rows
        // past the list keep what the table held, so {1, 0, 3} sets flags, base and type and
        // leaves the presets alone.
        int row = 0;
        for (int value : rows) table[static_cast<size_t>(index(row++, block))] = uint8_t(value);
    }
    void Timer(int n, std::initializer_list<int> rows) {
        Set(program.timer_params, TimerIndex, n - 1, rows);
    }
    void TextCells(int message, const std::vector<int>& cells) {
        for (size_t c = 0; c < cells.size(); ++c)
            program.text_messages[size_t(TextCellIndex(int(c), message))] = uint8_t(cells[c]);
    }
};

// The base byte holds two bases: the low half for preset 1, the high half for preset 2. T2's 0x10
// therefore prints 0, 0, 1, 0 as 001.0 SEC and 0, 1, 3, 0 as 01:30 MM:SS. T4 prints a single
// preset, so its high half 2 has no effect.
TEST_F(ParameterReport, TimerLines) {
    //     flags base type  preset 1    preset 2
    Timer(1, {1, 0x00, 1, 0, 1, 2, 5});
    Timer(2, {1, 0x10, 3, 0, 0, 1, 0, 0, 1, 3, 0});
    Timer(3, {1, 0x03, 0, 9, 9, 9, 9});
    Timer(4, {1, 0x21, 2, 1, 2, 3, 4});
    Timer(5, {1, 0x32, 3, 0, 8, 1, 5, 9, 9, 9, 9});
    EXPECT_EQ(TimerParameterLine(program, 1, "."), "\t\t\tT1\t\tType - B\t\t\t\t\t012.5\tSEC\t");
    EXPECT_EQ(TimerParameterLine(program, 1, ","), "\t\t\tT1\t\tType - B\t\t\t\t\t012,5\tSEC\t");
    EXPECT_EQ(TimerParameterLine(program, 2, "."),
              "\t\t\tT2\t\tType - D\t\t001.0\tSEC\t;\t01:30\tMM:SS");
    EXPECT_EQ(TimerParameterLine(program, 3, "."), "\t\t\tT3\t\tType - A\t\t");  // base 3
    EXPECT_EQ(TimerParameterLine(program, 4, "."), "\t\t\tT4\t\tType - C\t\t12:34\tMM:SS\t");
    // Type D with a second base of 3 or more: the separator, no value.
    EXPECT_EQ(TimerParameterLine(program, 5, "."), "\t\t\tT5\t\tType - D\t\t08:15\tHH:MM\t;\t");
}

TEST_F(ParameterReport, TimeSwitchCounterAnalogAndCompareLines) {
    // The rows are flags, first day, last day, then hour and minute of on and off. RTC2 has both
    // days 0, so its line stops after the name although its times are set.
    Set(program.time_switch_params, TimeSwitchIndex, 0, {1, 1, 5, 8, 30, 17, 0});
    Set(program.time_switch_params, TimeSwitchIndex, 1, {1, 0, 0, 1, 2, 3, 4});
    Set(program.time_switch_params, TimeSwitchIndex, 2, {1, 0, 7, 23, 59, 0, 5});
    Set(program.counter_params, CounterIndex, 0, {1, 0, 1, 2, 3});
    // Rows 1 and 2 form a constant, high byte first: 2 * 256 + 0 = 512. The high half of row 3
    // picks the right-hand side: 8 takes that constant, while 7 in A2's 0x74 gives V8. A3's F2 of
    // 9 matches neither, so its line ends after the first input.
    Set(program.analog_params, AnalogIndex, 0, {1, 2, 0, 0x80, 0});
    Set(program.analog_params, AnalogIndex, 1, {1, 0, 0, 0x74, 5});
    Set(program.analog_params, AnalogIndex, 2, {1, 0, 0, 0x9E, 9});  // F2 9, operator 9
    Set(program.compare_params, CompareIndex, 0, {1, 0, 0, 0, 0, 0x2B, 2});
    // Bit 8 of the flags swaps the second counter for the constant. Both blocks hold 0x2B, low
    // half 11 for C12 and high half 2 for C3, but P2 prints its digits 0, 0, 5, 0 in place of C3.
    Set(program.compare_params, CompareIndex, 1, {1 | 8, 0, 0, 5, 0, 0x2B, 4});

    EXPECT_EQ(TimeSwitchParameterLine(program, 1),
              "\t\t\tRTC1\t\tMO - FR\t\tON - 08 : 30\t\tOFF - 17 : 00");
    EXPECT_EQ(TimeSwitchParameterLine(program, 2), "\t\t\tRTC2\t\t");
    // No first day: two blanks and no " - ".
    EXPECT_EQ(TimeSwitchParameterLine(program, 3),
              "\t\t\tRTC3\t\t  \t\tON - 23 : 59\t\tOFF - 00 : 05");
    EXPECT_EQ(CounterParameterLine(program, 1), "\t\t\tC1\t\tSet Point\t=\t0123");
    EXPECT_EQ(AnalogParameterLine(program, 1), "\t\t\tA1\t\tFunction\t-\tV1 Base\t>\t0512");
    EXPECT_EQ(AnalogParameterLine(program, 2), "\t\t\tA2\t\tFunction\t-\tV3 Ext A\t<>\tV8 Ext C");
    EXPECT_EQ(AnalogParameterLine(program, 3), "\t\t\tA3\t\tFunction\t-\tV8 Ext C");
    EXPECT_EQ(CompareParameterLine(program, 1), "\t\t\tP1\t\tFunction\t-\tC12\t>=\tC3");
    EXPECT_EQ(CompareParameterLine(program, 2), "\t\t\tP2\t\tFunction\t-\tC12\t=\t0050");
}

TEST_F(ParameterReport, SoftTextLinesNameTheirEmbeddedValues) {
    // The type decides how an embedded preset is named: with selector 0, T4 of type D reads Preset
    // Off Time, while T3, not set to D here, reads Preset Time.
    Timer(4, {1, 0, 3});                                                 // type D
    // A counter or timer value is five cells: 96, kind, block number, selector and a closing 32.
    // The whole run 96, 2, 1, 0, 32 becomes one text, so AB follows it without a blank. A text
    // line covers twelve cells.
    TextCells(0, {'C', 'o', 'u', 'n', 't', 96, 2, 1, 0,  32, 'A', 'B',   //
                  96,  1,   4,   0,   32,  96, 1, 3, 0,  32, 128, 0xE9,  //
                  96,  7,   32,  0,   0,   0,  0, 0, 96, 7,  32,  1});
    EXPECT_EQ(TextMessageLineText(program, 0, 0), "CountC 01 :- Set Point \tAB");
    EXPECT_EQ(TextMessageLineText(program, 0, 1),
              "T 04 :- Preset Off Time\tT 03 :- Preset Time\t \xC3\xA9");
    // The date covers eight cells; the time after it runs past the message.
    EXPECT_EQ(TextMessageLineText(program, 0, 2), "Date\tTime\t");
    // Kind 4 has no selector and takes four cells. Kind 9 adds no name, and the x after it still
    // prints.
    TextCells(1, {96, 4, 2, 32, 96, 9, 'x', 96, 2, 5, 1, 32});
    EXPECT_EQ(TextMessageLineText(program, 1, 0),
              std::string("V 02\t\tx") + "C 05 :- Current Count \t");
}

TEST_F(ParameterReport, SectionsHaveTheirTitleHeadingAndTwoEmptyLines) {
    Timer(1, {1, 0x00, 1, 0, 1, 2, 5});
    program.text_message_used[1] = 1;
    // Blanks in all cells make the three text lines exactly twelve characters wide, so Hi is
    // followed by ten blanks.
    std::vector<int> cells(kTextMessageCells, ' ');
    cells[0] = 'H';
    cells[1] = 'i';
    TextCells(1, cells);
    // EndTextReport is not called, so the page has no footer to expect below.
    TextReport report(program, kA4Page);
    WriteParameterReport(report, ".");
    const std::vector<std::string> lines = PageTexts(report.document.pages.at(0));
    const std::string rule = "\t\t" + std::string(95, '_');
    std::vector<std::string> expected{"",
                                      "",
                                      "",
                                      "\t\tTimer Block Parameters",
                                      rule,
                                      "",
                                      "\t\t\tTIMER\t\tType  \t\t\tSP ON\t\t\tSP OFF",
                                      "",
                                      "\t\t\tT1\t\tType - B\t\t\t\t\t012.5\tSEC\t",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "",
                                      "\t\tSoft Text Message Block Parameters",
                                      rule,
                                      "",
                                      "\t\t\tX2 - ",
                                      "\t\t\t\t\tHi          ",
                                      "\t\t\t\t\t            ",
                                      "\t\t\t\t\t            ",
                                      " ",
                                      " ",
                                      "",
                                      ""};
    EXPECT_EQ(lines, expected);
    // Lines counted: all printed ones and the two bare ones.
    EXPECT_EQ(report.line_counter, static_cast<int>(expected.size()) + 2);
}

TEST_F(ParameterReport, NothingUsedPrintsOnePageWithItsFooter) {
    TextReport report(program, kA4Page);
    WriteParameterReport(report, ".");
    EndTextReport(report);
    ASSERT_EQ(report.document.pages.size(), 1u);
    const std::vector<std::string> lines = PageTexts(report.document.pages[0]);
    // An ASSERT, since the lines below index up to 65. The 63 filler lines take the count from 2
    // to 65, and the nine footer lines begin at index 63.
    ASSERT_EQ(lines.size(), 63u + 9u);  // filled from the two counted lines to 65
    EXPECT_EQ(lines[63], std::string(96, '_'));
    EXPECT_EQ(lines[65], std::string(16, ' ') + "Page       : 1");
}

}  // namespace
}  // namespace plinkqv::test
