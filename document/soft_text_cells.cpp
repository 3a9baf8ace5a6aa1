/*
 * Reads, builds and removes the values embedded in soft text messages, and converts them to and
 * from the short token text. EmbeddedValueCells decides how wide a value is, and both the walk in
 * ReadMessage and the layout from StoredCells rely on it, so the two agree on where a value ends.
 * Fields that a kind does not use hold the blank code 32 in the stored cells and in parsed values
 * alike, which lets values from either source compare equal.
 */
#include "document/soft_text_cells.h"

#include "document/block_records.h"

namespace plinkqv {
namespace {

uint8_t Cell(const LadderProgram& program, int cell, int message) {
    return TextMessage(program, message).Cell(cell);
}

// The value stored from `cell` on, when the marker there opens one that fits its line.
std::optional<MessageItem> ValueAt(const LadderProgram& program, int message, int cell) {
    // The first cell of the next line: for cell 14 it is (14 / 12 + 1) * 12 = 24.
    const int line_end = (cell / kTextLineCells + 1) * kTextLineCells;
    // This also keeps the reads below inside the message when a marker stands in one of its last
    // cells.
    if (cell + 3 >= line_end) return std::nullopt;  // kind, number and option must be on the line
    const uint8_t kind = Cell(program, cell + 1, message);
    const uint8_t option = Cell(program, cell + 3, message);
    const int cells = EmbeddedValueCells(kind, option);
    // On the line ending at 24, an analog value of 4 cells may start at cell 20, but a timer of 5
    // cells no later than 19.
    if (cells == 0 || cell + cells > line_end) return std::nullopt;
    MessageItem item;
    item.cell = cell;
    item.cells = cells;
    item.embedded = true;
    item.value = {kind, Cell(program, cell + 2, message), option};
    return item;
}

char OptionDigit(uint8_t option) { return static_cast<char>('0' + option % 10); }

}  // namespace

int EmbeddedValueCells(uint8_t kind, uint8_t option) {
    switch (kind) {
    case EmbedTimer:
    case EmbedCounter: return 5;
    case EmbedAnalog: return 4;
    case EmbedClock: return option == EmbedOptDate ? 8 : 5;
    default: return 0;
    }
}

int EmbeddedValueCells(const EmbeddedValue& value) {
    return EmbeddedValueCells(value.kind, value.option);
}

// A timer 5 showing its elapsed time becomes 96, 1, 5, 1, 32 with a count of 5. For an unknown
// kind the first cells are filled all the same, so callers must go by `count`, which is then 0.
StoredValueCells StoredCells(const EmbeddedValue& value) {
    StoredValueCells stored;
    stored.count = EmbeddedValueCells(value);
    stored.cells.fill(kBlankCell);
    stored.cells[0] = EmbedMarker;
    stored.cells[1] = value.kind;
    switch (value.kind) {
    case EmbedTimer:
    case EmbedCounter:
        stored.cells[2] = value.number;
        stored.cells[3] = value.option;
        break;
    case EmbedAnalog: stored.cells[2] = value.number; break;
    case EmbedClock: stored.cells[3] = value.option; break;
    default: stored.count = 0; break;
    }
    return stored;
}

MessageItems ReadMessage(const LadderProgram& program, int message) {
    MessageItems read;
    if (message < 0 || message >= kTextMessageCount) return read;
    for (int cell = 0; cell < kTextMessageCells;) {
        const uint8_t code = Cell(program, cell, message);
        std::optional<MessageItem> value;
        if (code == EmbedMarker) value = ValueAt(program, message, cell);
        MessageItem item;
        if (value) {
            item = *value;
        } else {
            // A marker that opens no valid value ends up here too: it becomes a character item
            // with code 96, and the cells after it are read one by one.
            item.cell = cell;
            item.character = code;
        }
        read.items[static_cast<size_t>(read.count++)] = item;
        // An item covers at least one cell, so the walk always moves on and cannot yield more than
        // the 36 items the array holds.
        cell += item.cells;
    }
    return read;
}

std::string EmbeddedValueToken(const EmbeddedValue& value) {
    std::string token = "`";
    token += static_cast<char>('0' + value.kind % 10);
    switch (value.kind) {
    case EmbedTimer:
    case EmbedCounter:
        // The number takes two characters even below 10, which keeps the token at the five
        // characters the parser requires: timer 5 with option 0 gives "`1 50", timer 12 with
        // option 1 gives "`1121".
        token += value.number >= 10 ? static_cast<char>('0' + value.number / 10 % 10) : ' ';
        token += static_cast<char>('0' + value.number % 10);
        token += OptionDigit(value.option);
        break;
    case EmbedAnalog:
        token += static_cast<char>('0' + value.number % 10);
        token += 'x';
        break;
    case EmbedClock:
        token += ' ';
        token += OptionDigit(value.option);
        break;
    default: return {};
    }
    return token;
}

std::optional<EmbeddedValue> ParseEmbeddedValueToken(std::string_view token) {
    if (token.size() < 2 || token[0] != '`') return std::nullopt;
    auto digit = [](char c) -> std::optional<uint8_t> {
        if (c < '0' || c > '9') return std::nullopt;
        return static_cast<uint8_t>(c - '0');
    };
    const std::optional<uint8_t> kind = digit(token[1]);
    if (!kind) return std::nullopt;
    switch (*kind) {
    case EmbedTimer:
    case EmbedCounter: {
        if (token.size() != 5) return std::nullopt;
        // A blank in the tens place counts as 0, so " 5" reads as 0 * 10 + 5 = 5.
        const std::optional<uint8_t> tens = token[2] == ' ' ? uint8_t{0} : digit(token[2]);
        const std::optional<uint8_t> units = digit(token[3]);
        const std::optional<uint8_t> option = digit(token[4]);
        if (!tens || !units || !option) return std::nullopt;
        return EmbeddedValue{*kind, static_cast<uint8_t>(*tens * 10 + *units), *option};
    }
    case EmbedAnalog: {
        // The length is tested before the digit is taken, and a failed test leaves `input` empty,
        // so the next line returns before it looks at token[3].
        const std::optional<uint8_t> input = token.size() == 4 ? digit(token[2]) : std::nullopt;
        if (!input || token[3] != 'x') return std::nullopt;
        return EmbeddedValue{EmbedAnalog, *input, kBlankCell};
    }
    case EmbedClock: {
        const std::optional<uint8_t> option = token.size() == 4 ? digit(token[3]) : std::nullopt;
        if (!option || token[2] != ' ') return std::nullopt;
        return EmbeddedValue{EmbedClock, kBlankCell, *option};
    }
    default: return std::nullopt;
    }
}

void RemoveEmbeddedDataReferences(LadderProgram& program, uint8_t kind, uint8_t number) {
    for (int message = 0; message < kTextMessageCount; ++message) {
        // Goes through the raw cells one at a time instead of using ReadMessage, so a marker whose
        // value would not fit its line is matched as well. The bound keeps the four cells inside
        // the message.
        for (int cell = 0; cell + 3 < kTextMessageCells; ++cell) {
            if (Cell(program, cell, message) != EmbedMarker ||
                Cell(program, cell + 1, message) != kind ||
                Cell(program, cell + 2, message) != number)
                continue;
            // Four cells are enough for a five-cell timer or counter, because StoredCells already
            // leaves the fifth one blank.
            for (int k = 0; k < 4; ++k) TextMessage(program, message).SetCell(cell + k, kBlankCell);
        }
    }
}

}  // namespace plinkqv
