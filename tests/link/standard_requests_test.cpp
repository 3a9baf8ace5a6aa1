#include "link/standard_requests.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_frames.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;

struct RequestRig {
    RequestRig() {
        link.device.FillPattern();
        link.master.OpenCommPort();
    }
    test::MemoryLink link;
    TextService texts;
    LadderProgram program;
    SimulationState simulation;
    test::RecordingIoForm io_form;
    test::RecordingRunTextForm run_text_form;
    test::RecordingClockSettings clock_settings;
    test::RecordingModelName model_name;
    StandardRequests requests{StandardRequestServices{.master = link.master,
                                                      .settings = link.settings,
                                                      .state = link.state,
                                                      .messages = link.messages,
                                                      .texts = texts,
                                                      .program = program,
                                                      .simulation = simulation,
                                                      .io_form = io_form,
                                                      .run_text_form = run_text_form,
                                                      .clock_settings = clock_settings,
                                                      .model_name = model_name}};

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts_shown;
        for (const auto& m : link.messages.messages) texts_shown.push_back(m.text);
        return texts_shown;
    }
};

using test::WithCrc;

TEST(StandardRequests, DeviceInputsGoToTheImageTheCheckBoxesAndTheKeys) {
    RequestRig rig;
    rig.link.device.inputs.fill(false);
    rig.link.device.inputs[0] = true;       // I1
    rig.link.device.inputs[15] = true;      // J8
    rig.link.device.inputs[32 + 2] = true;  // the third key
    rig.simulation.gintSignalImage.fill(7);
    rig.run_text_form.visible = true;
    ASSERT_TRUE(rig.requests.PollDeviceDigitalInputs());
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, FcReadDiscreteInputs, 0, 0, 0, 40}));
    const auto& image = rig.simulation.gintSignalImage;
    for (int input = 0; input < 32; ++input) {
        const int on = input == 0 || input == 15 ? 1 : 0;
        const int no = 16 * (input / 8) + input % 8;  // I, J, K, L at 0, 16, 32, 48
        EXPECT_EQ(image[static_cast<size_t>(no)], on) << input;
        EXPECT_EQ(image[static_cast<size_t>(no + 8)], 1 - on) << input;
        EXPECT_EQ(rig.io_form.checks[static_cast<size_t>(input)], on == 1) << input;
    }
    EXPECT_EQ(image[64], 7);  // the keys' own entries are the device screen's business
    EXPECT_EQ(rig.run_text_form.keys, (std::vector<std::string>{"up 0", "up 1", "down 2", "up 3",
                                                                "up 4", "up 5", "up 6", "up 7"}));

    // A hidden device screen gets no keys; a failed read changes nothing.
    rig.run_text_form.visible = false;
    rig.run_text_form.keys.clear();
    ASSERT_TRUE(rig.requests.PollDeviceDigitalInputs());
    EXPECT_TRUE(rig.run_text_form.keys.empty());
    rig.link.device.exception_code = 4;
    rig.simulation.gintSignalImage.fill(7);
    EXPECT_FALSE(rig.requests.PollDeviceDigitalInputs());
    EXPECT_EQ(rig.simulation.gintSignalImage[0], 7);
}

TEST(StandardRequests, OutputsOfUnselectedExtensionsAreWrittenAsZero) {
    struct Case {
        std::array<int16_t, 3> extensions;
        uint8_t low, high;  // the coil bytes
    };
    const Case cases[] = {
        {{0, 0, 0}, 0x01, 0x00},
        {{1, 0, 0}, 0xF1, 0x00},
        {{0, 1, 1}, 0x01, 0x82},
        {{1, 1, 1}, 0xF1, 0x82},
    };
    for (const Case& c : cases) {
        RequestRig rig;
        rig.program.gintExtModules = c.extensions;
        auto& image = rig.simulation.gintSignalImage;
        for (int index : {176, 184, 185, 186, 187, 193, 203}) image[static_cast<size_t>(index)] = 1;
        image[177] = 2;  // only 1 means on
        ASSERT_TRUE(rig.requests.WriteDeviceOutputs());
        EXPECT_EQ(rig.link.port.writes.back(),
                  WithCrc({1, FcWriteMultipleCoils, 0, 0, 0, 16, 2, c.low, c.high}));
    }
}

TEST(StandardRequests, AnAnalogValueOutOfRangeShowsItsUnitsMessage) {
    struct Case {
        size_t channel;
        uint16_t value;
        std::string text;
    };
    const Case cases[] = {
        {0, 0x8000, "Incorrect ADC values received from Base."},
        {3, 1024, "Incorrect ADC values received from Extension A."},
        {5, 1024, "Incorrect ADC values received from Extension B. "},
        {7, 0xFFFF, "Incorrect ADC values received from Extension C."},
    };
    for (const Case& c : cases) {
        RequestRig rig;
        rig.link.device.analog[c.channel] = c.value;
        std::array<int16_t, kAnalogChannels> values;
        values.fill(-1);
        EXPECT_FALSE(rig.requests.ReadAnalogRegisters(values)) << c.channel;
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], i < c.channel ? rig.link.device.analog[i] : -1) << c.channel;
        EXPECT_EQ(rig.Texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Warning);

        rig.simulation.gintAnalogInputs.fill(-1);
        EXPECT_FALSE(rig.requests.PollDeviceAnalogInputs());
        EXPECT_EQ(rig.io_form.scroll_calls, 0);
        EXPECT_EQ(rig.simulation.gintAnalogInputs[0], -1);
    }
}

TEST(StandardRequests, AnalogValuesMoveTheBarsUpToTheirMaximum) {
    RequestRig rig;
    rig.link.device.analog[6] = 1023;
    rig.io_form.scroll_max[6] = 1000;
    ASSERT_TRUE(rig.requests.PollDeviceAnalogInputs());
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, FcReadInputRegisters, 0, 48, 0, 8}));
    const std::array<int, 8> expected{7, 107, 207, 307, 407, 507, 1000, 707};
    EXPECT_EQ(rig.io_form.scrolls, expected);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rig.simulation.gintAnalogInputs[i], expected[i]);
}

TEST(StandardRequests, CheckDeviceModelMatchesTheDeviceKindToTheModel) {
    struct Case {
        std::string name;
        uint8_t kind;
        int16_t model;
        bool adopt;
        bool passes;
        int16_t model_after;
        std::vector<std::string> texts;
    };
    const std::string select = "Please select proper model from 'Configuration -> PLC Model' menu";
    const Case cases[] = {
        {"DC device, model 0", 0x31, 0, false, false, 0, {select}},
        {"DC device adopted", 0x31, 0, true, true, 1, {}},
        {"AC device, model 1", 0x30, 1, false, false, 1, {select}},
        {"AC device adopted", 0x30, 1, true, true, 0, {}},
        {"AC device, model 2", 0x30, 2, false, true, 2, {}},
        {"DC device, model 3", 0x31, 3, false, true, 3, {}},
        {"unknown kind", 0x32, 1, true, false, 1, {}},
    };
    for (const Case& c : cases) {
        RequestRig rig;
        rig.link.device.device_kind = c.kind;
        rig.program.gintModel = c.model;
        rig.link.state.gblnAdoptModel = c.adopt;
        EXPECT_EQ(rig.requests.CheckDeviceModel(), c.passes) << c.name;
        EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, FcReportSlaveId})) << c.name;
        EXPECT_EQ(rig.program.gintModel, c.model_after) << c.name;
        const bool adopted = c.adopt && c.kind != 0x32;
        EXPECT_EQ(rig.model_name.shown, adopted ? 1 : 0) << c.name;
        EXPECT_EQ(rig.link.state.gblnAdoptModel, c.adopt && !adopted) << c.name;
        EXPECT_EQ(rig.Texts(), c.texts) << c.name;
        if (!c.texts.empty()) {
            EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Information) << c.name;
        }
    }
}

TEST(StandardRequests, ShortRepliesAreOutOfRange) {
    RequestRig rig;
    rig.link.device.slave_id_count = 47;
    EXPECT_FALSE(rig.requests.CheckDeviceModel());
    // Five input bytes asked from a reply that carries one.
    std::array<uint8_t, 5> bytes{};
    EXPECT_FALSE(rig.requests.ReadDiscreteInputs(0, 8, 5, bytes));
    EXPECT_EQ(rig.Texts(),
              (std::vector<std::string>{"Subscript out of range", "Subscript out of range"}));
    EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Warning);

    // A failed report is 0 and no message.
    rig.link.messages.messages.clear();
    rig.link.device.exception_code = 1;
    Bytes reply;
    EXPECT_EQ(rig.requests.ReportSlaveId(reply), 0);
    EXPECT_FALSE(rig.requests.CheckDeviceModel());
    EXPECT_TRUE(rig.link.messages.messages.empty());
}

TEST(StandardRequests, ClockAndDaylightSavingRegisters) {
    RequestRig rig;
    rig.requests.ReadClockRegisters();
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 3, 0x01, 0x00, 0x00, 0x06}));
    EXPECT_EQ(rig.clock_settings.clock_reply, rig.link.device.log.back().reply);
    EXPECT_EQ(rig.clock_settings.clock_position, 4);
    rig.requests.ReadDstRegisters();
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 3, 0x01, 0x06, 0x00, 0x0D}));
    EXPECT_EQ(rig.clock_settings.dst_reply, rig.link.device.log.back().reply);

    const int16_t clock[] = {24, 12, 2012, 23, 59, 1};
    ASSERT_TRUE(rig.requests.WriteClockRegisters(6, 12, clock));
    EXPECT_EQ(rig.link.port.writes.back(),
              WithCrc({1, 16, 0x01, 0x00, 0, 6, 12, 0, 24, 0, 12, 0x07, 0xDC, 0, 23, 0, 59, 0, 1}));
    EXPECT_EQ(rig.link.device.holding[2], 2012);
    std::array<int16_t, 13> dst{};
    dst.fill(3);
    ASSERT_TRUE(rig.requests.WriteDstRegisters(13, 26, dst));
    EXPECT_EQ(rig.link.port.writes.back().size(), 26u + 9u);
    EXPECT_EQ(rig.link.device.holding[6 + 12], 3);
    ASSERT_TRUE(rig.requests.WriteDstDisabled(1, 2));
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 16, 0x01, 0x06, 0, 1, 2, 0, 0}));
    EXPECT_EQ(rig.link.device.holding[6], 0);
    EXPECT_TRUE(rig.link.messages.messages.empty());

    // A failed read hands nothing over; more values than bytes are refused before sending.
    rig.clock_settings.clock_reply.clear();
    rig.link.device.exception_code = 2;
    rig.requests.ReadClockRegisters();
    EXPECT_TRUE(rig.clock_settings.clock_reply.empty());
    const size_t frames = rig.link.port.writes.size();
    EXPECT_FALSE(rig.requests.WriteClockRegisters(6, 10, clock));
    EXPECT_EQ(rig.link.port.writes.size(), frames);
    EXPECT_EQ(rig.Texts(), std::vector<std::string>{"Subscript out of range"});
}

TEST(StandardRequests, QueryDeviceCommErrorOpensAndClosesThePort) {
    for (uint8_t status : {0, 1, 200}) {
        RequestRig rig;
        rig.link.master.CloseCommPort();
        rig.link.device.comm_error_status = status;
        EXPECT_EQ(rig.requests.QueryDeviceCommError(), status != 0);
        EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, FcReadArea, 0, 13, 0, 0}));
        EXPECT_FALSE(rig.link.port.IsOpen());
    }
}

}  // namespace
}  // namespace plinkqv
