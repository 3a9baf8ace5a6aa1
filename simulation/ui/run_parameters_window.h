#pragma once
// RunParametersWindow, the Parameters window: a tab per block kind, each with its read-only grid of
// the used blocks (TimerGrid, CounterGrid, AnalogFunctionGrid, TimeSwitchGrid, CompareCounterGrid),
// stacked with only the selected tab's grid shown. The window owns its RunParameters and shows its
// cells; each activation rebuilds the rows, and a session's view step refreshes the selected grid
// through ShowRunParameters. Close, Esc and the close box unload it: the `unloaded` hook runs at
// that close, never at the destruction.
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "simulation/run_parameters.h"

class QKeyEvent;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace plinkqv {

struct RunParametersWindowParts {
    LadderProgram& program;
    const SimulationState& state;
    const CompiledNetwork& network;
    const SessionFlags& session;
    MessageService& messages;
    const TextService& texts;
    ScreenMetrics& metrics;
    // The weekdays' abbreviated names, Monday to Sunday, in the user's regional settings.
    std::array<std::string, kWeekdayCount> weekday_short_names;
    // The user's decimal separator, read at each activation.
    std::function<std::string()> decimal_separator;
    // A double-click on a block's row: the block dialog to open.
    std::function<void(const ParameterGridBlock&)> double_click;
    // The unload: the window closed by Close, Esc or the close box.
    std::function<void()> unloaded;
};

class RunParametersWindow : public QWidget, public ParameterGridView {
    Q_OBJECT
public:
    // The load. `main_window` owns the window and takes the focus at Close.
    RunParametersWindow(RunParametersWindowParts parts, QWidget* main_window);
    ~RunParametersWindow() override;

    QTabWidget* ParameterTabs;
    QTableWidget* TimerGrid;
    QTableWidget* CounterGrid;
    QTableWidget* AnalogFunctionGrid;
    QTableWidget* TimeSwitchGrid;
    QTableWidget* CompareCounterGrid;
    QPushButton* CloseButton;

    // The grid of a tab, in tab order.
    QTableWidget* Grid(ParameterGrid grid) const;

    // The selected tab's refresh; false after a failure (its box shown), which ends the session.
    bool ShowRunParameters() { return parameters_.ShowRunParameters(); }
    // Rebuilds the timers' rows, as after a program transfer.
    void FillTimerGrid() { parameters_.FillTimerGrid(); }
    // Rebuilds every grid from the used blocks, as its activation does (a session's start).
    void Rebuild() { parameters_.Activate(); }

    // Row 0 is each grid's header row, column 0 its fixed first column (the vertical header).
    void SetRowCount(ParameterGrid grid, int rows) override;
    void SetCell(ParameterGrid grid, int row, int column, std::string_view text) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetColumnWidths();
    void ParameterTabs_Click(int tab);
    void Grid_DblClick(ParameterGrid grid, int row);
    void CloseButton_Click();
    void Form_Unload();

    RunParametersWindowParts parts_;
    RunParameters parameters_;
    std::array<QTableWidget*, kParameterGridCount> grids_{};
    bool placed_ = false;
    bool unloaded_ = false;
};

}  // namespace plinkqv
