/*
 * Builds the comments printout as tabbed text lines on a TextReport. WriteCommentReport runs the
 * sections one after another, so the order of its calls is the order on paper. The operand
 * sections share PrintElementSection, which scans the elements of its kinds, keeps those the
 * program uses and prints the section header just before the first of them. The last section walks
 * the ladder lines and wraps each comment through RungCommentLines.
 */
#include "printing/comment_report.h"

#include <initializer_list>

#include "document/block_records.h"
#include "editor/cell_selection.h"
#include "editor/find_element.h"

namespace plinkqv {
namespace {

// Counted in characters, not bytes. It must stay above four, because every remainder gets four new
// tabs and would otherwise never grow shorter.
inline constexpr size_t kRungCommentCut = 110;

const std::string kFourTabs = "\t\t\t\t";

using K = OperandKind;

// The letters the element lines name a kind by.
std::string ElementLetter(OperandKind kind) { return KindInfo(kind).find_letter; }

// Whether element `index` (0-based) of a kind counts as used by the report.
bool ElementListed(const LadderProgram& p, OperandKind kind, int index) {
    // Kinds with a block record answer from the record. The others, such as inputs, outputs,
    // auxiliary relays and Z keys, are looked up in the program by letter and 0-based index.
    switch (kind) {
    case K::Timers: return Timer(p, index).Used();
    case K::Counters: return Counter(p, index).Used();
    case K::CompareCounters: return Compare(p, index).Used();
    case K::AnalogFunctions: return Analog(p, index).Used();
    case K::TimeSwitches: return TimeSwitch(p, index).Used();
    case K::TextMessages: return TextMessage(p, index).Used();
    default: return OperandOccurs(p, ElementLetter(kind), index);
    }
}

// A section of the listed elements of its kinds, in order; nothing when none is listed.
void PrintElementSection(TextReport& report, std::string_view title,
                         std::initializer_list<OperandKind> kinds) {
    bool any = false;
    for (OperandKind kind : kinds) {
        const std::span<const std::string> comments = CommentArray(report.program, kind);
        for (int index = 0; index < KindInfo(kind).count; ++index) {
            if (!ElementListed(report.program, kind, index)) continue;
            // The flag lives outside the loop over the kinds, so the four input kinds share one
            // header, and a section without listed elements leaves no trace on the page.
            if (!any) PrintCommentSectionHeader(report, title);
            any = true;
            // The printed number is one above the index: index 0 of a kind prints as 1. The
            // subscript is unchecked, so the comment array must hold at least `count` entries.
            PrintTextLine(report, kFourTabs + ElementLetter(kind) + std::to_string(index + 1) +
                                      "\t - \t\t" + comments[static_cast<size_t>(index)]);
        }
    }
}

// The byte offset behind the first `count` characters of UTF-8 text (all of it when shorter).
size_t CharactersEnd(std::string_view text, size_t count) {
    size_t at = 0;
    for (size_t seen = 0; at < text.size() && seen < count; ++seen) {
        // One step over the lead byte, then over its continuation bytes (10xxxxxx), so the offset
        // never splits a character. For "aé" and a count of 2 the result is 3.
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

}  // namespace

std::vector<std::string> RungCommentLines(int line, std::string_view comment) {
    std::string text = kFourTabs + "Line - " + std::to_string(line) + " : " + std::string(comment);
    std::vector<std::string> lines;
    for (size_t cut = CharactersEnd(text, kRungCommentCut); cut < text.size();
         cut = CharactersEnd(text, kRungCommentCut)) {
        // The mark comes on top of the cut, so a cut piece is 113 characters long.
        lines.push_back(text.substr(0, cut) + " - ");
        text = kFourTabs + text.substr(cut);
    }
    // Also reached with an empty comment, so the result holds at least the line number text.
    lines.push_back(text);
    return lines;
}

void PrintCommentSectionHeader(TextReport& report, std::string_view title) {
    for (int i = 0; i < 3; ++i) PrintTextLine(report, "");
    PrintTextLine(report, kFourTabs + std::string(title) + kFourTabs + "Comments");
    PrintTextLine(report, kFourTabs + std::string(95, '_'));
    PrintTextLine(report, "");
}

void PrintInputComments(TextReport& report) {
    // The blanks at the end of the title are part of the layout: the header puts four tabs and
    // "Comments" right behind them.
    PrintElementSection(report, "Inputs                 ",
                        {K::InputsBase, K::InputsExtA, K::InputsExtB, K::InputsExtC});
}

void PrintOutputComments(TextReport& report) {
    PrintElementSection(report, "Outputs              ",
                        {K::OutputsBase, K::OutputsExtA, K::OutputsExtB, K::OutputsExtC});
}

void PrintAuxRelayComments(TextReport& report) {
    PrintElementSection(report, "Auxiliary Relay      ", {K::AuxRelays});
}

void PrintTimerComments(TextReport& report) {
    PrintElementSection(report, "Timers               ", {K::Timers});
}

void PrintCounterComments(TextReport& report) {
    PrintElementSection(report, "Counters             ", {K::Counters});
}

void PrintCompareComments(TextReport& report) {
    PrintElementSection(report, "Compare Counters     ", {K::CompareCounters});
}

void PrintAnalogComments(TextReport& report) {
    PrintElementSection(report, "Analog Function      ", {K::AnalogFunctions});
}

void PrintTimeSwitchComments(TextReport& report) {
    PrintElementSection(report, "Time Switch          ", {K::TimeSwitches});
}

void PrintTextMessageComments(TextReport& report) {
    PrintElementSection(report, "Soft Text Message Box", {K::TextMessages});
}

void PrintZKeyComments(TextReport& report) {
    PrintElementSection(report, "Z - Keys             ", {K::ZKeys});
}

void PrintRungComments(TextReport& report) {
    // Printed without a test, unlike the operand sections: the header appears even when no ladder
    // line is in use.
    PrintCommentSectionHeader(report, "Program Lines           ");
    const int last = GetLastUsedLine(report.program);
    for (int line = 1; line <= last; ++line) {
        // Ladder lines count from 1, their comments from 0. A line without a comment is still
        // listed, up to the last used one.
        for (const std::string& text :
             RungCommentLines(line, report.program.rung_comments[static_cast<size_t>(line - 1)]))
            PrintTextLine(report, text);
        PrintTextLine(report, "");
    }
}

void WriteCommentReport(TextReport& report) {
    PrintInputComments(report);
    PrintOutputComments(report);
    PrintAuxRelayComments(report);
    PrintTimerComments(report);
    PrintCounterComments(report);
    PrintCompareComments(report);
    PrintAnalogComments(report);
    PrintTimeSwitchComments(report);
    PrintTextMessageComments(report);
    PrintZKeyComments(report);
    PrintRungComments(report);
}

void PrintCommentReport(PrintServices& services) { RunTextReport(services, WriteCommentReport); }

}  // namespace plinkqv
