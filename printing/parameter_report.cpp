/*
 * Turns the settings of the used function blocks into tabbed text lines and prints them section by
 * section. The line functions build the text of one block without printing it. The Print functions
 * pair such a text with a used test and hand both to PrintSection, which puts the title before the
 * first used block and closes the section. Text messages are read cell by cell, with embedded
 * values replaced by a description. The decimal separator travels from PrintServices down to the
 * timer presets.
 */
#include "printing/parameter_report.h"

#include <array>
#include <cstdint>

#include "document/block_records.h"
#include "document/soft_text_cells.h"
#include "platform/win1252.h"

namespace plinkqv {
namespace {

inline constexpr uint8_t kNoDayCode = 128;

// The count must not be negative, since the cast would turn it into a huge length.
std::string Tabs(int count) { return std::string(static_cast<size_t>(count), '\t'); }

// A number in plain decimal, at least `width` digits.
std::string Padded(int value, int width) {
    // Pads but never cuts: 7 at width 3 gives "007", 1234 at width 3 stays "1234".
    std::string digits = std::to_string(value);
    if (digits.size() < static_cast<size_t>(width))
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

// A character code as printed: 128 is a blank, the other codes above 127 are Windows-1252.
std::string PrintedCharacter(uint8_t code) {
    // Tested before the conversion, because code 128 is the euro sign in Windows-1252.
    if (code == kNoDayCode) return " ";
    return Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
}

// A value as the ASCII digit of its tens, then of its units.
std::string TwoDigits(uint8_t value) {
    // 7 gives "07". A value above 99 keeps all its digits: 123 gives "12" and "3".
    return std::to_string(value / 10) + std::to_string(value % 10);
}

// Stored digits, each in plain decimal.
std::string Digits(const PresetDigits& digits) {
    std::string text;
    // Leading zeros stay, as the digits are not joined into a number first. A stored value above 9
    // would take more than one place.
    for (const uint8_t digit : digits) text += std::to_string(digit);
    return text;
}

const char* const kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

std::string Day(uint8_t day) {
    // Days run from 1 (MO) to 7 (SU). Anything else prints as two blanks, as wide as a day name,
    // which keeps the columns in place.
    if (day >= 1 && day <= 7) return kDays[day - 1];
    return PrintedCharacter(kNoDayCode) + PrintedCharacter(kNoDayCode);
}

// The comparison of an analog function or a compare counter, between its tabs; none for an
// unknown operator.
std::string Operator(uint8_t op) {
    const char* const operators[] = {">", "<", ">=", "<=", "=", "<>"};
    // The table's order is the meaning of the stored codes 0 to 5. For a higher code the tabs go
    // as well, so the two operands stand side by side.
    if (op >= std::size(operators)) return {};
    return "\t" + std::string(operators[op]) + "\t";
}

// Analog input f (0..7) by its unit: V1 and V2 on the base, two on each extension.
std::string AnalogInput(int f) {
    const char* const units[] = {" Base", " Ext A", " Ext B", " Ext C"};
    // Two inputs share a unit: f = 5 gives "V6" and 5 / 2 = 2, so " Ext B". The table has four
    // units, so f must stay within 0 to 7.
    return "V" + std::to_string(f + 1) + units[f / 2];
}

// A timer preset by its time base: tenths of seconds "000.0", or two pairs of digits.
std::string TimerPreset(const PresetDigits& digits, int base, std::string_view decimal_separator,
                        bool tab_after_unit) {
    const std::string after = tab_after_unit ? "\t" : "";
    switch (base) {
    case TimerBaseSeconds: {
        // A value of 42 tenths prints as "004", the separator and "2". The tab behind the unit is
        // fixed for this base; tab_after_unit only governs the two pair bases.
        const int tenths = DigitsValue(digits);
        return Padded(tenths / 10, 3) + std::string(decimal_separator) +
               std::to_string(tenths % 10) + "\t" + std::string(TimeBaseText(base)) + "\t";
    }
    case TimerBaseMinSec:
    case TimerBaseHourMin: {
        // Digits 1, 2, 3, 0 print as "12:30" for both bases; only the unit text tells them apart.
        const std::string pairs = std::to_string(digits[0]) + std::to_string(digits[1]) + ":" +
                                  std::to_string(digits[2]) + std::to_string(digits[3]);
        return pairs + "\t" + std::string(TimeBaseText(base)) + after;
    }
    // An unknown base gives no preset text at all, not even a tab.
    default: return {};
    }
}

// A cell of a message; cells past the message read as 0.
uint8_t MessageCell(const LadderProgram& program, int message, int cell) {
    // Needed because a marker in the last cells of a message makes the caller ask for up to three
    // cells behind its end.
    if (cell < 0 || cell >= kTextMessageCells) return 0;
    return TextMessage(program, message).Cell(cell);
}

// An embedded value's text and the cells it covers, marker included.
struct EmbeddedText {
    std::string text;
    // Must be at least 1, or the loop in TextMessageLineText would stand still. An unknown kind
    // keeps this default: the marker is dropped and the cells behind it are read as characters.
    int cells = 1;
};

EmbeddedText EmbeddedValueText(const LadderProgram& program, uint8_t kind, uint8_t number,
                               uint8_t option) {
    // The number returned is the cells taken up in the message, not the length of the text:
    // counter 3 with option 0 gives "C 03 :- Set Point " and a tab for 5 cells.
    switch (kind) {
    case EmbedCounter:
        return {"C " + Padded(number, 2) + (option == 0 ? " :- Set Point " : " :- Current Count ") +
                    "\t",
                5};
    case EmbedTimer: {
        // Option 1 is the current time in every mode. The mode only matters for option 0, and
        // whatever is left, options above 1 included, reads as the preset time.
        const char* what = option == 1                                    ? " :- Current Time"
                           : option == 0 && TimerInModeD(program, number) ? " :- Preset Off Time"
                                                                          : " :- Preset Time";
        return {"T " + Padded(number, 2) + what + "\t", 5};
    }
    case EmbedAnalog: return {"V " + Padded(number, 2) + "\t", 4};
    case EmbedClock: return option == 0 ? EmbeddedText{"Date\t", 8} : EmbeddedText{"Time\t", 5};
    default: return {};
    }
}

// A section: nothing when no block of it is used; else its title, an optional heading, its
// lines and two empty lines.
template <typename Used, typename Lines>
void PrintSection(TextReport& report, std::string_view title, int blocks, Used used, Lines lines,
                  void (*heading)(TextReport&) = nullptr) {
    // Serves twice: it puts title and heading before the first used block only, and it keeps an
    // unused section from printing its closing lines.
    bool any = false;
    for (int n = 1; n <= blocks; ++n) {
        // `used` takes the 0-based index, while `lines` gets the number from 1 that appears in
        // print.
        if (!used(n - 1)) continue;
        if (!any) {
            PrintParameterSectionHeader(report, title);
            if (heading) heading(report);
            any = true;
        }
        lines(n);
    }
    if (!any) return;
    PrintTextLine(report, "");
    PrintTextLine(report, "");
}

void PrintTimerHeading(TextReport& report) {
    // These columns go with the tabs in TimerParameterLine, so the two have to change together.
    PrintTextLine(report, "\t\t\tTIMER\t\tType  \t\t\tSP ON\t\t\tSP OFF");
    PrintTextLine(report, "");
}

}  // namespace

std::string TimeSwitchParameterLine(const LadderProgram& program, int n) {
    const ConstTimeSwitchView block = TimeSwitch(program, n - 1);
    std::string line = "\t\t\tRTC" + std::to_string(n) + "\t\t";
    const uint8_t first = block.FirstDay(), last = block.LastDay();
    // With both days 0 only the name is printed, without times. If just the first is 0, two blanks
    // stand for the day, the last day is left out and the times still follow.
    if (first == 0 && last == 0) return line;
    line += Day(first);
    if (first != 0) line += " - " + Day(last);
    line += "\t\tON - " + TwoDigits(block.OnHour()) + " : " + TwoDigits(block.OnMinute());
    line += "\t\tOFF - " + TwoDigits(block.OffHour()) + " : " + TwoDigits(block.OffMinute());
    return line;
}

std::string TimerParameterLine(const LadderProgram& program, int n,
                               std::string_view decimal_separator) {
    const ConstTimerView timer = Timer(program, n - 1);
    const uint8_t mode = timer.Mode();
    // Mode 0 prints as A, mode 3 as D. An off delay timer gets three tabs more than the others,
    // the same three that separate SP ON from SP OFF in the heading, so its single preset lands
    // under SP OFF.
    std::string line = "\t\t\tT" + std::to_string(n) + "\t\tType - " +
                       PrintedCharacter(static_cast<uint8_t>('A' + mode)) +
                       Tabs(mode == TimerModeOffDelay ? 5 : 2);
    line += TimerPreset(timer.Preset(0), timer.TimeBase(0), decimal_separator, true);
    // Only asymmetric timers have a second preset to print, and it brings its own time base, so
    // the two halves may show different units.
    if (timer.Asymmetric())
        line += ";\t" + TimerPreset(timer.Preset(1), timer.TimeBase(1), decimal_separator, false);
    return line;
}

std::string CounterParameterLine(const LadderProgram& program, int n) {
    // Stored digits 0, 1, 5, 0 print as "0150".
    return "\t\t\tC" + std::to_string(n) + "\t\tSet Point\t=\t" +
           Digits(Counter(program, n - 1).Preset());
}

std::string AnalogParameterLine(const LadderProgram& program, int n) {
    const ConstAnalogView analog = Analog(program, n - 1);
    std::string line = "\t\t\tA" + std::to_string(n) + "\t\tFunction\t-\t" +
                       AnalogInput(analog.FirstInput()) + Operator(analog.Operator());
    // One code covers two cases: below kAnalogReferenceCode it is the index of a second input,
    // equal to it the constant is used, at least four digits wide. A higher code leaves the right
    // side empty.
    const int second = analog.SecondOperand();
    if (second < kAnalogReferenceCode)
        line += AnalogInput(second);
    else if (second == kAnalogReferenceCode)
        line += Padded(analog.Reference(), 4);
    return line;
}

std::string CompareParameterLine(const LadderProgram& program, int n) {
    const ConstCompareView compare = Compare(program, n - 1);
    // Counters are stored from 0 and printed from 1, so index 0 reads "C1". The right side is
    // either a second counter or the constant's stored digits.
    std::string line = "\t\t\tP" + std::to_string(n) + "\t\tFunction\t-\tC" +
                       std::to_string(compare.FirstCounter() + 1) + Operator(compare.Operator());
    if (!compare.Constant())
        line += "C" + std::to_string(compare.SecondCounter() + 1);
    else
        line += Digits(compare.Reference());
    return line;
}

std::string TextMessageLineText(const LadderProgram& program, int message, int line) {
    std::string text;
    const int first = line * kTextLineCells, last = first + kTextLineCells - 1;
    // No step in the loop head, because an embedded value moves on by several cells at once. A
    // value near the end may run past `last`; the next line still begins at its own first cell.
    for (int cell = first; cell <= last;) {
        const uint8_t code = MessageCell(program, message, cell);
        if (code != EmbedMarker) {
            text += PrintedCharacter(code);
            ++cell;
            continue;
        }
        // The three cells behind the marker hold the kind, the number and the option.
        const EmbeddedText value = EmbeddedValueText(
            program, MessageCell(program, message, cell + 1),
            MessageCell(program, message, cell + 2), MessageCell(program, message, cell + 3));
        text += value.text;
        cell += value.cells;
    }
    return text;
}

void PrintParameterSectionHeader(TextReport& report, std::string_view title) {
    for (int i = 0; i < 3; ++i) PrintTextLine(report, "");
    PrintTextLine(report, "\t\t" + std::string(title));
    PrintTextLine(report, "\t\t" + std::string(95, '_'));
    PrintTextLine(report, "");
}

void PrintTimeSwitchParameters(TextReport& report) {
    const LadderProgram& p = report.program;
    PrintSection(
        report, "Timer Switch Block Parameters", kTimeSwitchCount,
        [&](int b) { return TimeSwitch(p, b).Used(); },
        [&](int n) { PrintTextLine(report, TimeSwitchParameterLine(p, n)); });
}

// The one section that passes a heading, printed once under the title.
void PrintTimerParameters(TextReport& report, std::string_view decimal_separator) {
    const LadderProgram& p = report.program;
    PrintSection(
        report, "Timer Block Parameters", kTimerCount, [&](int b) { return Timer(p, b).Used(); },
        [&](int n) { PrintTextLine(report, TimerParameterLine(p, n, decimal_separator)); },
        PrintTimerHeading);
}

void PrintCounterParameters(TextReport& report) {
    const LadderProgram& p = report.program;
    PrintSection(
        report, "Counter Block Parameters", kCounterCount,
        [&](int b) { return Counter(p, b).Used(); },
        [&](int n) { PrintTextLine(report, CounterParameterLine(p, n)); });
}

void PrintAnalogParameters(TextReport& report) {
    const LadderProgram& p = report.program;
    PrintSection(
        report, "Analog Function Block Parameters", kAnalogCount,
        [&](int b) { return Analog(p, b).Used(); },
        [&](int n) { PrintTextLine(report, AnalogParameterLine(p, n)); });
}

void PrintCompareParameters(TextReport& report) {
    const LadderProgram& p = report.program;
    PrintSection(
        report, "Compare Counter Block Parameters", kCompareCount,
        [&](int b) { return Compare(p, b).Used(); },
        [&](int n) { PrintTextLine(report, CompareParameterLine(p, n)); });
}

void PrintTextMessageParameters(TextReport& report) {
    const LadderProgram& p = report.program;
    PrintSection(
        report, "Soft Text Message Block Parameters", kTextMessageCount,
        [&](int m) { return TextMessage(p, m).Used(); },
        [&](int n) {
            PrintTextLine(report, "\t\t\tX" + std::to_string(n) + " - ");
            // Every line of the message is printed, even a blank one, so a message takes the same
            // number of lines whatever it holds.
            for (int line = 0; line < kTextLines; ++line)
                PrintTextLine(report, "\t\t\t\t\t" + TextMessageLineText(p, n - 1, line));
            // Separates one message from the next with lines of a single blank; behind the last
            // one PrintSection adds two empty lines.
            PrintTextLine(report, " ");
            PrintTextLine(report, " ");
        });
}

void WriteParameterReport(TextReport& report, std::string_view decimal_separator) {
    PrintTimeSwitchParameters(report);
    PrintTimerParameters(report, decimal_separator);
    PrintCounterParameters(report);
    PrintAnalogParameters(report);
    PrintCompareParameters(report);
    // Two lines counted and not printed, before the soft texts.
    PrintPageFooter(report);
    PrintPageFooter(report);
    PrintTextMessageParameters(report);
}

void PrintParameterReport(PrintServices& services) {
    // The report runner passes only the report, so the lambda brings the separator along from the
    // services.
    RunTextReport(services, [&services](TextReport& report) {
        WriteParameterReport(report, services.decimal_separator);
    });
}

}  // namespace plinkqv
