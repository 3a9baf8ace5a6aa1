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
    int16_t model = 0;
    std::array<int16_t, 3> ext_modules{};  // extension A, B, C: 1 selected
    std::array<uint8_t, kLadderBytes> ladder_cells{};
    std::array<uint8_t, kTimerCount * kTimerRows> timer_params{};
    std::array<uint8_t, kCounterCount * kCounterRows> counter_params{};
    std::array<uint8_t, kTimeSwitchCount * kTimeSwitchRows> time_switch_params{};
    std::array<uint8_t, kAnalogCount * kAnalogRows> analog_params{};
    std::array<uint8_t, kCompareCount * kCompareRows> compare_params{};
    std::array<uint8_t, kTextMessageCount * kTextMessageCells> text_messages{};
    std::array<uint8_t, kTextMessageCount> text_message_used{};
    CommentTable<OperandKind::InputsBase> comments_i;
    CommentTable<OperandKind::InputsExtA> comments_j;
    CommentTable<OperandKind::InputsExtB> comments_k;
    CommentTable<OperandKind::InputsExtC> comments_l;
    CommentTable<OperandKind::OutputsBase> comments_q;
    CommentTable<OperandKind::OutputsExtA> comments_u;
    CommentTable<OperandKind::OutputsExtB> comments_v;
    CommentTable<OperandKind::OutputsExtC> comments_w;
    CommentTable<OperandKind::AuxRelays> comments_m;
    CommentTable<OperandKind::Timers> comments_t;
    CommentTable<OperandKind::Counters> comments_c;
    CommentTable<OperandKind::AnalogFunctions> comments_a;
    CommentTable<OperandKind::CompareCounters> comments_p;
    CommentTable<OperandKind::TimeSwitches> comments_rtc;
    CommentTable<OperandKind::ZKeys> comments_z;
    CommentTable<OperandKind::TextMessages> comments_x;
    std::array<std::string, kRungCount> rung_comments;
    std::array<std::string, kFooterTextCount> footer_texts;
    std::string program_path;   // "" while untitled
    std::string program_title;  // kUntitledProgramTitle while untitled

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
