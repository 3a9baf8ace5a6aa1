// Random memory files, inputs, voltages, keys and run-control calls over a few thousand passes,
// from a fixed seed: no fault (the sanitizer build checks every access) and outputs 1-4 only.
// Random keys from every menu node, through the editor, the screens and the error list: no fault
// and the menu and editor state always in range.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "emulator/device_editor.h"
#include "emulator/menus.h"
#include "emulator/program_compaction.h"
#include "emulator/run_control.h"
#include "emulator/text_messages.h"
#include "tests/emulator/device_harness.h"

namespace kavro::test {
namespace {

// The standard fixes the numbers mt19937 gives for a seed, so the same calls in the same order
// draw the same values. One draw added or removed shifts all the later ones. Pass it by reference:
// a copy would repeat draws.
class Random {
public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    // Gives 0 to n - 1, so n must be above zero; a zero would divide by zero.
    int Below(int n) { return static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
    uint8_t Byte() { return static_cast<uint8_t>(engine_()); }
    template <size_t N>
    uint8_t OneOf(const uint8_t (&values)[N]) {
        return values[Below(N)];
    }

private:
    std::mt19937 engine_;
};

// Cells mostly of the device's vocabulary, now and then anything.
uint8_t CellByte(Random& r, int position) {
    static const uint8_t kCodes[] = {0, 1, 8, 10, 11, 12, 14, 16, 18, 20, 22, 28, 30, 31, 128, 133};
    static const uint8_t kNumbers[] = {0, 1, 2, 4, 8, 12, 16, 17, 32, 33, 128, 133};
    static const uint8_t kConnections[] = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x87,
                                           0x88, 0x8C, 0x8D, 0x8F, 128,  0x05};
    // One byte in eight is arbitrary, so values outside the tables turn up too.
    if (r.Below(8) == 0) return r.Byte();
    // Has to come before the switch, where 9 % 3 = 0 would draw from kCodes. A quarter of these
    // bytes are 128, the others 0 to 4.
    if (position == 9) return static_cast<uint8_t>(r.Below(4) == 0 ? 128 : r.Below(5));
    switch (position % 3) {
    case 0: return r.OneOf(kCodes);
    case 1: return r.OneOf(kNumbers);
    default: return r.OneOf(kConnections);
    }
}

std::string RandomFile(Random& r, size_t size) {
    std::string file(size, '\0');
    for (size_t i = 0; i < file.size(); ++i) {
        uint8_t b = r.Byte();
        // The program lines start 16 bytes into the file, so byte 16 is position 0 of the first
        // line and byte 17 is position 1. A third of the bytes here are 128, the empty value;
        // outside this area they stay fully random. A size of 0 or 16 has no line bytes at all.
        if (i >= 16 && i < 16 + kLineCount * kLineSize) {
            const bool empty_byte = r.Below(3) == 0;
            b = empty_byte ? 128 : CellByte(r, static_cast<int>((i - 16) % kLineSize));
        }
        file[i] = static_cast<char>(b);
    }
    return file;
}

TEST(DeviceFuzz, RandomFilesInputsKeysAndRunControlNeverFault) {
    Random r(19);
    int scans_running = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        DeviceHarness h;
        // 8400 is the whole file; the others are cut short, down to an empty one, and the start
        // must cope with them. The 7 below is the length of this list.
        const size_t sizes[] = {0, 16, 3000, 4034, 8116, 8248, 8400};
        h.WriteFile(RandomFile(r, sizes[r.Below(7)]));
        h.Start();
        // Odd rounds scan the random program unchecked; in even rounds StartRun may refuse it and
        // leave the device stopped.
        if (round % 2)
            h.ForceRun();
        else
            StartRun(h.frame);
        for (int pass = 0; pass < 100; ++pass) {
            // Cases 0 to 14 act, so 9 draws in 24 do nothing but the pass below.
            switch (r.Below(24)) {
            case 0: h.frame.UpdateInputs(static_cast<Unit>(r.Below(4)), r.Byte()); break;
            case 1:
                h.frame.UpdateVoltage(static_cast<Unit>(r.Below(4)),
                                      static_cast<uint16_t>(r.Below(1100)),
                                      static_cast<uint16_t>(r.Below(65536)));
                break;
            case 2: h.frame.SetNewKeyCode(static_cast<uint8_t>(r.Below(14))); break;
            case 3: h.frame.ResetNewKeyCode(static_cast<uint8_t>(r.Below(14))); break;
            case 4: h.fw().menu.zkey_mode = !h.fw().menu.zkey_mode; break;
            case 5: PauseRun(h.frame); break;
            case 6: StopRun(h.frame); break;
            case 7: StartRun(h.frame); break;
            case 8: h.ForceRun(); break;
            case 9: CheckProgramConnections(h.fw()); break;
            case 10:
                // Changes program memory between passes, so the scan can meet bytes that were not
                // there when the run started.
                h.fw().program[static_cast<size_t>(r.Below(kProgramImageSize))] = r.Byte();
                break;
            // Up to 20 s go by with no pass in between, which makes the next pass catch up after a
            // stall.
            case 11: h.platform.now_ms += static_cast<uint32_t>(r.Below(20000)); break;
            case 12:
                // The ranges go past a real date and time on purpose: month 0 or 13, day 0 or 32,
                // hour 24, minute and second 60, weekday 7.
                h.platform.local = {2000 + r.Below(300), r.Below(14), r.Below(33), r.Below(25),
                                    r.Below(61),         r.Below(61), r.Below(8)};
                break;
            case 13: h.fw().screen_timer = static_cast<uint8_t>(r.Below(18)); break;
            case 14: h.frame.Delay(static_cast<uint32_t>(r.Below(30000))); break;
            default: break;
            }
            // Steps of 0 to 119 ms give passes with no tick due as well as passes with several.
            h.Pass(1, static_cast<uint32_t>(r.Below(120)));
            if (h.fw().live_run_state & RunRunning) ++scans_running;
            for (Unit u : {UnitBase, UnitExtA, UnitExtB, UnitExtC})
                ASSERT_EQ(h.frame.UpdateOutputs(u) & 0xF0, 0);
        }
    }
    // Of 40 x 100 = 4000 passes, over 1000 must end with the run bit set; otherwise the test could
    // pass on stopped devices alone.
    EXPECT_GT(scans_running, 1000) << "the passes must mostly scan a running program";
}

constexpr uint8_t kZ3 = 0, kEsc = 1, kZ4 = 2, kOk = 6, kZ2 = 7;

// A whole memory file whose text messages hold embedded values here and there and whose password
// is set or not.
std::string UiFile(Random& r) {
    constexpr size_t kFileProgram = 16, kWholeFile = 8400;
    std::string file = RandomFile(r, kWholeFile);
    // The message offset counts from the program image, which itself starts 16 bytes into the
    // file, so both are added. About one text byte in six becomes the mark.
    for (int cell = 0; cell < kTextMessageCount * kTextMessageSize; ++cell) {
        if (r.Below(6) == 0)
            file[kFileProgram + kTextMessages + cell] = static_cast<char>(kEmbeddedValueMark);
    }
    // Written after RandomFile, which would overwrite it; half the files have the password set.
    file[kHeaderPasswordMode] = static_cast<char>(r.Below(2) ? 0 : kPasswordSet);
    return file;
}

TEST(DeviceFuzz, RandomKeysFromEveryNodeKeepTheMenuAndEditorStateInRange) {
    // Ways in from the root: the editor, the block screens, the utilities' screens, the run
    // screen and its menu, the exit menu's error list.
    const std::vector<std::vector<uint8_t>> paths = {
        {kOk, kOk},
        {kZ2, kZ2, kOk},
        {kZ4, kOk, kZ2, kOk},
        {kZ4, kOk, kZ2, kZ2, kZ2, kOk},
        {kZ2, kOk, kOk},
        {kZ2, kOk, kOk, kEsc, kZ2, kZ2, kOk},
        {kOk, kOk, kEsc, kZ4, kOk},
        {kOk, kOk, kZ3, kZ3, kZ3, kZ2, kZ2, kZ2, kZ2, kZ2},
    };
    Random r(23);
    std::array<int, kMenuNodeCount> reached{};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        DeviceHarness h;
        h.WriteFile(UiFile(r));
        h.Start();
        if (round % 3 == 0) h.ForceRun();
        for (int step = 0; step < 250; ++step) {
            // Of 40 draws, 30 tap one key, 3 tap a whole path, 4 make one special change each and
            // the last 3 let up to 699 ms pass.
            const int action = r.Below(40);
            if (action < 30) {
                h.Tap(static_cast<uint8_t>(r.Below(kHighestKeyCode + 1)));
            } else if (action < 33) {
                // The path starts from wherever the menu stands, not always the root, so it may
                // end somewhere else.
                for (uint8_t key : paths[r.Below(static_cast<int>(paths.size()))]) h.Tap(key);
            } else if (action == 33) {
                // Jumps without the usual way in, so the next key meets this node with the cursor
                // and editor state of another.
                h.fw().menu.current_node = static_cast<uint8_t>(r.Below(kMenuNodeCount));
            } else if (action == 34) {
                h.fw().program[static_cast<size_t>(r.Below(kProgramImageSize))] = r.Byte();
            } else if (action == 35) {
                h.ForceRun();
            } else if (action == 36) {
                StopRun(h.frame);
            } else {
                h.Pass(1, static_cast<uint32_t>(r.Below(700)));
            }
            const Firmware& fw = h.fw();
            ASSERT_LT(fw.menu.cursor_row, kLcdRows);
            ASSERT_LT(fw.menu.cursor_column, kLcdColumns);
            // Must stay ahead of the count below, which uses the node as an index into reached.
            ASSERT_LT(fw.menu.current_node, kMenuNodeCount);
            ASSERT_LE(fw.editor.top_line, kLastTopLine);
            ++reached[fw.menu.current_node];
        }
    }
    // The range checks would also hold for a menu that stayed at its root, so these four screens
    // must have been reached in some round.
    for (uint8_t node :
         {kNodeEditor, kNodeSettingsScreen, kNodeBlockScreensRunning, kNodeErrorList})
        EXPECT_GT(reached[node], 0) << "the keys must reach node " << int{node};
}

}  // namespace
}  // namespace kavro::test
