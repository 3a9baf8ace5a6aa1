#pragma once
// The Comments printout: the comment of every operand the program uses, by kind, then the
// comment of every ladder line up to the last one in use, as a portrait text report.
#include <string>
#include <string_view>
#include <vector>

#include "printing/text_report.h"

namespace plinkqv {

// A ladder line's comment as the report prints it: cut into pieces of 110 characters (tabs
// count), each cut piece ending in " - " and each later one beginning with four tabs.
std::vector<std::string> RungCommentLines(int line, std::string_view comment);

void PrintCommentSectionHeader(TextReport& report, std::string_view title);
void PrintInputComments(TextReport& report);
void PrintOutputComments(TextReport& report);
void PrintAuxRelayComments(TextReport& report);
void PrintTimerComments(TextReport& report);
void PrintCounterComments(TextReport& report);
void PrintCompareComments(TextReport& report);
void PrintAnalogComments(TextReport& report);
void PrintTimeSwitchComments(TextReport& report);
void PrintTextMessageComments(TextReport& report);
void PrintZKeyComments(TextReport& report);
void PrintRungComments(TextReport& report);

// The report's sections in their order, on a report whose used flags are up to date.
void WriteCommentReport(TextReport& report);

// Print > Comments.
void PrintCommentReport(PrintServices& services);

}  // namespace plinkqv
