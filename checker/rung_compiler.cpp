#include "checker/rung_compiler.h"

#include <array>
#include <utility>

#include "checker/compile_dump.h"
#include "checker/signal_image.h"

namespace plinkqv {
namespace {

constexpr int kNone = -1;

constexpr bool Has(uint8_t connection, uint8_t bit) { return (connection & bit) != 0; }

using LineTable = std::array<int, kRungCount>;

// The outcome of a step, and of the rung loops within one.
using Step = Result<void, CompileFault>;

// The string table texts of a fault message, in the order they are shown: one text, or two
// joined with + (no message has more).
struct MessageTexts {
    std::array<int, 2> ids{};
};
constexpr MessageTexts operator+(MessageTexts first, MessageTexts second) {
    first.ids[1] = second.ids[0];
    return first;
}

class Compiler {
public:
    Compiler(const LadderProgram& program, CompiledNetwork& network)
        : program_(program), network_(network) {}

    Step Run() {
        if (Step step = CheckWireEnds(); !step) return step;
        if (Step step = SplitRungsStep(); !step) return step;
        ClearLevelTables(network_, NetworkLevel::Or1);
        if (Step step = BuildOrGroups(1); !step) return step;
        ClearLevelTables(network_, NetworkLevel::And1);
        if (Step step = BuildAndTerms(1); !step) return step;
        ClearLevelTables(network_, NetworkLevel::Or2);
        if (Step step = BuildOrGroups(2); !step) return step;
        ClearLevelTables(network_, NetworkLevel::And2);
        if (Step step = BuildAndTerms(2); !step) return step;
        ClearLevelTables(network_, NetworkLevel::Or3);
        if (Step step = BuildOrGroups(3); !step) return step;
        return BuildCoilTables();
    }

private:
    uint8_t Cell(int line, int slot) const {
        return program_.ladder_cells[static_cast<size_t>(line * kRungBytes + slot)];
    }

    static constexpr MessageTexts Text(int id) { return {{id, 0}}; }

    // A numbered structural fault: the step fails with it.
    static Failure<CompileFault> Fault(int number, MessageTexts texts, int line = 0) {
        return Err(CompileFault{CompileFaultKind::Numbered, number, line, texts.ids});
    }

    // An index that would run past its table ends the compile as a run-time error would.
    static Failure<CompileFault> OutOfRange() {
        return Err(CompileFault{CompileFaultKind::SubscriptOutOfRange, 0, 0, {}});
    }

    // Step 1: no connection cell may hold a single wire end; no contact or coil byte takes these
    // values, so the whole grid is scanned.
    Step CheckWireEnds() {
        for (int i = 0; i < kLadderBytes; ++i) {
            const uint8_t v = program_.ladder_cells[static_cast<size_t>(i)];
            if (v == Wires(ConnLeft) || v == Wires(ConnUp) || v == Wires(ConnRight) ||
                v == Wires(ConnDown))
                return Fault(99, Text(4262), i / kRungBytes + 1);
        }
        return Ok();
    }

    Step SplitRungsStep() {
        if (SplitRungs(program_, network_) == 0) return Fault(50, Text(4263));
        return Ok();
    }

    // The first line of each rung and the last, for the rung loops of the build steps.
    template <typename Body>
    Step ForEachRung(Body body) {
        const int count = network_.rung_count;
        for (int r = 0; r < count && r < kRungCount; ++r) {
            const int first = network_.rung_first_line[static_cast<size_t>(r)];
            const int last = network_.rung_last_line[static_cast<size_t>(r)];
            if (first < 0 || last >= kRungCount || first > last) return OutOfRange();
            if (Step step = body(first, last); !step) return step;
        }
        return Ok();
    }

    // The lowest group of an OR level whose output line is each line, or kNone.
    LineTable OutputGroups(int level) const {
        LineTable groups;
        groups.fill(kNone);
        ConstOrLevelTables t = OrLevel(std::as_const(network_), level);
        for (int g = t.count - 1; g >= 0; --g) {
            if (g >= kNetworkEntries) continue;
            const int line = t.line[static_cast<size_t>(g)];
            if (line >= 0 && line < kRungCount) groups[static_cast<size_t>(line)] = g;
        }
        return groups;
    }

    // For every line of [first, last], the nearest line whose connection cell `slot` has a Right
    // wire and is the output line of a group (`output_group`, from OutputGroups): upward to
    // `first`, downward to `last`, and upward along the bus (on while the line just tested has
    // an Up wire). Found once per range, so no search repeats per contact or coil.
    struct OutputLines {
        LineTable up, down, bus_up;
    };
    OutputLines FindOutputLines(int first, int last, int slot,
                                const LineTable& output_group) const {
        OutputLines found;
        auto outputs_here = [&](int line) {
            return Has(Cell(line, slot), ConnRight) &&
                   output_group[static_cast<size_t>(line)] != kNone;
        };
        for (int line = first; line <= last; ++line) {
            const size_t l = static_cast<size_t>(line);
            const bool here = outputs_here(line);
            found.up[l] = here ? line : (line > first ? found.up[l - 1] : kNone);
            found.bus_up[l] = here ? line
                              : (line > first && Has(Cell(line, slot), ConnUp))
                                  ? found.bus_up[l - 1]
                                  : kNone;
        }
        for (int line = last; line >= first; --line) {
            const size_t l = static_cast<size_t>(line);
            found.down[l] = outputs_here(line) ? line : (line < last ? found.down[l + 1] : kNone);
        }
        return found;
    }

    // Steps 3, 5, 7: OR groups through connection column `level`.
    Step BuildOrGroups(int level) {
        OrLevelTables t = OrLevel(network_, level);
        const int slot = ConnectionSlot(level);

        // At levels 2 and 3 a line's members are the terms of the level before on that line.
        LineTable term_of_line;
        term_of_line.fill(kNone);
        if (level > 1) {
            ConstAndLevelTables terms = AndLevel(std::as_const(network_), level - 1);
            for (int k = 0; k < terms.count && k < kNetworkEntries; ++k) {
                const int line = terms.line[static_cast<size_t>(k)];
                if (line >= 0 && line < kRungCount &&
                    term_of_line[static_cast<size_t>(line)] == kNone)
                    term_of_line[static_cast<size_t>(line)] = k;
            }
        }

        int j = 0, position = 0;
        bool overflow = false;
        // Appends the line's members; gives how many. A group counts only what it received, so
        // the scan never reads into the next group's members.
        auto append = [&](int line) -> int {
            int member = level == 1 ? ContactSignalIndex(program_, line * kRungBytes)
                                    : term_of_line[static_cast<size_t>(line)];
            if (member == kNone) return 0;
            if (position >= kNetworkEntries) {
                overflow = true;
                return 0;
            }
            t.member[static_cast<size_t>(position++)] = static_cast<int16_t>(member);
            return 1;
        };

        Step rungs = ForEachRung([&](int first, int last) -> Step {
            int n = 0;
            bool open = false;
            // A group given up before it closes (no wire, right-down, or the rung's end) takes its
            // members back, so that the member table holds exactly what the sizes count and the
            // scan, which consumes members by size, stays aligned with its groups.
            auto give_up = [&] {
                position -= n;
                n = 0;
                open = false;
            };
            for (int line = first; line <= last; ++line) {
                const uint8_t v = Cell(line, slot);
                const bool writes_group =
                    v == Wires(ConnLeft | ConnUp) || v == Wires(ConnLeft | ConnRight) ||
                    v == Wires(ConnLeft | ConnUp | ConnRight) || v >= Wires(ConnRight | ConnDown) ||
                    (v == Wires(ConnUp | ConnRight) && open);
                if (writes_group && v <= Wires(ConnLeft | ConnUp | ConnRight | ConnDown) &&
                    j >= kNetworkEntries)
                    return OutOfRange();
                const size_t g = static_cast<size_t>(j);
                switch (v) {
                case Wires(ConnLeft | ConnRight):
                case Wires(ConnLeft | ConnUp | ConnRight):
                    t.size[g] = static_cast<int16_t>(n + append(line));
                    t.line[g] = static_cast<int16_t>(line);
                    ++j, n = 0, open = false;
                    break;
                case Wires(ConnLeft | ConnUp):
                    t.size[g] = static_cast<int16_t>(n + append(line));
                    ++j, n = 0, open = false;
                    break;
                case Wires(ConnLeft | ConnDown):
                case Wires(ConnLeft | ConnUp | ConnDown):
                    n += append(line);
                    open = true;
                    break;
                case Wires(ConnLeft | ConnRight | ConnDown):
                case Wires(ConnLeft | ConnUp | ConnRight | ConnDown):
                    n += append(line);
                    t.line[g] = static_cast<int16_t>(line);
                    open = true;
                    break;
                case Wires(ConnRight | ConnDown):
                    t.line[g] = static_cast<int16_t>(line);
                    give_up();
                    break;
                case Wires(ConnUp | ConnRight | ConnDown):
                    t.line[g] = static_cast<int16_t>(line);
                    break;
                case Wires(ConnUp | ConnRight):
                    if (open) {
                        t.line[g] = static_cast<int16_t>(line);
                        t.size[g] = static_cast<int16_t>(n);
                        ++j, open = false;
                    }
                    n = 0;
                    break;
                case ConnNone: give_up(); break;
                default: break;
                }
                if (overflow) return OutOfRange();
            }
            give_up();
            return Ok();
        });
        if (!rungs) return rungs;
        t.count = static_cast<int16_t>(j);
        if (j == 0) {
            if (level == 1) return Fault(51, Text(4264));
            return Fault(level == 2 ? 51 : 55, Text(4273));
        }
        return Ok();
    }

    // Steps 4 and 6: each contact of column level + 1 in series after the OR group of the same
    // level that feeds it through connection cell `level` of its line.
    Step BuildAndTerms(int level) {
        AndLevelTables t = AndLevel(network_, level);
        const int feed_slot = ConnectionSlot(level);
        const int contact_slot = ContactCodeSlot(level + 1);
        const LineTable output_group = OutputGroups(level);
        const int error_number = level == 1 ? 1 : 10;

        int k = 0;
        Step rungs = ForEachRung([&](int first, int last) -> Step {
            // The searches stay inside the rung.
            const OutputLines found = FindOutputLines(first, last, feed_slot, output_group);
            const LineTable& up = found.up;
            const LineTable& down = found.down;
            const LineTable& bus_up = found.bus_up;

            for (int m = first; m <= last; ++m) {
                if (Cell(m, contact_slot) == CellEmpty) continue;
                const size_t l = static_cast<size_t>(m);
                int source = kNone;  // the output line of the feeding group
                switch (Cell(m, feed_slot)) {
                case Wires(ConnLeft | ConnRight):
                    if (output_group[l] == kNone) return Fault(error_number, Text(4265), m + 1);
                    source = m;
                    break;
                case Wires(ConnLeft | ConnUp):
                case Wires(ConnLeft | ConnDown):
                case Wires(ConnUp | ConnDown):
                case Wires(ConnLeft | ConnUp | ConnDown):
                    return Fault(error_number, Text(4266) + Text(level == 1 ? 4270 : 4274), m + 1);
                case Wires(ConnUp | ConnRight):
                case Wires(ConnLeft | ConnUp | ConnRight):
                    source = up[l];
                    if (source == kNone) return Fault(1, Text(4267) + Text(4271), m + 1);
                    break;
                case Wires(ConnRight | ConnDown):
                case Wires(ConnLeft | ConnRight | ConnDown):
                    source = down[l];
                    if (source == kNone) return Fault(1, Text(4268) + Text(4271), m + 1);
                    break;
                case Wires(ConnUp | ConnRight | ConnDown):
                case Wires(ConnLeft | ConnUp | ConnRight | ConnDown):
                    source = bus_up[l] != kNone ? bus_up[l] : down[l];
                    if (source == kNone) return Fault(1, Text(4269) + Text(4271), m + 1);
                    break;
                default: continue;  // no feeding wire: the contact is not compiled
                }
                if (k >= kNetworkEntries) return OutOfRange();
                const size_t term = static_cast<size_t>(k);
                t.pair[2 * term] = static_cast<int16_t>(output_group[static_cast<size_t>(source)]);
                t.pair[2 * term + 1] = ContactSignalIndex(program_, m * kRungBytes + contact_slot);
                t.line[term] = static_cast<int16_t>(m);
                ++k;
            }
            return Ok();
        });
        if (!rungs) return rungs;
        t.count = static_cast<int16_t>(k);
        if (k == 0) return Fault(level == 1 ? 52 : 54, Text(4272));
        return Ok();
    }

    // Step 8: every line whose connection cell 3 has a Right wire takes the OR3 group found first
    // up the bus, else downward to the last line of the grid, across rung boundaries.
    Step BuildCoilTables() {
        ClearCoilTables(network_);
        const int slot = ConnectionSlot(3);
        const LineTable output_group = OutputGroups(3);
        // The searches run over the whole grid, rung boundaries ignored.
        const OutputLines found = FindOutputLines(0, kRungCount - 1, slot, output_group);
        const LineTable& bus_up = found.bus_up;
        const LineTable& down = found.down;

        for (int line = 0; line < kRungCount; ++line) {
            if (!Has(Cell(line, slot), ConnRight)) continue;
            const size_t l = static_cast<size_t>(line);
            const int source = bus_up[l] != kNone ? bus_up[l] : down[l];
            if (source == kNone) continue;
            std::span<int16_t> table =
                CoilTable(network_, Cell(line, kSlotCoilFunction), Cell(line, kSlotCoilLetter));
            if (table.empty()) continue;
            const uint8_t number = Cell(line, kSlotCoilNumber);
            const int index = OperandNumberIndex(number);
            if (index < 0 || static_cast<size_t>(index) >= table.size()) return OutOfRange();
            table[static_cast<size_t>(index)] =
                static_cast<int16_t>(output_group[static_cast<size_t>(source)]);
        }
        return Ok();
    }

    const LadderProgram& program_;
    CompiledNetwork& network_;
};

}  // namespace

std::string CompileFaultText(const CompileFault& fault, const TextService& texts) {
    if (fault.kind == CompileFaultKind::SubscriptOutOfRange) return kSubscriptOutOfRange;
    std::string text = "Error Number: " + std::to_string(fault.number) + "\r\n";
    for (int id : fault.text_ids)
        if (id != 0) text += texts.Text(id);
    if (fault.line > 0) text += std::to_string(fault.line);
    return text;
}

Result<void, CompileFault> CompileNetwork(const LadderProgram& program, CompiledNetwork& network) {
    return Compiler(program, network).Run();
}

int SplitRungs(const LadderProgram& program, CompiledNetwork& network) {
    auto connection_has = [&](int line, uint8_t bit) {
        for (int column = 1; column <= 3; ++column)
            if (Has(program.ladder_cells[static_cast<size_t>(line * kRungBytes +
                                                             ConnectionSlot(column))],
                    bit))
                return true;
        return false;
    };
    int count = 0;
    bool open = false;
    for (int line = 0; line < kRungCount; ++line) {
        if (RungIsEmpty(program, line)) continue;
        if (!open) {
            if (connection_has(line, ConnUp)) continue;  // hangs below nothing: no rung
            network.rung_first_line[static_cast<size_t>(count)] = static_cast<int16_t>(line);
            open = true;
        }
        if (connection_has(line, ConnDown)) continue;  // the rung goes on
        network.rung_last_line[static_cast<size_t>(count)] = static_cast<int16_t>(line);
        open = false;
        ++count;
    }
    network.rung_count = static_cast<int16_t>(count);
    return count;
}

bool FindNumBlocksUsed(const LadderProgram& program, CompiledNetwork& network,
                       const std::string& dump_folder) {
    if (SplitRungs(program, network) > 0) return true;
    DumpCompileTables(network, dump_folder);
    return false;
}

bool CompileProgram(const LadderProgram& program, CompiledNetwork& network,
                    MessageService& messages, const TextService& texts,
                    const CompileOptions& options) {
    const Result<void, CompileFault> compiled = CompileNetwork(program, network);
    if (!compiled) {
        const CompileFault& fault = compiled.error();
        const bool out_of_range = fault.kind == CompileFaultKind::SubscriptOutOfRange;
        messages.Show(CompileFaultText(fault, texts),
                      out_of_range ? MsgIcon::Critical : MsgIcon::Warning, MsgButtons::Ok);
        // A run-time error ends the compile before the dump.
        if (out_of_range) return false;
    }
    if (options.write_dump) DumpCompileTables(network, options.dump_folder);
    return compiled.ok();
}

}  // namespace plinkqv
