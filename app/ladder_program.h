#pragma once
// The program document: the one ladder program being edited, with its block parameter tables,
// soft text messages, comments and the name of the file it belongs to.
#include <array>
#include <cstdint>
#include <string>

#include "app/cell_vocabulary.h"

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

// What the windows around the document do when it is reset. Every step has a default that does
// nothing, so the logic runs without windows; the windows override the steps they own.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual void ShowModelName() {}                   // status bar and toolbox show the model
    virtual void ClearToolboxCommentBoxes() {}        // the toolbox's 16 comment boxes
    virtual void SetEditorScrollValue(int /*top*/) {} // the editor's rung scroll bar
    virtual void SetToolboxModule(int /*unit*/) {}    // the toolbox's unit: 0 base
    virtual void RefreshLadderView(bool /*check*/) {}
    virtual void CheckProgram() {}
    virtual void UnlockProgramFile(const std::string& /*path*/) {}
    virtual void SetCaption(const std::string& /*caption*/) {}
    virtual void ClearUndoHistory() {}
    virtual void DeselectNumberBar() {}               // no rung button stays pressed
};

// The reset values of the compare-counter table: flags 128, every other row 0.
void ResetCompareTable(LadderProgram& program);

// The main window caption that names the document.
std::string MainCaption(const LadderProgram& program);

// Contents only: model, modules, title and path stay.
void ClearProgram(LadderProgram& program, DocumentView& view);

// A new, empty, untitled document of model 1 without extension modules.
void NewProgram(LadderProgram& program, DocumentView& view);

// The editor-level reset to an empty untitled program. `program_modified` is the session's
// modified flag; `file_to_open` the command-line or dropped file whose lock may still be held.
void ResetToUntitledProgram(LadderProgram& program, DocumentView& view, bool& program_modified,
                            const std::string& file_to_open);

}  // namespace plinkqv
