#pragma once
// The Parameters printout: the settings of every used function block and soft text message, by
// kind, as a portrait text report.
#include <string>
#include <string_view>

#include "printing/text_report.h"

namespace plinkqv {

// The lines of one used block (n from 1), as the report prints them.
std::string TimeSwitchParameterLine(const LadderProgram& program, int n);
std::string TimerParameterLine(const LadderProgram& program, int n,
                               std::string_view decimal_separator);
std::string CounterParameterLine(const LadderProgram& program, int n);
std::string AnalogParameterLine(const LadderProgram& program, int n);
std::string CompareParameterLine(const LadderProgram& program, int n);
// Display line `line` (0..2) of soft text message `message` (0..15), embedded values named.
std::string TextMessageLineText(const LadderProgram& program, int message, int line);

void PrintParameterSectionHeader(TextReport& report, std::string_view title);
void PrintTimeSwitchParameters(TextReport& report);
void PrintTimerParameters(TextReport& report, std::string_view decimal_separator);
void PrintCounterParameters(TextReport& report);
void PrintAnalogParameters(TextReport& report);
void PrintCompareParameters(TextReport& report);
void PrintTextMessageParameters(TextReport& report);

// The report's sections in their order, on a report whose used flags are up to date.
void WriteParameterReport(TextReport& report, std::string_view decimal_separator);

// Print > Parameters.
void PrintParameterReport(PrintServices& services);

}  // namespace plinkqv
