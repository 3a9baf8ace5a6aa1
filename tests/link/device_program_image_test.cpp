/*
 * Checks how a ladder program is packed into the device's byte image and unpacked again.
 * BuildDeviceImage and ParseDeviceImage both write into an object the caller supplies and leave
 * some of its bytes alone, so the tests fill the target beforehand to tell written bytes from kept
 * ones. The helpers set and read one block's column in the parameter tables. A round trip needs
 * the same byte order flag both ways. The last tests compare whole programs, one of them against a
 * stored listing of the image.
 */
#include "link/device_program_image.h"

#include <algorithm>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/program_text_file.h"
#include "document/soft_text_cells.h"
#include "tests/support/document_fixtures.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;

// Does no range check: at + count must not pass the end of the image.
Bytes Slice(const DeviceProgramImage& image, size_t at, size_t count) {
    return Bytes(image.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 image.bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
}

// Zero tables, empty ladder, blank messages.
LadderProgram EmptyProgram() {
    LadderProgram p;
    // An empty cell has a code of its own, 128 in the image, so the ladder and the texts cannot be
    // left at zero like the parameter tables.
    p.ladder_cells.fill(CellEmpty);
    p.text_messages.fill(kBlankCell);
    return p;
}

// Every table byte the unpacking writes set to a value it would never leave there; the rows it
// keeps (preset 2 outside mode 3, analog row 5) stay 0.
LadderProgram JunkTables() {
    LadderProgram p;
    p.ladder_cells.fill(0x5A);
    p.timer_params.fill(0x5A);
    // Tables are stored row by row, so everything from TimerIndex(7, 0) on is preset 2 of all
    // timers. Junk there would survive unpacking outside mode 3 and break the comparison with an
    // empty program.
    std::fill(p.timer_params.begin() + TimerIndex(7, 0), p.timer_params.end(), 0);
    p.counter_params.fill(0x5A);
    p.time_switch_params.fill(0x5A);
    p.analog_params.fill(0x5A);
    std::fill(p.analog_params.begin() + AnalogIndex(5, 0), p.analog_params.end(), 0);
    p.compare_params.fill(0x5A);
    p.text_messages.fill(0x5A);
    return p;
}

// A table holds one row per field and one column per block, so field r of a block is at r * blocks
// + block; field 2 of the second timer is at 2 * kTimerCount + 1. Rows past the end of `rows` keep
// their values.
void SetRows(std::span<uint8_t> table, int blocks, int block, const Bytes& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        table[r * static_cast<size_t>(blocks) + static_cast<size_t>(block)] = rows[r];
}

// The reverse of SetRows, for `count` rows starting at row `first`.
Bytes Rows(std::span<const uint8_t> table, int blocks, int block, int first, int count) {
    Bytes rows;
    for (int r = first; r < first + count; ++r)
        rows.push_back(table[static_cast<size_t>(r * blocks + block)]);
    return rows;
}

// Compares the tables one by one, so a failure names the table at fault. Other members, such as
// ext_modules, are left out.
void ExpectSameTables(const LadderProgram& actual, const LadderProgram& expected) {
    EXPECT_EQ(actual.ladder_cells, expected.ladder_cells);
    EXPECT_EQ(actual.timer_params, expected.timer_params);
    EXPECT_EQ(actual.counter_params, expected.counter_params);
    EXPECT_EQ(actual.time_switch_params, expected.time_switch_params);
    EXPECT_EQ(actual.analog_params, expected.analog_params);
    EXPECT_EQ(actual.compare_params, expected.compare_params);
    EXPECT_EQ(actual.text_messages, expected.text_messages);
}

TEST(DeviceProgramImage, EmptyProgramPacksToItsDefaultRecordsAndBack) {
    for (bool big_endian : {true, false}) {
        SCOPED_TRACE(big_endian ? "high byte first" : "low byte first");
        const LadderProgram empty = EmptyProgram();
        DeviceProgramImage image;
        BuildDeviceImage(empty, image, big_endian);

        // Equal in both byte orders, as these cells are single bytes and not words.
        EXPECT_EQ(Slice(image, kImageLadderOffset, kLadderBytes), Bytes(kLadderBytes, 128));
        EXPECT_EQ(Slice(image, kImageTimersOffset, kImageAnalogsOffset - kImageTimersOffset),
                  Bytes(kImageAnalogsOffset - kImageTimersOffset, 0));  // timers to time switches
        // A record in this stretch is six bytes long and not all zero for an empty block: two of
        // its fields are 1 where the table has 0, and unpacking has to bring them back to 0.
        for (size_t at = kImageAnalogsOffset; at < kImageTextsOffset; at += 6)
            EXPECT_EQ(Slice(image, at, 6), (Bytes{0, 1, 1, 0, 0, 0})) << "record at " << at;
        // 16 messages of 36 cells each.
        EXPECT_EQ(Slice(image, kImageTextsOffset, 576), Bytes(576, 128));
        EXPECT_EQ(Slice(image, kImageReservedOffset, 2), (Bytes{0, 0}));

        // Starting from junk proves that unpacking writes the zeros itself; a field it skipped
        // would still hold 0x5A.
        LadderProgram parsed = JunkTables();
        ParseDeviceImage(image, parsed, big_endian);
        ExpectSameTables(parsed, empty);
    }
}

TEST(DeviceProgramImage, AsymmetricTimerSendsItsOffPresetFirst) {
    LadderProgram p = EmptyProgram();
    auto& t = p.timer_params;
    // T1 mode 3: preset 1 00:30 (mm:ss, base 1), preset 2 0150 (seconds, base 0).
    SetRows(t, kTimerCount, 0, {1, 0x01, 3, 0, 0, 3, 0, 0, 1, 5, 0});
    // T2 mode 0 with preset-2 digits, which the device never sees.
    SetRows(t, kTimerCount, 1, {0, 0x10, 0, 0, 0, 4, 2, 1, 2, 3, 4});
    DeviceProgramImage image;
    BuildDeviceImage(p, image, true);
    // In mode 3 the presets trade places, 150 ahead of 30, and the two halves of the base byte
    // trade with them, so the table's 0x01 goes out as 0x10.
    EXPECT_EQ(Slice(image, kImageTimersOffset, 7), (Bytes{1, 0x10, 3, 0, 150, 0, 30}));
    // A timer record is seven bytes. Outside mode 3 nothing is swapped: the base byte stays 0x10,
    // preset 1 (0042) comes first and the second word is 0 despite the digits 1234 in the table.
    EXPECT_EQ(Slice(image, kImageTimersOffset + 7, 7), (Bytes{0, 0x10, 0, 0, 42, 0, 0}));

    LadderProgram parsed = EmptyProgram();
    // Digits the image does not carry, put here to show that unpacking in mode 0 leaves them
    // alone.
    SetRows(parsed.timer_params, kTimerCount, 1, {0, 0, 0, 0, 0, 0, 0, 9, 8, 7, 6});
    ParseDeviceImage(image, parsed, true);
    // Both swaps are undone, so the table gets its own order back.
    EXPECT_EQ(Rows(parsed.timer_params, kTimerCount, 0, 0, 11),
              (Bytes{1, 0x01, 3, 0, 0, 3, 0, 0, 1, 5, 0}));
    EXPECT_EQ(Rows(parsed.timer_params, kTimerCount, 1, 0, 11),
              (Bytes{0, 0x10, 0, 0, 0, 4, 2, 9, 8, 7, 6}));  // rows 7-10 kept in mode 0
}

TEST(DeviceProgramImage, CounterWordsFollowTheByteOrderAndKeepTheRetentiveBit) {
    struct Case {
        bool big_endian;
        Bytes record;
    };
    // 1234 is 0x04D2. The table's flag byte 0x11 has one flag in each half; the record squeezes
    // them into bits 0 and 2, giving 0x05. The flag byte is the same in both orders and just the
    // word after it turns round.
    for (const Case& c : {Case{true, {0x05, 0x04, 0xD2}}, Case{false, {0x05, 0xD2, 0x04}}}) {
        LadderProgram p = EmptyProgram();
        SetRows(p.counter_params, kCounterCount, 0, {0x11, 1, 2, 3, 4});  // used, retentive
        DeviceProgramImage image;
        BuildDeviceImage(p, image, c.big_endian);
        EXPECT_EQ(Slice(image, kImageCountersOffset, 3), c.record);

        LadderProgram parsed = JunkTables();
        ParseDeviceImage(image, parsed, c.big_endian);
        EXPECT_EQ(Rows(parsed.counter_params, kCounterCount, 0, 0, 5), (Bytes{0x11, 1, 2, 3, 4}));
    }
    uint16_t word = 0x04D2;
    SwapWordIfBigEndian(word, false);
    EXPECT_EQ(word, 0x04D2);
    SwapWordIfBigEndian(word, true);
    EXPECT_EQ(word, 0xD204);
}

// The device's kinds in code order, each normally open then normally closed.
constexpr uint8_t kElementCodesByDeviceCode[32] = {
    73, 99, 74, 100, 75, 101, 76, 102, 90, 116, 84, 110, 67, 93,  146, 156,  // I J K L Z T C RTC
    65, 91, 80, 106, 77, 103, 81, 107, 85, 111, 86, 112, 87, 113, 88,  114,  // A P M Q U V W X
};

TEST(DeviceProgramImage, ElementCodesBothWaysAndEverythingElseIsZero) {
    // Marks the program codes the first loop has covered, so that the second can demand zero for
    // the rest.
    std::vector<bool> in_table(256, false);
    // A device code is an index into the table above, even for normally open and odd for normally
    // closed: 10 is T (84) and 11 its closed contact (110).
    for (uint8_t device = 0; device < 32; ++device) {
        const uint8_t code = kElementCodesByDeviceCode[device];
        in_table[code] = true;
        EXPECT_EQ(ToDeviceElementCode(code), device) << int(code);
        EXPECT_EQ(FromDeviceElementCode(device), code) << int(device);
    }
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        // The empty cell and the horizontal link stand where an element code would, so they have
        // to pass through unchanged in both directions.
        const bool kept = b == CellEmpty || b == CellHLink;
        if (!in_table[byte]) {
            EXPECT_EQ(ToDeviceElementCode(byte), kept ? byte : 0) << b;
        }
        // Bytes below 32 are real device codes, checked in the first loop.
        if (b >= 32) {
            EXPECT_EQ(FromDeviceElementCode(byte), kept ? byte : 0) << b;
        }
    }
}

TEST(DeviceProgramImage, CoilFunctionsArePerCoilKind) {
    const uint8_t T = ElementCode::T, C = ElementCode::C, Q = ElementCode::Q;
    struct Packed {
        uint8_t function, letter, device;
    };
    // The same function packs differently by coil: CoilReset is 3 on U, 1 on a timer and 2 on a
    // counter. Empty and link cells keep their values, and an unknown function such as 0x55
    // becomes 0.
    const Packed packed[] = {
        {CoilContactor, Q, 0},
        {CoilRemoteControl, ElementCode::M, 1},
        {CoilSet, ElementCode::X, 2},
        {CoilReset, ElementCode::U, 3},
        {CoilTrigger, T, 0},
        {CoilReset, T, 1},
        {CoilCount, C, 0},
        {CoilDirection, C, 1},
        {CoilReset, C, 2},
        {CoilSet, C, 2},
        {CellEmpty, Q, 128},
        {CellHLink, Q, 133},
        {0x55, Q, 0},
    };
    for (const Packed& c : packed)
        EXPECT_EQ(ToDeviceCoilFunction(c.function, c.letter), c.device)
            << int(c.function) << " on " << int(c.letter);
    struct Unpacked {
        uint8_t device, coil_code, function;
    };
    // Here the coil is given by its device code: 10 is T, 12 C, 20 M, 22 Q, 24 U and 30 X. Without
    // it a 1 could be a timer reset, a counter direction or a remote control coil. A function the
    // coil does not have, such as 4 on Q, gives 0.
    const Unpacked unpacked[] = {
        {0, 10, CoilTrigger},
        {1, 10, CoilReset},
        {0, 12, CoilCount},
        {1, 12, CoilDirection},
        {2, 12, CoilReset},
        {0, 22, CoilContactor},
        {1, 30, CoilRemoteControl},
        {2, 20, CoilSet},
        {3, 24, CoilReset},
        {128, 22, 128},
        {133, 22, 133},
        {4, 22, 0},
    };
    for (const Unpacked& c : unpacked)
        EXPECT_EQ(FromDeviceCoilFunction(c.device, c.coil_code), c.function)
            << int(c.device) << " on " << int(c.coil_code);

    // In the image: the function is judged by the program's letter when packing and by the
    // device's code when unpacking. A set coil on a counter comes back as a reset.
    LadderProgram p = EmptyProgram();
    // A line is 12 bytes, and its last three are the coil's function, letter and number. Numbers
    // are stored as 209 + n, so 210 is coil 1 and 225 is coil 16.
    const Bytes lines[] = {{128, 128, 133, 128, 128, 133, 128, 128, 133, CoilSet, C, 210},
                           {128, 128, 133, 128, 128, 133, 128, 128, 133, CoilReset, T, 225}};
    for (size_t line = 0; line < 2; ++line)
        std::copy(lines[line].begin(), lines[line].end(), p.ladder_cells.begin() + 12 * line);
    DeviceProgramImage image;
    BuildDeviceImage(p, image, true);
    // Bytes 9 to 11 are the first line's coil. The second line's are at 12 + 9 = 21.
    EXPECT_EQ(Slice(image, 9, 3), (Bytes{2, 12, 1}));
    EXPECT_EQ(Slice(image, 21, 3), (Bytes{1, 10, 16}));
    ParseDeviceImage(image, p, true);
    // Set and reset on a counter both pack to 2, so the image cannot tell them apart and unpacking
    // settles on reset.
    EXPECT_EQ((Bytes{p.ladder_cells[9], p.ladder_cells[10]}), (Bytes{CoilReset, C}));
    EXPECT_EQ((Bytes{p.ladder_cells[21], p.ladder_cells[22]}), (Bytes{CoilReset, T}));
}

TEST(DeviceProgramImage, SoftTextNumbersCountFromZeroOnlyForAWholeValue) {
    LadderProgram p = EmptyProgram();
    auto cell = [&](int c, int m) -> uint8_t& {
        return p.text_messages[static_cast<size_t>(TextCellIndex(c, m))];
    };
    // X1: "T3" (present value) from cell 0; X2: a marker in cell 34 and kind 1 in cell 35;
    // X3: cell 0 = 7, which X2's marker must not take for its number.
    cell(0, 0) = EmbedMarker, cell(1, 0) = EmbedTimer, cell(2, 0) = 3, cell(3, 0) = 1;
    // The number would be in cell 36, which this message does not have; in the flat table that
    // position is cell 0 of X3.
    cell(34, 1) = EmbedMarker, cell(35, 1) = EmbedTimer;
    cell(0, 2) = 7;
    const LadderProgram before = p;
    DeviceProgramImage image;
    BuildDeviceImage(p, image, true);
    const size_t x1 = kImageTextsOffset, x2 = x1 + 36, x3 = x2 + 36;
    // Marker, kind, number, then the rest as it was. The timer number 3 goes out as 2, because the
    // device counts from zero.
    EXPECT_EQ(Slice(image, x1, 5), (Bytes{96, 1, 2, 1, 128}));
    EXPECT_EQ(cell(2, 0), 3);  // the table keeps its number
    // The 7 after the marker and kind is X3's own first cell. Had it been taken for a number it
    // would read 6 here.
    EXPECT_EQ(Slice(image, x2 + 34, 3), (Bytes{96, 1, 7}));

    LadderProgram parsed = JunkTables();
    ParseDeviceImage(image, parsed, true);
    EXPECT_EQ(parsed.text_messages, before.text_messages);

    // A number cell of 255 cannot be raised: it stays, and the unpacking goes on.
    DeviceProgramImage device;
    device.bytes[x1] = EmbedMarker, device.bytes[x1 + 1] = EmbedCounter;
    device.bytes[x1 + 2] = 255;
    device.bytes[x3 + 35] = 128;
    ParseDeviceImage(device, parsed, true);
    // Raising 255 by one would give 256, which does not fit the cell.
    EXPECT_EQ(parsed.text_messages[TextCellIndex(2, 0)], 255);
    EXPECT_EQ(parsed.text_messages[TextCellIndex(35, 2)], kBlankCell);
}

TEST(DeviceProgramImage, FieldsThatDoNotFitLeaveTheirBytes) {
    // Packing: a counter preset of 99000 and an mm:ss timer preset of 300 minutes fit no word.
    LadderProgram p = EmptyProgram();
    // The first digit row counts thousands, so 99 there makes 99 x 1000 = 99000, above the 65535 a
    // word can hold.
    SetRows(p.counter_params, kCounterCount, 0, {1, 99, 0, 0, 0});
    // Minutes go into the high byte of the preset word, and 30 tens are 300 minutes: 300 x 256 =
    // 76800 is too large.
    SetRows(p.timer_params, kTimerCount, 0, {1, 0x01, 1, 30, 0, 0, 0});
    DeviceProgramImage image;
    // Marks the target bytes, so that a preset left unwritten can be told from one written as
    // zero.
    image.bytes[kImageCountersOffset + 1] = 0xAB, image.bytes[kImageCountersOffset + 2] = 0xCD;
    image.bytes[kImageTimersOffset + 3] = 0xEF;
    BuildDeviceImage(p, image, true);
    // Just the preset is skipped; the flag byte in front of it is still written.
    EXPECT_EQ(Slice(image, kImageCountersOffset, 3), (Bytes{1, 0xAB, 0xCD}));
    EXPECT_EQ(Slice(image, kImageTimersOffset, 7), (Bytes{1, 0x01, 1, 0xEF, 0, 0, 0}));

    // Unpacking: element numbers 47 and up, and a compare counter 0, keep the table's byte.
    DeviceProgramImage device;
    BuildDeviceImage(EmptyProgram(), device, true);
    // These are the number bytes of the first three cells. 46 becomes 209 + 46 = 255, the last
    // value that fits; 47 would need 256 and stays a plain 47; 0 becomes 209.
    device.bytes[1] = 46, device.bytes[4] = 47, device.bytes[7] = 0;
    device.bytes[kImageComparesOffset + 1] = 0;  // first counter 0, second 1: row 5 would be -1
    LadderProgram parsed = JunkTables();
    ParseDeviceImage(device, parsed, true);
    EXPECT_EQ((Bytes{parsed.ladder_cells[1], parsed.ladder_cells[4], parsed.ladder_cells[7]}),
              (Bytes{255, 47, 209}));
    // The field that would be negative keeps its junk, while the next block's row 5 is still
    // written: one bad field does not stop the unpacking.
    EXPECT_EQ(parsed.compare_params[CompareIndex(5, 0)], 0x5A);
    EXPECT_EQ(parsed.compare_params[CompareIndex(5, 1)], 0);
}

// ---- the golden image ----

// The bytes of a golden image listing; fails the test when its lines leave a gap or overlap.
DeviceProgramImage ReadGoldenImage(const std::string& text) {
    DeviceProgramImage image;
    std::istringstream lines(text);
    std::string line;
    size_t next = 0;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without a '#' find returns npos, and substr then keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        size_t offset = 0;
        // Blank lines and lines holding just a comment have no offset and are skipped.
        if (!(words >> offset)) continue;
        // The decimal offset is a check and nothing more: bytes go to `next` whatever it says.
        EXPECT_EQ(offset, next) << "line " << number;
        size_t repeat = 1;
        std::string word;
        Bytes bytes;
        while (words >> word) {
            // The repeat applies to all bytes of the line, wherever it stands: "0 80 *4" yields
            // four bytes of 0x80.
            if (word[0] == '*')
                repeat = std::stoul(word.substr(1));
            else
                bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
        }
        for (size_t r = 0; r < repeat; ++r)
            for (uint8_t b : bytes) {
                // Checked before the write, so a listing that is too long fails the test instead
                // of writing past the array.
                if (next >= kDeviceImageBytes) {
                    ADD_FAILURE() << "line " << number << " runs past the image";
                    return image;
                }
                image.bytes[next++] = b;
            }
    }
    // Catches a listing that ends early, which the offset check cannot see.
    EXPECT_EQ(next, kDeviceImageBytes);
    return image;
}

TEST(DeviceProgramImage, RichProgramPacksToTheGoldenImageAndBack) {
    LadderProgram program;
    ResetToNewProgram(program);
    ASSERT_TRUE(ParseProgramFileText(test::ReadFixture("device_image_program.q64"), program, true));
    DeviceProgramImage golden = ReadGoldenImage(test::ReadFixture("device_image_golden.txt"));

    DeviceProgramImage image;
    BuildDeviceImage(program, image, true);
    // Compared byte by byte, so a failure names the offset; the casts make the values print as
    // numbers and not as characters.
    for (size_t at = 0; at < kDeviceImageBytes; ++at)
        EXPECT_EQ(int(image.bytes[at]), int(golden.bytes[at])) << "byte " << at;

    // Starts as a copy with just its contents cleared, so that parts of the document the image
    // does not carry still match in the final comparison.
    LadderProgram parsed = program;
    ClearProgramContents(parsed);
    // Unpacks the stored listing and not the image just built, so a mistake made alike in both
    // directions cannot cancel out.
    ParseDeviceImage(golden, parsed, true);
    EXPECT_TRUE(test::SameDocument(parsed, program));
}

// Every field written through the named block records comes back from the device image, byte for
// byte, in both word orders.
TEST(DeviceProgramImageTest, BlockRecordsRoundTripThroughTheImage) {
    const LadderProgram written = test::RecordsProgram();
    for (const bool big_endian : {false, true}) {
        SCOPED_TRACE(big_endian ? "big endian" : "little endian");
        DeviceProgramImage image;
        BuildDeviceImage(written, image, big_endian);
        LadderProgram read;
        // Unpacking starts from a new program, so values that differ from a new program's have to
        // come from the image. The ladder cells are not compared here.
        ResetToNewProgram(read);
        ParseDeviceImage(image, read, big_endian);
        EXPECT_EQ(read.timer_params, written.timer_params);
        EXPECT_EQ(read.counter_params, written.counter_params);
        EXPECT_EQ(read.time_switch_params, written.time_switch_params);
        EXPECT_EQ(read.analog_params, written.analog_params);
        EXPECT_EQ(read.compare_params, written.compare_params);
        EXPECT_EQ(read.text_messages, written.text_messages);
    }
}

}  // namespace
}  // namespace plinkqv
