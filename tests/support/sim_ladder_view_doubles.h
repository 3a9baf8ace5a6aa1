#pragma once
// A recorder for the live ladder view: the back colour of every visible cell, as a redraw leaves
// it, and every redraw in order. One cell can be made to fail its redraw.
#include <array>
#include <optional>
#include <vector>

#include "simulation/sim_ladder_view.h"

namespace plinkqv::test {

class RecordingSimLadderView : public SimLadderView {
public:
    struct Draw {
        int kind = kCellContact;
        int screen_index = 0;
        Rgb back = 0;
        bool operator==(const Draw&) const = default;
    };

    RecordingSimLadderView() { ShowNormalBacks(); }

    // The backs the editor's full redraw leaves, as after a scroll.
    void ShowNormalBacks() {
        contacts.fill(kContactBackColor);
        connections.fill(kConnectBackColor);
        coils.fill(kCoilBackColor);
    }

    Rgb CellBackColor(int kind, int screen_index) const override {
        const auto i = static_cast<size_t>(screen_index);
        switch (kind) {
        case kCellContact: return contacts.at(i);
        case kCellConnection: return connections.at(i);
        default: return coils.at(i);
        }
    }
    Result<void, CellDrawError> DrawContactCell(int screen_index, Rgb back) override {
        return Record(kCellContact, screen_index, back, contacts);
    }
    Result<void, CellDrawError> DrawCoilCell(int row, Rgb back) override {
        return Record(kCellCoil, row, back, coils);
    }

    std::array<Rgb, 30> contacts{};
    std::array<Rgb, 30> connections{};
    std::array<Rgb, 10> coils{};
    std::vector<Draw> draws;
    // The cell whose redraw fails with `failure`.
    std::optional<ScreenCell> failing_cell;
    CellDrawError failure = CellDrawError::NoLabelCharacter;

private:
    template <size_t N>
    Result<void, CellDrawError> Record(int kind, int screen_index, Rgb back,
                                       std::array<Rgb, N>& backs) {
        draws.push_back({kind, screen_index, back});
        backs.at(static_cast<size_t>(screen_index)) = back;
        if (failing_cell == ScreenCell{kind, screen_index}) return Err(failure);
        return Ok();
    }
};

}  // namespace plinkqv::test
