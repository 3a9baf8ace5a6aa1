#pragma once
// The Parameters window (RunParametersWindow) without its window: a read-only grid per block kind
// (timers, counters, analog functions, time switches, compare counters) with a row per block the
// ladder uses. The activation builds the rows with the block's parameters; ShowRunParameters
// refreshes the run-time columns of the selected tab's grid once per view step of a session.
//
// The logic keeps the text of every cell and writes a cell to the view only when its text
// changes, so a refresh that changes nothing writes nothing. Row 0 of every grid is its fixed
// header, which the window writes; data rows count from 1.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "checker/compiled_network.h"
#include "checker/signal_image.h"
#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "editor/editor_view.h"
#include "platform/message_service.h"

namespace plinkqv {

// The grids in tab order: tab i shows grid i (the grids named gd1, gd2, gd3, gd4 and MSFlexGrid1).
enum class ParameterGrid : uint8_t { Timers, Counters, Analog, TimeSwitches, Compare };
inline constexpr int kParameterGridCount = 5;

inline constexpr int kRunParametersCaptionId = 4144;  // "Parameters"
inline constexpr int kParameterGridMaxColumns = 10;
inline constexpr int kWeekdayCount = 7;

// A column of a grid: its header's string id (0 for column 0's blank header; the compare grid
// shows the analog grid's headers) and its width in characters of the grid font.
struct ParameterGridColumn {
    int header_id = 0;
    int width_chars = 0;
};

// The columns of a grid; empty for a value outside the enumeration.
std::span<const ParameterGridColumn> ParameterGridColumns(ParameterGrid grid);
// The caption of the grid's tab: 4066, 4067, 4070, 4071, 4068; 0 outside the enumeration.
int ParameterTabCaptionId(ParameterGrid grid);

// The grids as the window shows them.
class ParameterGridView {
public:
    virtual ~ParameterGridView() = default;
    // The grid's rows, its header row included; rows added are empty.
    virtual void SetRowCount(ParameterGrid grid, int rows) = 0;
    virtual void SetCell(ParameterGrid grid, int row, int column, std::string_view text) = 0;
};

struct RunParametersParts {
    LadderProgram& program;  // UpdateBlockUsedFlags recomputes its used flags at the activation
    const SimulationState& state;
    const CompiledNetwork& network;  // the coil tables of the Y/N columns
    const SessionFlags& session;     // a double-click opens a status view while a session runs
    MessageService& messages;
    ParameterGridView& view;
    // The weekdays' abbreviated names, Monday to Sunday, in the user's regional settings.
    std::array<std::string, kWeekdayCount> weekday_short_names;
    // The user's decimal separator, read at each activation.
    std::function<std::string()> decimal_separator;
};

// The block dialog a double-click opens: the dialog, the block (0-based) and how it shows.
struct ParameterGridBlock {
    BlockDialog dialog = BlockDialog::Timer;
    int block = 0;
    bool modal = true;  // a modal parameter dialog while editing, else a modeless status view
    bool operator==(const ParameterGridBlock&) const = default;
};

class RunParameters {
public:
    explicit RunParameters(RunParametersParts parts);

    // Each time the window becomes active: the used flags, then the five grids' rows in tab
    // order. The refresh-only cells are empty until the next refresh.
    void Activate();

    // The row builds: the grid reduced to its header row, then a row per used block in number
    // order (a time switch also needs a first or a last day).
    void FillTimerGrid();
    void FillCounterGrid();
    void FillAnalogGrid();
    void FillTimeSwitchGrid();
    void FillCompareGrid();

    // The tab control's choice; the next ShowRunParameters refreshes that tab's grid.
    void SelectTab(int tab) { tab_ = tab; }

    // Refreshes the selected tab's grid; false for any other tab and after a failure, which has
    // shown its warning box (the cells already written stay).
    bool ShowRunParameters();

    // The refreshes: the k-th used block is row k, as the build laid the rows out; a block past
    // the grid's rows fails. The time switches are found by their names, and only their Output
    // column changes. A coil the program lacks leaves its column as it is.
    bool RefreshTimerGrid();
    bool RefreshCounterGrid();
    bool RefreshAnalogGrid();
    bool RefreshTimeSwitchGrid();
    bool RefreshCompareGrid();

    // A double-click on a data row: the block named in its column 0; nothing on the header row,
    // on a row the grid lacks or on an empty name.
    std::optional<ParameterGridBlock> DoubleClick(ParameterGrid grid, int row) const;

    // What a data row's cell shows (rows from 1); "" outside the grid.
    std::string_view Cell(ParameterGrid grid, int row, int column) const;
    // The rows below the header.
    int DataRows(ParameterGrid grid) const;

private:
    using Row = std::array<std::string, kParameterGridMaxColumns>;

    std::vector<Row>& Rows(ParameterGrid grid) { return rows_[static_cast<size_t>(grid)]; }
    // Writes a cell when its text differs from the one it holds.
    void Put(ParameterGrid grid, int row, int column, std::string_view text);
    // The warning box of a failed pass; false.
    bool Fail();
    // Empties the grid to its header row and appends a row per block that is `used` (and
    // `shown`, when given), named in column 0; fill(row, block) writes the rest.
    template <typename Fill>
    void FillUsedRows(ParameterGrid grid, bool (*used)(const LadderProgram&, int), Fill fill,
                      bool (*shown)(const LadderProgram&, int) = nullptr);
    // Walks the blocks that are `used` with their rows, calling
    // refresh(row, block); fails at a block past the grid's rows or when `refresh` fails.
    template <typename Refresh>
    bool RefreshUsed(ParameterGrid grid, bool (*used)(const LadderProgram&, int), Refresh refresh);
    // A coil's column: `on_text` or `off_text` by its group; nothing for a coil the program
    // lacks; false for an entry outside the group tables.
    bool PutCoil(ParameterGrid grid, int row, int column, int16_t entry, std::string_view on_text,
                 std::string_view off_text);
    // The cells of both the build and the refresh: the presets; F1, the operator and F2.
    void PutTimerPresets(int row, int timer);
    void PutAnalogOperands(int row, int block);
    void PutCompareOperands(int row, int block);

    RunParametersParts p_;
    std::array<std::vector<Row>, kParameterGridCount> rows_;
    int tab_ = 0;
    char separator_ = '.';
};

}  // namespace plinkqv
