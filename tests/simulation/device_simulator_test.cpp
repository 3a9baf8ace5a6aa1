// The device simulator's logic over the logging stand-in of the emulation library, loaded by the
// binding from its path: the opening's and the closing's steps in order, the memory file, the
// start-up ticks and the cycle, the output lamps, the inputs and voltages, the keys, the
// read-back with its modified flag, and the openings that fail. The view, the timers, the main
// window, the pump and the pauses note their steps into the library's log, so that one log
// shows the order of everything.
#include "simulation/device_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/cell_vocabulary.h"
#include "link/lad_file.h"
#include "platform/program_folder.h"
#include "platform/recording_message_service.h"
#include "tests/support/kavro_call_log.h"
#include "tests/support/ladder_rungs.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

using test::KavroCallLog;
using test::PutI1ToQ1;
using test::ScratchFolder;
using Lines = std::vector<std::string>;

std::string On(bool on) { return on ? "1" : "0"; }

// One object plays all four roles and is passed to the simulator for each of them. It only notes
// the calls: its timers never tick, so the tests call StartupTick and Cycle themselves.
class Rig : public DeviceSimulatorView,
            public SimulatorTimers,
            public MainWindowLockView,
            public MessagePump {
public:
    explicit Rig(KavroCallLog& log) : log_(log) {}
    void SetWindowIcon() override { log_.Note("SetWindowIcon"); }
    void LocalizeWindow() override { log_.Note("LocalizeWindow"); }
    void ScaleWindowToDpi() override { log_.Note("ScaleWindowToDpi"); }
    void ShowScrollBars(bool shown) override { log_.Note("ShowScrollBars " + On(shown)); }
    void ShowModelPictures(const ModelPictures& p) override {
        log_.Note("ShowModelPictures " + std::string(p.base) + " " + std::string(p.extension) +
                  " " + On(p.voltage_bars));
    }
    void HideExtensionModule(int unit) override {
        log_.Note("HideExtensionModule " + std::to_string(unit));
    }
    // Notes the call without its lines; which lines are shown is checked on BusLinesShown alone.
    void ShowBusLines(const BusLines&) override { log_.Note("ShowBusLines"); }
    void ShowInputSwitch(int u, int i, bool on) override { Show("ShowInputSwitch", u, i, on); }
    void ShowInputLed(int u, int i, bool lit) override { Show("ShowInputLed", u, i, lit); }
    void ShowOutputLamp(int u, int k, bool lit) override { Show("ShowOutputLamp", u, k, lit); }
    void ShowOutputLed(int u, int k, bool lit) override { Show("ShowOutputLed", u, k, lit); }
    void ShowVoltageLabel(int u, int bar, const std::string& text) override {
        log_.Note("ShowVoltageLabel " + std::to_string(u) + " " + std::to_string(bar) + " " + text);
    }
    void ShowSupplyPicture(const char* picture) override {
        log_.Note(std::string("ShowSupplyPicture ") + picture);
    }
    void ShowKeyShape(size_t shape, bool shown) override {
        log_.Note("ShowKeyShape " + std::to_string(shape) + " " + On(shown));
    }
    void MoveDrawingArea(bool horizontal, int edge) override {
        log_.Note("MoveDrawingArea " + On(horizontal) + " " + std::to_string(edge));
    }
    void FocusDevicePicture() override { log_.Note("FocusDevicePicture"); }
    void RepaintDevicePicture() override { log_.Note("RepaintDevicePicture"); }
    // Four pixels of four bytes make the stride of 16, and two such rows make the eight pixels of
    // the buffer. The library's note "4x2" in each cycle comes from here.
    KavroSurface DeviceSurface() override {
        return {.pixels = pixels_.data(), .width = 4, .height = 2, .stride = 16};
    }
    void CloseWithoutClosing() override { log_.Note("CloseWithoutClosing"); }
    void SetTimerRunning(SimulatorTimer timer, bool running) override {
        log_.Note(std::string(timer == SimulatorTimer::Startup ? "Timer1 " : "tmrInfinit ") +
                  On(running));
    }
    // The lock notes whether the memory file exists yet.
    void EnableEditMenus(bool enabled) override {
        log_.Note("EnableEditMenus " + On(enabled) + LadFileNote());
    }
    void EnableToolbox(bool enabled) override {
        log_.Note("EnableToolbox " + On(enabled) + LadFileNote());
    }
    void RefreshLadderView(bool check) override { log_.Note("RefreshLadderView " + On(check)); }
    void PumpMessages() override { log_.Note("PumpMessages"); }

    std::string lad_file;  // the memory file the lock's notes tell about

private:
    // One form for the four calls with a unit, an index and a state: "ShowInputLed 3 0 1" is input
    // 1 of module C turned on.
    void Show(const char* what, int unit, int index, bool on) {
        log_.Note(std::string(what) + " " + std::to_string(unit) + " " + std::to_string(index) +
                  " " + On(on));
    }
    // Looks at the disk at the moment of the call, which places the lock before the file's writing
    // and the unlock before its removal. With no name set the notes carry no addition.
    std::string LadFileNote() const {
        return lad_file.empty() ? "" : std::filesystem::exists(lad_file) ? " (file)" : " (no file)";
    }
    KavroCallLog& log_;
    std::array<uint32_t, 8> pixels_{};
};

// Each test gets its own folder, program and log. `program` and `session` belong to the fixture,
// so a test can change them before the opening and see afterwards what the closing did to them.
class DeviceSimulatorTest : public ::testing::Test {
protected:
    // The program folder is pointed at the scratch folder because an untitled program's memory
    // file is put there.
    DeviceSimulatorTest() {
        ::setenv(kProgramFolderVariable, folder.path().c_str(), 1);
        program.ladder_cells.fill(CellEmpty);
        ResetCompareTable(program);
        program.model = 1;
        // Modules A and C are selected and B is not, so the order of the units, the hidden module
        // and the module bits can all be told apart.
        program.ext_modules = {1, 0, 1};
        program.program_path = folder.File("Motor.lad");
        // The two names differ only in the case of the extension, so the program and its memory
        // file are separate files only where file names are case-sensitive.
        rig.lad_file = folder.File("Motor.LAD");
    }
    // The variable belongs to the whole process and would otherwise point later tests at a folder
    // that is gone.
    ~DeviceSimulatorTest() override { ::unsetenv(kProgramFolderVariable); }

    // Builds a new simulator in place of the previous one, so a reference from an earlier call is
    // no longer valid. A test that wants another screen width sets it before this call.
    DeviceSimulator& Simulator(KavroBinding& binding) {
        simulator.emplace(
            DeviceSimulatorParts{.program = program,
                                 .session = session,
                                 .kavro = binding,
                                 .messages = messages,
                                 .texts = texts,
                                 .pump = rig,
                                 .sleep =
                                     [this](std::chrono::milliseconds span) {
                                         // Notes the pause instead of waiting, which keeps the
                                         // tests fast and the pause's place in the order visible.
                                         log.Note("sleep " + std::to_string(span.count()));
                                     },
                                 .encode_file_name =
                                     [this](const std::string& path) {
                                         // Returns the path unchanged; the note shows that the
                                         // name is encoded just before it is handed to
                                         // InitialiseDLL.
                                         log.Note("encode_file_name " + path);
                                         return path;
                                     },
                                 .main_window = rig,
                                 .screen_width_pixels = screen_width},
            rig, rig);
        return *simulator;
    }
    // Opened, started and its log cleared.
    DeviceSimulator& Running() {
        // Five ticks are needed: the first four repaint, and the fifth stops the start-up timer
        // and starts the cycle's. A failed opening is reported with EXPECT because ASSERT can be
        // used only in functions that return nothing.
        DeviceSimulator& sim = Simulator(kavro);
        EXPECT_TRUE(sim.Open());
        for (int tick = 0; tick < 5; ++tick) sim.StartupTick();
        log.Clear();
        return sim;
    }
    // The log's lines that start with one of `prefixes`.
    Lines Only(std::initializer_list<const char*> prefixes) const {
        // Keeps the log's order, not that of the prefixes.
        Lines kept;
        for (const std::string& line : log.Lines())
            for (const char* prefix : prefixes)
                if (line.starts_with(prefix)) {
                    kept.push_back(line);
                    // A line that fits two prefixes is still kept once.
                    break;
                }
        return kept;
    }

    ScratchFolder folder;
    // Names the same library as the binding below, so the rig's notes and the library's calls end
    // up in one list.
    KavroCallLog log{KAVRO_CALL_LOG_PATH};
    Rig rig{log};
    DlLibraryLoader loader;
    KavroBinding kavro{loader, KAVRO_CALL_LOG_PATH};
    LadderProgram program;
    SessionFlags session;
    RecordingMessageService messages;
    TextService texts;
    int screen_width = 1280;
    // Declared last and so destroyed first, while the program, the binding and the rig it works
    // with still exist.
    std::optional<DeviceSimulator> simulator;
};

TEST_F(DeviceSimulatorTest, OpensInItsOrderThenRepaintsFourTimesAndCycles) {
    // Every later check reads the log, so nothing could be concluded without it.
    ASSERT_TRUE(log.Loaded());
    DeviceSimulator& sim = Simulator(kavro);
    ASSERT_TRUE(sim.Open());
    const std::string lad = folder.File("Motor.LAD");
    // The main window is locked before the memory file exists. Of the modules only unit 2, the
    // unselected B, is hidden; unit 0 is the base.
    Lines expected = {"SetWindowIcon",
                      "ShowScrollBars 0",
                      "LocalizeWindow",
                      "EnableEditMenus 0 (no file)",
                      "EnableToolbox 0 (no file)",
                      "sleep 1000",
                      "ShowModelPictures DCModelBase1 DCModelExt1 1",
                      "HideExtensionModule 2"};
    // The switches of all four units are set off, 32 calls in all, those of the hidden module
    // included.
    for (int unit = 0; unit < 4; ++unit)
        for (int input = 0; input < 8; ++input)
            expected.push_back("ShowInputSwitch " + std::to_string(unit) + " " +
                               std::to_string(input) + " 0");
    // The start-up timer comes last, after the library has its file and its own timer runs, so no
    // tick can arrive before there is something to draw.
    const Lines started = {
        "ShowSupplyPicture DC_ON", "ShowBusLines",  "ScaleWindowToDpi", "encode_file_name " + lad,
        "InitialiseDLL " + lad,    "StartDLLTimer", "Timer1 1"};
    expected.insert(expected.end(), started.begin(), started.end());
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_TRUE(messages.messages.empty());

    log.Clear();
    // One tick more than the start needs: the fifth and the sixth both stop Timer1 and start
    // tmrInfinit, so a late tick only repeats the change of timers.
    for (int tick = 0; tick < 6; ++tick) sim.StartupTick();
    sim.Cycle();
    sim.Cycle();
    // The emulation runs first and the outputs are read after it, for all four units, B included
    // although it is not selected.
    const Lines cycle = {"RunInfiniteLoopFunction 4x2", "UpdateOutputs_Base", "UpdateOutputs_ExtA",
                         "UpdateOutputs_ExtB", "UpdateOutputs_ExtC"};
    expected = {"RepaintDevicePicture",
                "RepaintDevicePicture",
                "RepaintDevicePicture",
                "RepaintDevicePicture",
                "Timer1 0",
                "tmrInfinit 1",
                "Timer1 0",
                "tmrInfinit 1"};
    for (int n = 0; n < 2; ++n) expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(log.Lines(), expected);
}

// The header tells the modules (A and C: 5), bytes 8 to 15 are zero, the image follows, and the
// library's own regions of a longer file stay.
TEST_F(DeviceSimulatorTest, WritesTheMemoryFileKeepingTheLibrarysRegions) {
    const std::string lad = folder.File("Motor.LAD");
    std::string before(9000, '\0');
    // A factor of 7 makes neighbouring bytes differ and repeats the pattern only after 256 bytes,
    // so a byte that was cleared or moved by a few places shows.
    for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<char>(i * 7 + 1);
    test::WriteBytes(lad, before);
    // Gives the image a rung, so that it is not that of an empty ladder.
    PutI1ToQ1(program);
    ASSERT_TRUE(Simulator(kavro).Open());
    const std::string bytes = test::ReadBytes(lad);
    // The old length stays: the new content is written over the start of the file without cutting
    // off the rest.
    ASSERT_EQ(bytes.size(), 9000u);
    // Bit 0 stands for module A and bit 2 for C, hence 1 + 4 = 5 in byte 4. The explicit length is
    // needed because the string begins with a zero byte.
    EXPECT_EQ(bytes.substr(0, 16), std::string("\0\0\0\0\x05\0\0\0\0\0\0\0\0\0\0\0", 16));
    DeviceProgramImage image;
    BuildDeviceImage(program, image, false);
    EXPECT_EQ(bytes.substr(16, kDeviceImageBytes),
              std::string(image.bytes.begin(), image.bytes.end()));
    EXPECT_EQ(bytes.substr(kLadFileBytes), before.substr(kLadFileBytes));
}

// Output i of every unit in turn; only a bit that changed replaces a lamp, and a module's LED
// goes with its lamp.
TEST_F(DeviceSimulatorTest, OutputLampsFollowTheChangedBitsOnly) {
    // Each cycle is compared with the one before, so the rows build on each other. From 0x03 to
    // 0x01 only bit 1 differs, and one lamp of each unit goes off; from 0x01 to 0xF1 only bits 4
    // to 7 differ, and nothing is shown. The base has lamps but gets no LED calls.
    DeviceSimulator& sim = Running();
    const struct {
        uint8_t base, a;
        Lines shown;
    } cycles[] = {
        {0x03,
         0x03,
         {"ShowOutputLamp 0 0 1", "ShowOutputLamp 1 0 1", "ShowOutputLed 1 0 1",
          "ShowOutputLamp 0 1 1", "ShowOutputLamp 1 1 1", "ShowOutputLed 1 1 1"}},
        {0x03, 0x03, {}},  // steady outputs replace nothing
        {0x01, 0x01, {"ShowOutputLamp 0 1 0", "ShowOutputLamp 1 1 0", "ShowOutputLed 1 1 0"}},
        {0xF1, 0xF1, {}},  // bits 4 to 7 are no outputs
    };
    for (const auto& c : cycles) {
        SCOPED_TRACE(int{c.base});
        log.Clear();
        log.SetOutputs(c.base, c.a);
        sim.Cycle();
        EXPECT_EQ(Only({"ShowOutput"}), c.shown);
    }
}

// The cycle's timer is stopped before the change and started again after the library has the new
// value, so no cycle runs in between. Waiting messages are pumped before that, and the focus
// returns to the device picture so that keys go on reaching it.
TEST_F(DeviceSimulatorTest, AnInputSendsItsUnitsWholeByteWithTheCyclePaused) {
    DeviceSimulator& sim = Running();
    // The bar runs against the voltage: its value is the maximum less the voltage, so its top
    // position, 0, is the full 1023.
    sim.VoltageBarChanged(0, 0, kVoltageBarMax - 300);  // input 7 at 300 volts' worth
    EXPECT_EQ(log.Lines(),
              (Lines{"PumpMessages", "tmrInfinit 0", "ShowVoltageLabel 0 0 0300",
                     "UpdateVoltage_Base 300 0", "FocusDevicePicture", "tmrInfinit 1"}));
    log.Clear();
    // The byte carries more than the clicked switch: bit 2 is 0x04, and input 7, set by the 300
    // above, adds 0x40, which gives 0x44.
    sim.InputSwitchClicked(0, 2, true);
    EXPECT_EQ(log.Lines(), (Lines{"PumpMessages", "tmrInfinit 0", "ShowInputSwitch 0 2 1",
                                  "UpdateInputs_Base 0x44", "FocusDevicePicture", "tmrInfinit 1"}));
    log.Clear();
    sim.InputSwitchClicked(3, 0, true);  // a module's LED goes with its switch
    sim.InputSwitchClicked(3, 0, false);
    EXPECT_EQ(Only({"ShowInputLed", "UpdateInputs"}),
              (Lines{"ShowInputLed 3 0 1", "UpdateInputs_ExtC 0x01", "ShowInputLed 3 0 0",
                     "UpdateInputs_ExtC 0x00"}));
}

// Below 150 clears the input, above 235 sets it, the two edges leave it; the byte goes with the
// next switch click, the LEDs show it at once.
TEST_F(DeviceSimulatorTest, VoltagesSwitchTheirInputsByTheThresholds) {
    // The steps depend on their order, since a voltage on or between the edges keeps what the step
    // before left: 235 keeps the 0x80 set by 236, while 150 keeps the 0x00 left by 149. Bar 1
    // belongs to input 8, which is bit 7.
    DeviceSimulator& sim = Running();
    const struct {
        int voltage;
        uint8_t byte;  // module A's byte after it
    } steps[] = {{236, 0x80}, {235, 0x80}, {149, 0x00}, {150, 0x00}, {300, 0x80}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.voltage);
        log.Clear();
        sim.VoltageBarChanged(1, 1, kVoltageBarMax - step.voltage);
        EXPECT_EQ(sim.InputByte(1), step.byte);
        // The filter lets both kinds of call through, so the single expected line also proves that
        // no input byte was sent.
        EXPECT_EQ(Only({"ShowInputLed 1 7", "UpdateInputs"}),
                  Lines{std::string("ShowInputLed 1 7 ") + (step.byte ? "1" : "0")});
    }
    EXPECT_EQ(VoltageLabelText(VoltageOfBar(kVoltageBarMax)), "0000");
    EXPECT_EQ(VoltageLabelText(VoltageOfBar(0)), "1023");
    // Starting from all bits clear and all bits set shows that an edge value keeps either state
    // and that the other seven bits are untouched. Input 6 here counts from 0, so its bit is 0x40
    // and clearing it leaves 0xBF.
    for (uint8_t start : {uint8_t{0x00}, uint8_t{0xFF}}) {
        EXPECT_EQ(ApplyVoltageThreshold(start, 6, 150), start);
        EXPECT_EQ(ApplyVoltageThreshold(start, 6, 235), start);
        EXPECT_EQ(ApplyVoltageThreshold(start, 6, 149), start & 0xBF);
        EXPECT_EQ(ApplyVoltageThreshold(start, 7, 236), start | 0x80);
    }
}

// Keyboard and mouse end in the same two library calls, one for the press and one for the release,
// with the device's own key code. 46 gives code 3, the code that a click on DEL sends too.
TEST_F(DeviceSimulatorTest, KeysFromTheKeyboardAndTheMouse) {
    DeviceSimulator& sim = Running();
    const struct {
        int pc_key;
        int device_key;  // -1: ignored
    } keys[] = {{39, 0}, {27, 1}, {38, 2},  {46, 3},  {45, 4}, {37, 5},
                {13, 6}, {40, 7}, {16, -1}, {65, -1}, {-1, -1}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.pc_key);
        log.Clear();
        sim.PcKeyDown(k.pc_key);
        sim.PcKeyUp(k.pc_key);
        const Lines sent = k.device_key < 0
                               ? Lines{}
                               : Lines{"SetNewKeyCode " + std::to_string(k.device_key),
                                       "ResetNewKeyCode " + std::to_string(k.device_key)};
        EXPECT_EQ(log.Lines(), sent);
    }

    // DEL's edges count; a release outside every key shows all eight and lets DEL go.
    log.Clear();
    // DEL reaches from 2490, 1500 to 255 further both ways, and this is its far corner. Its shape
    // is number 0 but its key code is 3: the two numberings are separate.
    sim.MouseDown(2490 + 255, 1500 + 255);
    sim.MouseUp(0, 0);
    sim.MouseUp(0, 0);  // a second release has no key to let go
    // Pressing hides the key's shape. Each release shows all eight shapes again, wherever the
    // mouse is, but only the first has a pressed key to let go, so the reset is expected once.
    Lines expected = {"ShowKeyShape 0 0", "SetNewKeyCode 3"};
    for (int round = 0; round < 2; ++round) {
        for (int shape = 0; shape < 8; ++shape)
            expected.push_back("ShowKeyShape " + std::to_string(shape) + " 1");
        if (round == 0) expected.push_back("ResetNewKeyCode 3");
    }
    EXPECT_EQ(log.Lines(), expected);
    log.Clear();
    sim.MouseDown(2489, 1500);  // just outside DEL
    EXPECT_TRUE(log.Lines().empty());

    // The first four points lie on the outer corners or edges of keys, where a hit still counts.
    // The last lies between the keys and gives no shape.
    const struct {
        int x, y;
        std::optional<size_t> shape;
    } points[] = {{2490, 1500, 0}, {3405, 1755, 1}, {3135, 3015, 2},
                  {2745, 3270, 3}, {2600, 2400, 4}, {2835, 2895, 5},
                  {3375, 2265, 6}, {2900, 2000, 7}, {3000, 1800, std::nullopt}};
    for (const auto& p : points) EXPECT_EQ(KeyShapeAt(p.x, p.y), p.shape) << p.x << "," << p.y;
}

TEST(DeviceSimulatorRules, ModelPicturesBusAndScrollBars) {
    // Model 0 gets the AC pictures without voltage bars; models 1 to 3 share the DC set with them.
    EXPECT_EQ(ModelPicturesOf(0), (ModelPictures{"ACModelBase1", "ACModelExt1", "AC_ON", false}));
    for (int model : {1, 2, 3})
        EXPECT_EQ(ModelPicturesOf(model),
                  (ModelPictures{"DCModelBase1", "DCModelExt1", "DC_ON", true}));

    // The first drop is the base's and is there as soon as one module is; the others follow
    // modules A, B and C. The pieces come in pairs, two for each place up to the farthest selected
    // module: B alone needs four, C alone all six.
    const struct {
        std::array<int16_t, 3> modules;
        std::array<bool, 4> drops;
        std::array<bool, 6> pieces;
    } buses[] = {
        {{0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {{0, 1, 0}, {1, 0, 1, 0}, {1, 1, 1, 1, 0, 0}},  // across A's place to B
        {{1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0, 0, 0}},
        {{0, 0, 1}, {1, 0, 0, 1}, {1, 1, 1, 1, 1, 1}},
        {{1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
    };
    for (const auto& b : buses) {
        const BusLines lines = BusLinesShown(b.modules);
        EXPECT_EQ(lines.drops, b.drops) << b.modules[0] << b.modules[1] << b.modules[2];
        EXPECT_EQ(lines.pieces, b.pieces) << b.modules[0] << b.modules[1] << b.modules[2];
    }

    EXPECT_TRUE(ScrollBarsShown(800));
    // 1023 and 1024 are the two sides of the limit: the bars are needed below 1024 pixels.
    EXPECT_TRUE(ScrollBarsShown(1023));
    EXPECT_FALSE(ScrollBarsShown(1024));
    EXPECT_FALSE(ScrollBarsShown(1920));
    EXPECT_EQ(DrawingAreaEdge(0), 0);
    EXPECT_EQ(DrawingAreaEdge(2), -3240);
    // The middle value has no edge, and the area then stays where it is.
    EXPECT_EQ(DrawingAreaEdge(1), std::nullopt);
}

// With only B selected, units 1 and 3, that is A and C, are hidden.
TEST_F(DeviceSimulatorTest, AModelZeroProgramOnASmallScreen) {
    program.model = 0;
    program.ext_modules = {0, 1, 0};
    screen_width = 800;
    DeviceSimulator& sim = Simulator(kavro);
    ASSERT_TRUE(sim.Open());
    EXPECT_EQ(Only({"ShowScrollBars", "ShowModelPictures", "HideExtension", "ShowSupply"}),
              (Lines{"ShowScrollBars 1", "ShowModelPictures ACModelBase1 ACModelExt1 0",
                     "HideExtensionModule 1", "HideExtensionModule 3", "ShowSupplyPicture AC_ON"}));
    log.Clear();
    // Three changes give two lines, since value 1 moves nothing; 2 goes to the far edge and 0 back
    // to the start.
    for (int value : {2, 1, 0}) sim.ScrollBarChanged(true, value);
    sim.ScrollBarChanged(false, 2);
    sim.SupplyClicked();
    EXPECT_EQ(log.Lines(),
              (Lines{"MoveDrawingArea 1 -3240", "MoveDrawingArea 1 0", "MoveDrawingArea 0 -3240",
                     "ShowSupplyPicture AC_ON", "FocusDevicePicture"}));
}

// The timers stop before the library is ended, so no cycle can call into it afterwards. The
// library is ended before the read-back because it may still write to the memory file at its end,
// as EditOnEnd does in the next test.
TEST_F(DeviceSimulatorTest, ClosingEndsTheLibraryFirstAndReadsTheProgramBack) {
    DeviceSimulator& sim = Running();
    const LadderProgram before = program;
    sim.Close();
    EXPECT_EQ(log.Lines(),
              (Lines{"Timer1 0", "tmrInfinit 0", "EndDLLTimer", "sleep 1000",
                     "EnableEditMenus 1 (file)", "EnableToolbox 1 (file)", "RefreshLadderView 1"}));
    // The file still held what the opening wrote, so reading it back changes nothing and the
    // program is not marked modified.
    EXPECT_TRUE(program == before);
    EXPECT_FALSE(session.program_modified);
    // The notes above still say "(file)", so the file is removed only after the main window has
    // been unlocked.
    EXPECT_FALSE(std::filesystem::exists(folder.File("Motor.LAD")));
    EXPECT_TRUE(messages.messages.empty());
}

// What the device saved reaches the program and marks it modified: rungs edited on the device,
// or the module bits of header byte 4.
TEST_F(DeviceSimulatorTest, EditsMadeOnTheDeviceReachTheProgram) {
    // The edited copy serves only to find which image bytes a new rung changes. Those bytes are
    // put into the memory file when the library ends, as if the device had saved them.
    LadderProgram edited = program;
    PutI1ToQ1(edited);
    DeviceProgramImage now, then;
    BuildDeviceImage(program, now, false);
    BuildDeviceImage(edited, then, false);
    {
        DeviceSimulator& sim = Running();
        // Image byte i stands at kLadProgramOffset + i in the file, behind the header.
        for (size_t i = 0; i < kDeviceImageBytes; ++i)
            if (now.bytes[i] != then.bytes[i])
                log.EditOnEnd(static_cast<long>(kLadProgramOffset + i), then.bytes[i]);
        sim.Close();
        EXPECT_TRUE(program.ladder_cells == edited.ladder_cells);
        EXPECT_TRUE(session.program_modified);
    }
    // Cleared so that the flag at the end can only come from the module bits.
    session.program_modified = false;
    {
        DeviceSimulator& sim = Running();
        // 2 is bit 1 alone, so A and C are dropped and B is selected, in place of the 5 written at
        // the opening.
        log.EditOnEnd(kLadExtensionByte, 2);
        sim.Close();
        EXPECT_EQ(program.ext_modules, (std::array<int16_t, 3>{0, 1, 0}));
        EXPECT_TRUE(session.program_modified);
    }
}

// Without a program path the memory file is LAD.LAD in the program folder, and closing leaves it
// there.
TEST_F(DeviceSimulatorTest, AnUntitledProgramKeepsItsFileAndASessionSkipsTheReadBack) {
    program.program_path.clear();
    rig.lad_file = folder.File("LAD.LAD");
    DeviceSimulator& sim = Running();
    sim.Close();
    EXPECT_TRUE(std::filesystem::exists(folder.File("LAD.LAD")));
    EXPECT_EQ(sim.LadFilePath(), folder.File("LAD.LAD"));

    // While a session runs nothing is read back; a named program's file goes all the same.
    program.program_path = folder.File("Motor.lad");
    rig.lad_file = folder.File("Motor.LAD");
    DeviceSimulator& again = Running();
    // An edit that would turn the modules into B alone if it were read, so the unchanged modules
    // below prove that the read-back was skipped.
    log.EditOnEnd(kLadExtensionByte, 2);
    // Set after the opening, so it is the closing that has to look at the flag.
    session.simulation_running = true;
    again.Close();
    EXPECT_EQ(program.ext_modules, (std::array<int16_t, 3>{1, 0, 1}));
    EXPECT_EQ(Only({"RefreshLadderView"}), Lines{});
    EXPECT_FALSE(std::filesystem::exists(folder.File("Motor.LAD")));
}

// A failed read-back shows its box with the main window already back, and keeps the file.
TEST_F(DeviceSimulatorTest, AFailedReadBackKeepsTheFile) {
    DeviceSimulator& sim = Running();
    const std::string lad = folder.File("Motor.LAD");
    // Replaces the whole memory file while the simulator runs. Five bytes do not even fill the
    // header, so the read-back fails as too short.
    test::WriteBytes(lad, "short");
    const LadderProgram before = program;
    sim.Close();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, LadFileErrorText(LadFileError::TooShort));
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
    EXPECT_EQ(Only({"Enable"}), (Lines{"EnableEditMenus 1 (file)", "EnableToolbox 1 (file)"}));
    EXPECT_TRUE(std::filesystem::exists(lad));
    // A failed read leaves the program exactly as it was, without a partly taken image.
    EXPECT_TRUE(program == before);
}

// A library or function that cannot be had, or a memory file that cannot be written: the box,
// and the main window back.
TEST_F(DeviceSimulatorTest, AFailedOpeningBringsTheMainWindowBack) {
    // Nothing creates this file in the scratch folder, so loading it must fail.
    const std::string missing = folder.File("libKavrodll.so");
    // The folder "none" is never created, so the third case has a working library and fails only
    // when the memory file is opened for writing.
    const struct {
        const char* name;
        std::string library;
        std::string program_path;
        std::string text;
    } cases[] = {
        {"missing library", missing, program.program_path,
         "The device emulation library cannot be loaded:\n" + missing},
        {"missing function", KAVRO_LACKING_LIBRARY_PATH, program.program_path,
         "The device emulation library lacks the function UpdateOutputs_ExtC."},
        {"file not written", KAVRO_CALL_LOG_PATH, folder.File("none/Motor.lad"),
         std::string(LadFileErrorText(LadFileError::OpenFailed)) + ": " +
             folder.File("none/Motor.LAD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        messages.messages.clear();
        program.program_path = c.program_path;
        // Leaves the addition about the file out of the lock's notes, so that one expected list
        // serves all three cases.
        rig.lad_file.clear();
        // Each case needs a binding of its own because the library's path is fixed when the
        // binding is built.
        KavroBinding binding(loader, c.library);
        EXPECT_FALSE(Simulator(binding).Open());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, c.text);
        EXPECT_EQ(messages.messages[0].icon, MsgIcon::Critical);
        // The main window is freed first, then both timers are stopped, whether they were started
        // or not, and last the window is closed by the way that skips the normal closing.
        const Lines undone = {"EnableEditMenus 1", "EnableToolbox 1", "Timer1 0", "tmrInfinit 0",
                              "CloseWithoutClosing"};
        Lines tail = log.Lines();
        // The cut below counts back from the end, so a shorter log would put it before the
        // beginning.
        ASSERT_GE(tail.size(), undone.size());
        // Only the last steps are compared, since how far an opening gets before it fails depends
        // on the case.
        tail.erase(tail.begin(), tail.end() - static_cast<long>(undone.size()));
        EXPECT_EQ(tail, undone);
        // The library is never started in these cases, not even when only the memory file failed,
        // so there is nothing to end.
        EXPECT_EQ(log.Count("InitialiseDLL"), 0);
    }
}

}  // namespace
}  // namespace plinkqv
