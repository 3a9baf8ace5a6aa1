#pragma once
// The program document: the one ladder program being edited, with its block parameter tables,
// soft text messages, comments and the name of the file it belongs to.
#include <array>
#include <cstdint>
#include <string>

#include "document/cell_vocabulary.h"

namespace plinkqv {

inline constexpr int kTimerCount = 16, kTimerRows = 11;
inline constexpr int kCounterCount = 16, kCounterRows = 5;
inline constexpr int kTimeSwitchCount = 16, kTimeSwitchRows = 7;
inline constexpr int kAnalogCount = 12, kAnalogRows = 6, kAnalogStoredRows = 5;
inline constexpr int kCompareCount = 16, kCompareRows = 7;
inline constexpr int kTextMessageCount = 16, kTextMessageCells = 36;
inline constexpr int kFooterTextCount = 9;

inline constexpr const char* kUntitledProgramTitle = "Untitled.q64";

// Block tables are indexed row x blocks + block.
inline constexpr int TimerIndex(int row, int timer) { return row * kTimerCount + timer; }
inline constexpr int CounterIndex(int row, int counter) { return row * kCounterCount + counter; }
inline constexpr int TimeSwitchIndex(int row, int block) { return row * kTimeSwitchCount + block; }
inline constexpr int AnalogIndex(int row, int block) { return row * kAnalogCount + block; }
inline constexpr int CompareIndex(int row, int block) { return row * kCompareCount + block; }
inline constexpr int TextCellIndex(int cell, int message) { return cell * kTextMessageCount + message; }

struct LadderProgram {
    int16_t gintModel = 0;
    std::array<int16_t, 3> gintExtModules{};  // extension A, B, C: 1 selected
    std::array<uint8_t, kLadderBytes> gbytLadderCells{};
    std::array<uint8_t, kTimerCount * kTimerRows> gbytTimerParams{};
    std::array<uint8_t, kCounterCount * kCounterRows> gbytCounterParams{};
    std::array<uint8_t, kTimeSwitchCount * kTimeSwitchRows> gbytTimeSwitchParams{};
    std::array<uint8_t, kAnalogCount * kAnalogRows> gbytAnalogParams{};
    std::array<uint8_t, kCompareCount * kCompareRows> gbytCompareParams{};
    std::array<uint8_t, kTextMessageCount * kTextMessageCells> gbytTextMessages{};
    std::array<uint8_t, kTextMessageCount> gbytTextMsgUsed{};
    std::array<std::string, 8> gstrCommentsI;
    std::array<std::string, 8> gstrCommentsJ;
    std::array<std::string, 8> gstrCommentsK;
    std::array<std::string, 8> gstrCommentsL;
    std::array<std::string, 4> gstrCommentsQ;
    std::array<std::string, 4> gstrCommentsU;
    std::array<std::string, 4> gstrCommentsV;
    std::array<std::string, 4> gstrCommentsW;
    std::array<std::string, 32> gstrCommentsM;
    std::array<std::string, 16> gstrCommentsT;
    std::array<std::string, 16> gstrCommentsC;
    std::array<std::string, 12> gstrCommentsA;
    std::array<std::string, 16> gstrCommentsP;
    std::array<std::string, 16> gstrCommentsRTC;
    std::array<std::string, 4> gstrCommentsZ;
    std::array<std::string, 16> gstrCommentsX;
    std::array<std::string, kRungCount> gstrRungComments;
    std::array<std::string, kFooterTextCount> gstrFooterTexts;
    std::string gstrProgramPath;   // "" while untitled
    std::string gstrProgramTitle;  // kUntitledProgramTitle while untitled

    bool operator==(const LadderProgram&) const = default;
};

// The reset values of the compare-counter table: flags 128, every other row 0.
void ResetCompareTable(LadderProgram& program);

// The main window caption that names the document.
std::string MainCaption(const LadderProgram& program);

// Contents only: cells, block tables, soft texts and their use marks, comments and footer texts;
// model, modules, title and path stay.
void ClearProgramContents(LadderProgram& program);

// An empty untitled document of model 1 without extension modules. The use marks of the soft
// texts stay: the next program check recomputes them.
void ResetToNewProgram(LadderProgram& program);

}  // namespace plinkqv
