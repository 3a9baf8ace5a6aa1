#pragma once
// The soft text messages' cells: sixteen messages of three lines of twelve cells, stored cell by
// cell (cell c of message m at c x 16 + m), each cell a character code, except that the marker 96
// opens an embedded value (a timer, a counter, an analog input, the date or the time) covering
// the cells after it. Also the text form in which the embedded-data picker hands a value to the
// soft text editor.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/ladder_program.h"

namespace plinkqv {

inline constexpr uint8_t EmbedMarker = 96;
inline constexpr uint8_t kBlankCell = 32;
inline constexpr int kTextLineCells = 12;
inline constexpr int kTextLines = 3;

enum EmbeddedValueKind : uint8_t {
    EmbedTimer = 1,
    EmbedCounter = 2,
    EmbedAnalog = 4,
    EmbedClock = 7,
};

// The option of a value: what of its block it shows.
enum EmbeddedValueOption : uint8_t {
    EmbedOptSetPoint = 0,      // timer: preset 1 (modes A-C) or "SP OFF" (mode D); counter: preset
    EmbedOptPresentValue = 1,  // timer: elapsed time; counter: count
    EmbedOptSetPointOn = 2,    // timer in mode D: "SP ON"
};
inline constexpr uint8_t EmbedOptDate = 0;
inline constexpr uint8_t EmbedOptTime = 1;

struct EmbeddedValue {
    uint8_t kind = EmbedTimer;
    uint8_t number = 1;  // block or input number from 1; unused (32) for the clock
    uint8_t option = 0;  // unused (32) for an analog input

    bool operator==(const EmbeddedValue&) const = default;
};

// The cells a value of this kind covers on its line (marker included): timer, counter and time 5,
// analog input 4, date 8; 0 for a byte that is no kind.
int EmbeddedValueCells(uint8_t kind, uint8_t option);
int EmbeddedValueCells(const EmbeddedValue& value);

// The stored cells of a value, from the marker on; `count` of them are used.
struct StoredValueCells {
    std::array<uint8_t, 8> cells{};
    int count = 0;
};
StoredValueCells StoredCells(const EmbeddedValue& value);

// One step of the walk through a message: a character cell, or an embedded value with the cells
// it covers.
struct MessageItem {
    int cell = 0;   // first cell, 0..35
    int cells = 1;  // cells covered
    bool embedded = false;
    uint8_t character = kBlankCell;  // a character cell's code
    EmbeddedValue value;             // an embedded value's
};

// The walk of message `message` (0..15): characters and embedded values in cell order. A marker
// before a byte that is no kind, or a value that would cross the end of its line, reads as plain
// cells.
struct MessageItems {
    std::array<MessageItem, kTextMessageCells> items{};
    int count = 0;
};
MessageItems ReadMessage(const LadderProgram& program, int message);

// The text form: "`1" + number in two characters (" 5", "12") + option digit for a timer, "`2" ...
// for a counter, "`4" + input digit + "x" for an analog input, "`7 0" the date, "`7 1" the time.
std::string EmbeddedValueToken(const EmbeddedValue& value);
// The value of a text form; nullopt for a text that is none.
std::optional<EmbeddedValue> ParseEmbeddedValueToken(std::string_view token);

// Blanks every embedded value of this kind and block number (any option) in all sixteen messages:
// its first four cells become 32.
void RemoveEmbeddedDataReferences(LadderProgram& program, uint8_t kind, uint8_t number);

}  // namespace plinkqv
