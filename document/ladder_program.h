#pragma once
// The program document: the one ladder program being edited, with its block parameter tables,
// soft text messages, comments and the name of the file it belongs to.
#include <array>
#include <cstdint>
#include <string>

#include "document/cell_vocabulary.h"

namespace plinkqv {

// The blocks of each parameter table, one per element of its kind, and the rows of a block.
inline constexpr int kTimerCount = KindInfo(OperandKind::Timers).count;
inline constexpr int kCounterCount = KindInfo(OperandKind::Counters).count;
inline constexpr int kTimeSwitchCount = KindInfo(OperandKind::TimeSwitches).count;
inline constexpr int kAnalogCount = KindInfo(OperandKind::AnalogFunctions).count;
inline constexpr int kCompareCount = KindInfo(OperandKind::CompareCounters).count;
inline constexpr int kTextMessageCount = KindInfo(OperandKind::TextMessages).count;
static_assert(kTimerCount == 16 && kCounterCount == 16 && kTimeSwitchCount == 16 &&
              kAnalogCount == 12 && kCompareCount == 16 && kTextMessageCount == 16);
inline constexpr int kTimerRows = 11, kCounterRows = 5, kTimeSwitchRows = 7, kCompareRows = 7;
inline constexpr int kAnalogRows = 6, kAnalogStoredRows = 5;
inline constexpr int kTextMessageCells = 36;
inline constexpr int kFooterTextCount = 9;

inline constexpr const char* kUntitledProgramTitle = "Untitled.q64";

// The comments of a kind, element n at index n - 1.
template <OperandKind kind>
using CommentTable = std::array<std::string, KindInfo(kind).count>;

// Block tables are indexed row x blocks + block.
inline constexpr int TimerIndex(int row, int timer) { return row * kTimerCount + timer; }
inline constexpr int CounterIndex(int row, int counter) { return row * kCounterCount + counter; }
inline constexpr int TimeSwitchIndex(int row, int block) { return row * kTimeSwitchCount + block; }
inline constexpr int AnalogIndex(int row, int block) { return row * kAnalogCount + block; }
inline constexpr int CompareIndex(int row, int block) { return row * kCompareCount + block; }
inline constexpr int TextCellIndex(int cell, int message) {
    return cell * kTextMessageCount + message;
}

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
    CommentTable<OperandKind::InputsBase> gstrCommentsI;
    CommentTable<OperandKind::InputsExtA> gstrCommentsJ;
    CommentTable<OperandKind::InputsExtB> gstrCommentsK;
    CommentTable<OperandKind::InputsExtC> gstrCommentsL;
    CommentTable<OperandKind::OutputsBase> gstrCommentsQ;
    CommentTable<OperandKind::OutputsExtA> gstrCommentsU;
    CommentTable<OperandKind::OutputsExtB> gstrCommentsV;
    CommentTable<OperandKind::OutputsExtC> gstrCommentsW;
    CommentTable<OperandKind::AuxRelays> gstrCommentsM;
    CommentTable<OperandKind::Timers> gstrCommentsT;
    CommentTable<OperandKind::Counters> gstrCommentsC;
    CommentTable<OperandKind::AnalogFunctions> gstrCommentsA;
    CommentTable<OperandKind::CompareCounters> gstrCommentsP;
    CommentTable<OperandKind::TimeSwitches> gstrCommentsRTC;
    CommentTable<OperandKind::ZKeys> gstrCommentsZ;
    CommentTable<OperandKind::TextMessages> gstrCommentsX;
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

// Whether a rung (0..249) holds nothing: all its bytes 128. A rung outside the grid holds nothing.
bool RungIsEmpty(const LadderProgram& program, int rung);

// Contents only: cells, block tables, soft texts and their use marks, comments and footer texts;
// model, modules, title and path stay.
void ClearProgramContents(LadderProgram& program);

// An empty untitled document of model 1 without extension modules. The use marks of the soft
// texts stay: the next program check recomputes them.
void ResetToNewProgram(LadderProgram& program);

}  // namespace plinkqv
