/*
 * Builds a program image in memory for the tests. Line() lays out the cells of one program line,
 * with Put() and Rung() as shorter ways into it, and the block setters write one parameter record
 * each. Bytes() then joins the header, the gap and the image into the file's contents, or a test
 * copies the program array straight into a firmware. Lines count from 0 and blocks from 1, and no
 * index is checked.
 */
#pragma once
// A memory file as the main program writes it before the simulator starts: the settings header,
// eight zero bytes and the program image, built cell by cell.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "emulator/program_image.h"

namespace kavro::test {

struct Cell {
    uint8_t code = CellEmpty;
    uint8_t number = CellEmpty;
    uint8_t conn = CellEmpty;
};
struct Coil {
    uint8_t function = CellEmpty;
    uint8_t code = CellEmpty;
    uint8_t number = CellEmpty;
};

// A group head that feeds its group and takes the power on.
inline constexpr uint8_t kHead = 0x80 | ConnLeft | ConnRight;

inline constexpr Cell Contact(uint8_t code, uint8_t number, uint8_t conn = kHead) {
    return {code, number, conn};
}
inline constexpr Cell Link(uint8_t conn = kHead) { return {CellHLink, CellHLink, conn}; }
inline constexpr Cell kNoCell{};

// The four cells of one program line.
struct LineCells {
    Cell c0, c1, c2;
    Coil coil;
};
inline constexpr Coil kNoCoil{};

struct LadImage {
    LadImage() {
        // Zero is not an empty cell, so the program lines and the text messages are filled with
        // CellEmpty. The block parameters stay zero, so a block that no setter has written has no
        // flags.
        program.fill(0);
        std::fill(program.begin(), program.begin() + kLineCount * kLineSize, CellEmpty);
        std::fill(program.begin() + kTextMessages,
                  program.begin() + kTextMessages + kTextMessageCount * kTextMessageSize,
                  CellEmpty);
    }

    void Put(int line, const LineCells& l) { Line(line, l.c0, l.c1, l.c2, l.coil); }
    void Line(int line, Cell c0, Cell c1, Cell c2, Coil coil) {
        // A line is three cells of three bytes each, then the coil. Cell 1 takes bytes 3 to 5, for
        // example. The line must be below kLineCount, or the bytes land in another area.
        uint8_t* p = program.data() + line * kLineSize;
        const Cell cells[3] = {c0, c1, c2};
        for (int c = 0; c < 3; ++c) {
            p[3 * c] = cells[c].code;
            p[3 * c + 1] = cells[c].number;
            p[3 * c + 2] = cells[c].conn;
        }
        p[kCoilFunction] = coil.function;
        p[kCoilCode] = coil.code;
        p[kCoilNumber] = coil.number;
    }
    // One contact, two links and a coil.
    void Rung(int line, Cell contact, Coil coil) { Line(line, contact, Link(), Link(), coil); }

    // Blocks, numbered from 1.
    void Timer(int n, uint8_t function, uint16_t preset1, uint8_t bases = 0, uint16_t preset2 = 0,
               uint8_t flags = BlockUsed) {
        // Block 1 sits at the start of the area, hence n - 1. An n of 0 would write before it.
        uint8_t* p = program.data() + kTimerParams + kTimerParamSize * (n - 1);
        p[0] = flags;
        p[1] = bases;
        p[2] = function;
        // Each preset takes two bytes: the first at 3 and 4, the second at 5 and 6.
        PutWord(p + 3, preset1);
        PutWord(p + 5, preset2);
    }
    void Counter(int n, uint16_t preset, uint8_t flags = BlockUsed) {
        uint8_t* p = program.data() + kCounterParams + kCounterParamSize * (n - 1);
        p[0] = flags;
        PutWord(p + 1, preset);
    }
    void TimeSwitch(int n, uint8_t first_day, uint8_t last_day, uint16_t on, uint16_t off,
                    uint8_t flags = BlockUsed) {
        uint8_t* p = program.data() + kTimeSwitchParams + kTimeSwitchParamSize * (n - 1);
        p[0] = flags;
        p[1] = first_day;
        p[2] = last_day;
        PutWord(p + 3, on);
        PutWord(p + 5, off);
    }
    void Analog(int n, uint8_t input_a, uint8_t input_b, uint8_t op, uint16_t constant,
                uint8_t flags = BlockUsed) {
        uint8_t* p = program.data() + kAnalogParams + kAnalogParamSize * (n - 1);
        p[0] = flags;
        p[1] = input_a;
        p[2] = input_b;
        p[3] = op;
        PutWord(p + 4, constant);
    }
    void Compare(int n, uint8_t counter_a, uint8_t counter_b, uint8_t op, uint16_t constant,
                 uint8_t flags = BlockUsed) {
        uint8_t* p = program.data() + kCompareParams + kCompareParamSize * (n - 1);
        p[0] = flags;
        p[1] = counter_a;
        p[2] = counter_b;
        p[3] = op;
        PutWord(p + 4, constant);
    }

    // The 4034 bytes the main program writes.
    std::string Bytes() const {
        // The header is built from its iterators and the gap from a count, because both hold zero
        // bytes that would end a C string.
        std::string bytes(header.begin(), header.end());
        bytes.append(8, '\0');
        bytes.append(program.begin(), program.end());
        return bytes;
    }

    std::array<uint8_t, kHeaderSize> header{};
    ProgramImage program{};
};

}  // namespace kavro::test
