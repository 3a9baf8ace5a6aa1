// The Comments printout: which operands each section lists, the element lines, and the ladder
// lines' comments with their cut at 110 characters.
#include "printing/comment_report.h"
#include "tests/printing/report_fixture.h"

namespace plinkqv::test {
namespace {

const std::string kRule = "\t\t\t\t" + std::string(95, '_');

// A section opens with six lines: three blank ones, title, rule and another blank. The titles are
// passed with their trailing spaces, which are part of the printed text.
std::vector<std::string> Header(const std::string& title) {
    return {"", "", "", "\t\t\t\t" + title + "\t\t\t\tComments", kRule, ""};
}

class CommentReport : public ReportFixture {
protected:
    // Strings the lines of all pages together, so that the expected text does not depend on where
    // a page ends.
    std::vector<std::string> Lines() {
        TextReport report(program, kA4Page);
        WriteCommentReport(report);
        std::vector<std::string> lines;
        for (const auto& page : Pages(report)) lines.insert(lines.end(), page.begin(), page.end());
        return lines;
    }
    static std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

TEST_F(CommentReport, ANormallyClosedInputIsListedWithItsComment) {
    // A normally closed contact is stored as the operand's letter plus an offset, and must be
    // listed under the plain letter. Its comment stands at index 2, one below its number 3.
    PlaceContact(1, 'I' + NcCodeOffset, 3, 2);
    program.comments_i[2] = "Start button";
    // This is the comment of I4, which no contact uses, so I4 stays out of the list.
    program.comments_i[3] = "not in the ladder";
    EXPECT_EQ(Lines(), Join({Header("Inputs                 "),
                             {"\t\t\t\tI3\t - \t\tStart button"},
                             Header("Program Lines           "),
                             {"\t\t\t\tLine - 1 : ", ""}}));
}

TEST_F(CommentReport, TheFirstCellOfLineOneCounts) {
    PlaceContact(1, 'M', 1);
    PlaceContact(2, 'Z', 4, 3);
    PlaceContact(2, 'U' + NcCodeOffset, 2, 1);
    program.comments_m[0] = "Pump on";
    program.rung_comments[1] = "Keys";
    // The sections have a fixed order, whatever the order in which the contacts were placed. An
    // operand kind that is not used gets no header either.
    EXPECT_EQ(Lines(), Join({Header("Outputs              "),
                             {"\t\t\t\tU2\t - \t\t"},  // an empty comment ends in the two tabs
                             Header("Auxiliary Relay      "),
                             {"\t\t\t\tM1\t - \t\tPump on"},
                             Header("Z - Keys             "),
                             {"\t\t\t\tZ4\t - \t\t"},
                             Header("Program Lines           "),
                             {"\t\t\t\tLine - 1 : ", "", "\t\t\t\tLine - 2 : Keys", ""}}));
}

TEST_F(CommentReport, BlocksAndSoftTextsAreListedByTheirUsedFlags) {
    PlaceContact(1, 'I', 1);
    program.comments_i[0] = "in";
    // Timers and the other blocks need no contact in the ladder: bit 0 of their parameter marks
    // them as used. The index counts from 0, so 1 here is printed as T2, and 15 below as C16.
    program.timer_params[TimerIndex(0, 1)] = 1;
    program.counter_params[CounterIndex(0, 15)] = 3;
    // Other bits may be set beside bit 0 without changing the outcome.
    program.compare_params[CompareIndex(0, 0)] = 128 | 1;
    program.analog_params[AnalogIndex(0, 11)] = 1;
    program.time_switch_params[TimeSwitchIndex(0, 0)] = 1;
    program.time_switch_params[TimeSwitchIndex(0, 1)] = 2;  // bit 0 clear: not used
    program.text_message_used[4] = 1;
    // Again bit 0 is clear, so X6 does not appear, while X5 from the line above does.
    program.text_message_used[5] = 2;
    program.comments_rtc[0] = "Night";
    program.comments_x[4] = "Alarm";
    EXPECT_EQ(Lines(), Join({Header("Inputs                 "),
                             {"\t\t\t\tI1\t - \t\tin"},
                             Header("Timers               "),
                             {"\t\t\t\tT2\t - \t\t"},
                             Header("Counters             "),
                             {"\t\t\t\tC16\t - \t\t"},
                             Header("Compare Counters     "),
                             {"\t\t\t\tP1\t - \t\t"},
                             Header("Analog Function      "),
                             {"\t\t\t\tA12\t - \t\t"},
                             Header("Time Switch          "),
                             {"\t\t\t\tRTC1\t - \t\tNight"},
                             Header("Soft Text Message Box"),
                             {"\t\t\t\tX5\t - \t\tAlarm"},
                             Header("Program Lines           "),
                             {"\t\t\t\tLine - 1 : ", ""}}));
}

TEST_F(CommentReport, LineCommentsAreCutAt110CharactersUpToTheLastUsedLine) {
    PlaceContact(1, 'I', 1);
    PlaceContact(3, 'I', 1);
    std::string long_comment;
    for (int i = 0; i < 300; ++i) long_comment += char('a' + i % 26);
    program.rung_comments[0] = long_comment;
    program.rung_comments[4] = "after the last used line";
    const std::string text = "\t\t\t\tLine - 1 : " + long_comment;  // 315 characters
    const std::vector<std::string> line1 = RungCommentLines(1, long_comment);
    // The 110 characters include the indent but not the closing " - ". Four tabs and "Line - 1 : "
    // take 15, so the first line holds 95 characters of the comment. A following line spends 4 on
    // its tabs and takes 106 more, up to 216, which leaves 99 for the third.
    EXPECT_EQ(line1, (std::vector<std::string>{text.substr(0, 110) + " - ",
                                               "\t\t\t\t" + text.substr(110, 106) + " - ",
                                               "\t\t\t\t" + text.substr(216)}));
    // Characters, not bytes: 15 + 95 characters (100 bytes) make one line.
    std::string accented(90, 'x');
    for (int i = 0; i < 5; ++i) accented += "\xC3\xA9";
    EXPECT_EQ(RungCommentLines(7, accented).size(), 1u);
    // One character more makes 111, which is the first length that has to be cut.
    EXPECT_EQ(RungCommentLines(7, accented + "y").size(), 2u);
    const auto lines = Lines();
    const std::vector<std::string> tail(lines.end() - 9, lines.end());
    EXPECT_EQ(tail,
              Join({{""}, line1, {""}, {"\t\t\t\tLine - 2 : ", "", "\t\t\t\tLine - 3 : ", ""}}));
}

}  // namespace
}  // namespace plinkqv::test
