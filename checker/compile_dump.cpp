/*
 * Renders a compiled network as text in zoned columns and writes it to a file. CompileDumpText
 * passes one PrintText through the levels in build order, OR and AND in turn, and then through the
 * coil tables. The level writers check sizes and counts before indexing with them, and one failed
 * check discards the whole text. DumpCompileTables therefore hands on a complete dump or writes
 * nothing.
 */
#include "checker/compile_dump.h"

#include <filesystem>
#include <span>

#include "platform/text_files.h"

namespace plinkqv {
namespace {

constexpr size_t kZoneWidth = 14;

// A text built as print items: labels, numbers and zone advances, lines ending in CR LF.
class PrintText {
public:
    // The column advances by the label's bytes and only EndLine resets it, so a label must not
    // contain a line break.
    void Label(const char* text) {
        text_ += text;
        column_ += std::char_traits<char>::length(text);
    }
    // Sign position, digits, one trailing space: 5 is " 5 ", -5 is "-5 ".
    void Number(int value) {
        std::string item =
            (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
        text_ += item;
        column_ += item.size();
    }
    // On to the start of the next 14-column zone; at a zone start that is a whole zone.
    void Zone() {
        // After the label "QD" the column is 2, so 12 spaces lead to 14. The item " 255 " then
        // ends at 19, and 14 - 5 = 9 spaces lead to 28.
        size_t spaces = kZoneWidth - column_ % kZoneWidth;
        text_.append(spaces, ' ');
        column_ += spaces;
    }
    void EndLine() {
        text_ += "\r\n";
        column_ = 0;
    }
    void BlankLines(int count) {
        for (int i = 0; i < count; ++i) EndLine();
    }
    // Moves the text out and leaves the column as it is, so this is the last call on the object.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    // Columns written on the current line, from 0; Zone derives its padding from it.
    size_t column_ = 0;
};

// Writes one line per OR group. The level must be 1 to 3, as level - 1 indexes the label arrays.
// Returns false when a size is negative or runs past the member table.
bool WriteOrLevel(PrintText& out, const CompiledNetwork& network, int level) {
    static constexpr const char* kGroupLabel[] = {"OR1 No: ", "OR2 No: ", "OR3 No: "};
    static constexpr const char* kMemberLabel[] = {"", "AND1 Nos: ", "AND2 Nos: "};
    ConstOrLevelTables t = OrLevel(network, level);
    // Members of successive groups lie back to back, so the position carries on from group to
    // group: with sizes 2 and 1, group 0 takes members 0 and 1, and group 1 takes member 2.
    int position = 0;
    // The list ends at the first size of 0, not at the level's count, so it relies on unused sizes
    // being zero, as ClearLevelTables leaves them.
    for (int g = 0; g < kDumpGroupLines && t.size[static_cast<size_t>(g)] != 0; ++g) {
        const int size = t.size[static_cast<size_t>(g)];
        // Tested before any member is read; a group may end exactly at kNetworkEntries.
        if (size < 0 || position + size > kNetworkEntries) return false;
        out.Label(kGroupLabel[level - 1]);
        out.Number(g);
        out.Zone();
        out.Label("no of inputs: ");
        out.Number(size);
        out.Zone();
        out.Label("Ouput line no: ");
        out.Number(t.line[static_cast<size_t>(g)]);
        out.Zone();
        out.Label(kMemberLabel[level - 1]);
        for (int i = 0; i < size; ++i) out.Number(t.member[static_cast<size_t>(position++)]);
        out.EndLine();
    }
    return true;
}

// Writes one line per AND term. Unlike the OR levels it goes by the count, because a pair of zeros
// is a valid term: group 0 with signal 0.
bool WriteAndLevel(PrintText& out, const CompiledNetwork& network, int level) {
    ConstAndLevelTables t = AndLevel(network, level);
    // This limit also covers the pair table: the last term, k = 249, reads entries 498 and 499 of
    // 500.
    if (t.count < 0 || t.count > kNetworkEntries) return false;
    for (int k = 0; k < t.count; ++k) {
        out.Label(level == 1 ? "AND1 No: " : "AND2 No: ");
        out.Number(k);
        out.Zone();
        out.Label("Line No: ");
        out.Number(t.line[static_cast<size_t>(k)]);
        out.Zone();
        out.Label("OR1  no: ");  // both levels carry this label
        out.Number(t.pair[static_cast<size_t>(2 * k)]);
        out.Zone();
        out.Label("Dev ID : ");
        out.Number(t.pair[static_cast<size_t>(2 * k + 1)]);
        out.EndLine();
    }
    return true;
}

// Each entry fills exactly one zone, since even "-32768 " is only 7 columns wide. An element
// without a driving group shows as 255.
void WriteCoilTable(PrintText& out, const char* label, std::span<const int16_t> table) {
    out.Label(label);
    out.Zone();
    for (int16_t entry : table) {
        out.Number(entry);
        out.Zone();
    }
    out.EndLine();
}

}  // namespace

std::optional<std::string> CompileDumpText(const CompiledNetwork& n) {
    PrintText out;
    if (!WriteOrLevel(out, n, 1)) return std::nullopt;
    out.BlankLines(3);
    if (!WriteAndLevel(out, n, 1)) return std::nullopt;
    out.BlankLines(3);
    if (!WriteOrLevel(out, n, 2)) return std::nullopt;
    out.BlankLines(3);
    if (!WriteAndLevel(out, n, 2)) return std::nullopt;
    out.BlankLines(3);
    if (!WriteOrLevel(out, n, 3)) return std::nullopt;
    out.BlankLines(2);
    // The coil tables in blocks of Q, M, T and C, a blank line between blocks; the U, V, W and
    // X tables are not listed.
    struct CoilLine {
        const char* label;
        // A view into the network's own table; its length differs between kinds.
        std::span<const int16_t> table;
    };
    const CoilLine q_block[] = {{"QD", n.q_contactor_coils},
                                {"QP", n.q_remote_control_coils},
                                {"QS", n.q_set_coils},
                                {"QR", n.q_reset_coils}};
    const CoilLine m_block[] = {{"MD", n.m_contactor_coils},
                                {"MP", n.m_remote_control_coils},
                                {"MS", n.m_set_coils},
                                {"MR", n.m_reset_coils}};
    const CoilLine t_block[] = {{"TT", n.timer_trigger_coils}, {"RT", n.timer_reset_coils}};
    const CoilLine c_block[] = {{"CC", n.counter_count_coils},
                                {"RC", n.counter_reset_coils},
                                {"DC", n.counter_direction_coils}};
    // The blocks hold two to four tables each, so they are joined as spans instead of a
    // two-dimensional array.
    const std::span<const CoilLine> blocks[] = {q_block, m_block, t_block, c_block};
    for (size_t b = 0; b < std::size(blocks); ++b) {
        if (b > 0) out.BlankLines(1);
        for (const CoilLine& line : blocks[b]) WriteCoilTable(out, line.label, line.table);
    }
    return out.Take();
}

void DumpCompileTables(const CompiledNetwork& network, const std::string& folder) {
    std::optional<std::string> text = CompileDumpText(network);
    // When no text could be built, a file from an earlier compile stays as it was.
    if (!text) return;
    (void)WriteFileReplacing((std::filesystem::path(folder) / kCompileDumpFile).string(), *text);
}

}  // namespace plinkqv
