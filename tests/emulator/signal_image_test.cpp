// The element table, contacts, coils and the cleared signal image.
#include <gtest/gtest.h>

#include "emulator/signal_image.h"
#include "tests/emulator/device_harness.h"

namespace kavro::test {
namespace {

// The table is indexed by element code, with each closed form right after its open one: 3 belongs
// to 2 and 13 to 12. Every case moves a single field by one, which must be enough to fail the
// check.
TEST(SignalImage, TheElementTableCheckFindsABrokenTable) {
    EXPECT_TRUE(CheckElementTable(DeviceElementTable));
    struct Case {
        const char* name;
        int code;
        int count_change, base_change;
    } cases[] = {
        {"I does not start at 0", 0, 0, 1},
        {"a normally-closed count differs", 3, 1, 0},
        {"a normally-closed base differs", 13, 0, 1},
        {"a gap between two kinds", 20, 0, 1},
        {"X not after W", 30, 0, 1},
    };
    for (const Case& c : cases) {
        auto table = DeviceElementTable;
        table[c.code].count = static_cast<uint8_t>(table[c.code].count + c.count_change);
        table[c.code].signal_base = static_cast<uint8_t>(table[c.code].signal_base + c.base_change);
        EXPECT_FALSE(CheckElementTable(table)) << c.name;
    }
}

TEST(SignalImage, ContactsReadTheirFormAndOnlyKnownOperandsConduct) {
    DeviceHarness h;
    h.Start();
    // A signal is its kind's base plus the number minus one: T1 is 36, so T9 is 44.
    SetSignal(h.fw(), 160, true);  // X1
    SetSignal(h.fw(), 44, true);   // T9
    // 0x80 is a conducting open contact, 0x40 a conducting closed one and 0 no power. T9 is on, so
    // code 10 conducts and its closed form 11 does not; T8 is off, so 11 conducts there. Numbers 0
    // and 17 lie outside T1 to T16.
    struct Case {
        uint8_t code, number, state;
    } cases[] = {
        {30, 1, 0x80}, {30, 2, 0}, {31, 1, 0},  {10, 9, 0x80}, {11, 9, 0},
        {11, 8, 0x40}, {10, 0, 0}, {10, 17, 0}, {133, 1, 0},   {128, 128, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContactState(h.fw(), c.code, c.number), c.state)
            << int(c.code) << "/" << int(c.number);
}

TEST(SignalImage, OnlyAKnownCoilHasASignal) {
    // Expects -1 for a coil without a signal. The function must suit the kind: 2 is accepted for
    // C1 but not for T1.
    struct Case {
        uint8_t function, code, number;
        int signal;
    } cases[] = {
        {3, 22, 4, 147}, {1, 10, 16, 51}, {2, 12, 1, 52}, {0, 30, 16, 175}, {0, 20, 32, 143},
        {2, 10, 1, -1},  {3, 12, 1, -1},  {1, 30, 1, -1}, {0, 21, 1, -1},   {0, 0, 1, -1},
        {0, 22, 0, -1},  {0, 22, 5, -1},  {0, 31, 1, -1}, {128, 22, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoilSignal(c.function, c.code, c.number), c.signal)
            << int(c.function) << "/" << int(c.code) << "/" << int(c.number);
}

TEST(SignalImage, AStartClearsTheImageAndAClearKeepsTheAnalogValues) {
    DeviceHarness h;
    h.Start();
    for (int s = 0; s < kSignalCount; ++s) {
        EXPECT_EQ(h.fw().signal_state[s], SignalOff);
        EXPECT_EQ(h.fw().signal_use[s], UseArmed);
    }
    // Each kind maps to the code of its open contact.
    for (int kind = 0; kind < kDeviceOperandKindCount; ++kind)
        EXPECT_EQ(h.fw().kind_index[kind], ElementCode(static_cast<DeviceOperandKind>(kind)));

    h.frame.UpdateVoltage(UnitExtA, 500, 600);
    // Nonzero outputs, so that the clear has something to remove.
    h.io().outputs = {1, 2, 3, 4};
    ClearSignalImage(h.frame);
    EXPECT_EQ(h.io().outputs, (std::array<uint8_t, 4>{}));
    EXPECT_EQ(h.io().analog[2], 500);
    EXPECT_EQ(h.io().analog[3], 600);
}

}  // namespace
}  // namespace kavro::test
