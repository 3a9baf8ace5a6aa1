#pragma once
// A recorder for the Parameters window's grids: every grid's rows and cells as the writes leave
// them, and every cell write in order. A write to a row or column the grid lacks throws.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/run_parameters.h"

namespace plinkqv::test {

class RecordingParameterGridView : public ParameterGridView {
public:
    struct Write {
        ParameterGrid grid = ParameterGrid::Timers;
        int row = 0;
        int column = 0;
        std::string text;
        bool operator==(const Write&) const = default;
    };

    void SetRowCount(ParameterGrid grid, int rows) override {
        Grid(grid).resize(static_cast<size_t>(rows));
    }
    void SetCell(ParameterGrid grid, int row, int column, std::string_view text) override {
        writes.push_back({grid, row, column, std::string(text)});
        Grid(grid).at(static_cast<size_t>(row)).at(static_cast<size_t>(column)) = text;
    }

    int RowCount(ParameterGrid grid) { return static_cast<int>(Grid(grid).size()); }
    const std::string& Text(ParameterGrid grid, int row, int column) {
        return Grid(grid).at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }

    std::vector<Write> writes;

private:
    using Row = std::array<std::string, kParameterGridMaxColumns>;
    std::vector<Row>& Grid(ParameterGrid grid) { return grids_.at(static_cast<size_t>(grid)); }
    std::array<std::vector<Row>, kParameterGridCount> grids_;
};

}  // namespace plinkqv::test
