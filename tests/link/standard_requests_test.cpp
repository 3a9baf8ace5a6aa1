/*
 * Tests the standard Modbus requests and the device model check against a simulated device whose
 * registers and inputs hold a known pattern. A RequestRig opens the port; a test then changes the
 * device or the link, makes a request, and compares the value or cause returned, the last frame
 * written and the messages shown. Line faults come back as a LinkResult without a message from the
 * request itself, while values that are out of range or too few also show a box. The frames are
 * compared whole, so addresses, counts and byte order are all pinned.
 */
#include "link/standard_requests.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/modbus_codes.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_frames.h"
#include "tests/support/link_graph_doubles.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// The graph and model_check are built from members declared above them, so the order must stay.
// The port is opened here because the reads are made on an open port; QueryDeviceCommError is the
// exception and has its own test. The model check works on the same link state as the rig, which
// is how a test can set adopt_model and see it cleared.
struct RequestRig {
    RequestRig() {
        link.device.FillPattern();
        (void)master.OpenCommPort();
    }
    test::MemoryLinkParts link;
    test::LinkGraphDoubles doubles;
    LinkGraph graph = doubles.Graph(link.Services());
    ModbusMaster& master = *graph.master;
    StandardRequests& requests = *graph.requests;
    const TextService& texts = doubles.texts;
    LadderProgram program;
    test::RecordingModelName model_name;
    DeviceModelServices model_check{.master = master,
                                    .settings = link.settings,
                                    .state = link.state,
                                    .messages = link.messages,
                                    .texts = texts,
                                    .model_name = model_name};

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts_shown;
        for (const auto& m : link.messages.messages) texts_shown.push_back(m.text);
        return texts_shown;
    }
};

using test::WithCrc;

// What each read request gives from the patterned device, and why it fails when the line or the
// device goes wrong: the cause of the failing step, whatever the request.
TEST(StandardRequests, EveryReadGivesItsValuesOrItsCause) {
    struct Request {
        // Wrapping each request in a function that gives text lets requests with different value
        // types share one table and one loop over the faults.
        std::string name;
        // The request's value as text, or its failure's cause.
        std::function<Result<std::string, LinkResult>(StandardRequests&)> read;
        std::string value;  // from the patterned device
    };
    // Passes a failure's cause on untouched and turns only a good value into text, so the cause
    // compared below is the one the request gave.
    auto text = [](auto result, auto show) -> Result<std::string, LinkResult> {
        if (!result) return Err(result.error());
        return show(*result);
    };
    // Gives decimal numbers with single spaces between them. to_string takes a byte as an integer,
    // so 73 comes out as "73" and not as a letter.
    auto join = [](const auto& values) {
        std::string out;
        for (auto v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
        return out;
    };
    const Request requests[] = {
        {"inputs",
         [&](StandardRequests& r) {
             // The lowest bit is the first input of a byte: 73 is 1 + 8 + 64, inputs 1, 4 and 7 of
             // the first unit. The fifth byte holds the keys and is kept apart from the four
             // units.
             return text(r.ReadDeviceInputs(), [&](const DeviceInputs& in) {
                 return join(in.units) + " keys " + std::to_string(in.keys);
             });
         },
         // Every third input of 40 is on: I1 I4 I7, J2 J5 J8, ...; the keys Z2 Z5 Z8.
         "73 146 36 73 keys 146"},
        {"analog values", [&](StandardRequests& r) { return text(r.ReadAnalogRegisters(), join); },
         "7 107 207 307 407 507 607 707"},
        {"clock", [&](StandardRequests& r) { return text(r.ReadClockRegisters(), join); },
         "5 3 2011 12 34 56"},
        {"daylight saving", [&](StandardRequests& r) { return text(r.ReadDstRegisters(), join); },
         "1 2 3 4 5 6 7 8 9 10 11 12 13"},
        {"slave ID",
         [&](StandardRequests& r) {
             return text(r.ReportSlaveId(), [](const SlaveIdReport& report) {
                 // The kind is printed as a decimal number: 49 is 0x31, the value that the model
                 // check's cases treat as a DC device.
                 return std::to_string(report.byte_count) + " bytes, kind " +
                        std::to_string(report.reply.at(kSlaveIdKindByte));
             });
         },
         "48 bytes, kind 49"},
        {"communication error",
         [&](StandardRequests& r) {
             return text(r.QueryDeviceCommError(),
                         [](bool error) { return std::string(error ? "error" : "none"); });
         },
         "none"},
    };
    struct Fault {
        std::string name;
        std::function<void(test::MemoryLinkParts&)> apply;
        LinkResult cause;
    };
    using enum LinkResult;
    // A fault has to last through the retries, or a later attempt would succeed; that is why three
    // short replies are set. The abort needs a silent device, since a prompt reply would end the
    // request before the second is up. The port is already open when its fault is applied, so that
    // fault shows when the port is opened again for the frame.
    const Fault faults[] = {
        {"time-out", [](test::MemoryLinkParts& l) { l.device.silent = true; }, LinkTimedOut},
        {"bad CRC", [](test::MemoryLinkParts& l) { l.device.bad_crc = true; }, LinkCrcMismatch},
        {"wrong address", [](test::MemoryLinkParts& l) { l.device.foreign_id = 9; },
         LinkWrongAddress},
        {"exception", [](test::MemoryLinkParts& l) { l.device.exception_code = 2; },
         LinkExceptionReply},
        {"one byte",
         [](test::MemoryLinkParts& l) {
             l.device.short_replies = 3;
             l.device.short_reply_bytes = 1;
         },
         LinkOneByte},
        {"aborted",
         [](test::MemoryLinkParts& l) {
             l.device.silent = true;
             l.clock.At(l.clock.Now() + 1s, [&l] { l.session.abort_comm = true; });
         },
         LinkAborted},
        {"port gone",
         [](test::MemoryLinkParts& l) { l.port.refuse_open = "No such file or directory"; },
         LinkRuntimeError},
    };
    for (const Request& request : requests) {
        RequestRig rig;
        const Result<std::string, LinkResult> read = request.read(rig.requests);
        ASSERT_TRUE(read) << request.name << ": " << LinkResultText(read.error());
        EXPECT_EQ(*read, request.value) << request.name;
        EXPECT_TRUE(rig.link.messages.messages.empty()) << request.name;
        for (const Fault& fault : faults) {
            // Each pair of request and fault gets its own rig, because a fault stays in the
            // device, the port or the session once it is set.
            RequestRig broken;
            fault.apply(broken.link);
            const Result<std::string, LinkResult> failed = request.read(broken.requests);
            ASSERT_FALSE(failed) << request.name << ", " << fault.name;
            EXPECT_EQ(failed.error(), fault.cause)
                << request.name << ", " << fault.name << ": " << LinkResultText(failed.error());
        }
    }
}

TEST(StandardRequests, TheDigitalPollReadsFortyInputs) {
    RequestRig rig;
    rig.link.device.inputs.fill(false);
    rig.link.device.inputs[0] = true;       // I1
    rig.link.device.inputs[15] = true;      // J8
    // Inputs 0 to 31 are the four units of eight and 32 to 39 the keys. Index 15 is the top bit of
    // the second byte, 0x80, and index 34 is bit 2 of the fifth, 0x04.
    rig.link.device.inputs[32 + 2] = true;  // the third key
    const Result<DeviceInputs, LinkResult> inputs = rig.requests.ReadDeviceInputs();
    ASSERT_TRUE(inputs);
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, FcReadDiscreteInputs, 0, 0, 0, 40}));
    EXPECT_EQ(*inputs, (DeviceInputs{{0x01, 0x80, 0, 0}, 0x04}));
}

TEST(StandardRequests, OutputsGoAsSixteenCoils) {
    RequestRig rig;
    // The two bytes must reach the frame in the order given and with their bits unchanged, behind
    // the count of 16 coils and the byte count of 2.
    ASSERT_TRUE(rig.requests.WriteDeviceOutputs({0xF1, 0x82}));
    EXPECT_EQ(rig.link.port.writes.back(),
              WithCrc({1, FcWriteMultipleCoils, 0, 0, 0, 16, 2, 0xF1, 0x82}));
}

TEST(StandardRequests, AnAnalogValueOutOfRangeShowsItsUnitsMessage) {
    struct Case {
        size_t channel;
        uint16_t value;
        std::string text;
    };
    // The channel decides which unit the message names: 0 is the base, 3 is A, 5 is B and 7 is C.
    // 0x8000 and 0xFFFF would be negative as signed 16-bit numbers, so an upper limit on such
    // numbers would not catch them.
    const Case cases[] = {
        {0, 0x8000, "Incorrect ADC values received from Base."},
        {3, 1024, "Incorrect ADC values received from Extension A."},
        {5, 1024, "Incorrect ADC values received from Extension B. "},
        {7, 0xFFFF, "Incorrect ADC values received from Extension C."},
    };
    for (const Case& c : cases) {
        RequestRig rig;
        rig.link.device.analog[c.channel] = c.value;
        const Result<AnalogValues, LinkResult> values = rig.requests.ReadAnalogRegisters();
        ASSERT_FALSE(values) << c.channel;
        // The frame itself arrived intact; it is the value in it that turns the read into a
        // LinkBadReply, and no values are handed out.
        EXPECT_EQ(values.error(), LinkResult::LinkBadReply);
        EXPECT_EQ(rig.Texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Warning);
    }
    RequestRig rig;
    // The highest value still accepted; 1024 above is the first one refused.
    rig.link.device.analog[6] = 1023;
    const Result<AnalogValues, LinkResult> values = rig.requests.ReadAnalogRegisters();
    ASSERT_TRUE(values);
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, FcReadInputRegisters, 0, 48, 0, 8}));
    EXPECT_EQ((*values)[6], 1023);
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
    // A DC device fails with model 0 and passes with 3; an AC device fails with 1 and passes with
    // 2. When adoption is asked for, the program takes model 1 for DC or 0 for AC instead of
    // showing the box. An unknown kind fails without a box and changes nothing, even with adoption
    // on.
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
        rig.program.model = c.model;
        rig.link.state.adopt_model = c.adopt;
        EXPECT_EQ(CheckDeviceModel(rig.model_check, rig.program), c.passes) << c.name;
        EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, FcReportSlaveId})) << c.name;
        EXPECT_EQ(rig.program.model, c.model_after) << c.name;
        // Adoption is used up by the check that carries it out: the name is shown once and the
        // flag cleared. With an unknown kind nothing was adopted, so the flag must still be set
        // afterwards.
        const bool adopted = c.adopt && c.kind != 0x32;
        EXPECT_EQ(rig.model_name.shown, adopted ? 1 : 0) << c.name;
        EXPECT_EQ(rig.link.state.adopt_model, c.adopt && !adopted) << c.name;
        EXPECT_EQ(rig.Texts(), c.texts) << c.name;
        if (!c.texts.empty()) {
            EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Information) << c.name;
        }
    }
}

TEST(StandardRequests, ShortRepliesAreOutOfRange) {
    RequestRig rig;
    // One byte fewer than the 48 of the patterned report, which is enough for the model check to
    // refuse it.
    rig.link.device.slave_id_count = 47;
    EXPECT_FALSE(CheckDeviceModel(rig.model_check, rig.program));
    // Five input bytes asked from a reply that carries one.
    const Result<Bytes, LinkResult> bytes = rig.requests.ReadDiscreteInputs(0, 8, 5);
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.error(), LinkResult::LinkBadReply);
    EXPECT_EQ(rig.Texts(),
              (std::vector<std::string>{"Subscript out of range", "Subscript out of range"}));
    EXPECT_EQ(rig.link.messages.messages[0].icon, MsgIcon::Warning);

    // A failed report shows no message, and neither does a report of no bytes; the model check
    // says that an invalid reply failed it.
    rig.link.messages.messages.clear();
    // The same failure is silent in ReportSlaveId and gives a box in CheckDeviceModel, so a caller
    // of the request alone has to report the cause itself.
    rig.link.device.exception_code = 1;
    EXPECT_FALSE(rig.requests.ReportSlaveId());
    EXPECT_TRUE(rig.link.messages.messages.empty());
    EXPECT_FALSE(CheckDeviceModel(rig.model_check, rig.program));
    EXPECT_EQ(rig.Texts(), std::vector<std::string>{kLinkFailureText});
    rig.link.messages.messages.clear();
    RequestRig empty;
    empty.link.device.slave_id_count = 0;
    const Result<SlaveIdReport, LinkResult> none = empty.requests.ReportSlaveId();
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), LinkResult::LinkBadReply);
    EXPECT_TRUE(rig.link.messages.messages.empty());
    EXPECT_TRUE(empty.link.messages.messages.empty());
}

TEST(StandardRequests, ClockAndDaylightSavingRegisters) {
    RequestRig rig;
    // The device's holding[0] answers for register 0x0100. The clock takes six registers, so
    // daylight saving starts at 0x0106, which is holding[6], and runs for 13.
    const Result<ClockRegisters, LinkResult> clock_read = rig.requests.ReadClockRegisters();
    ASSERT_TRUE(clock_read);
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 3, 0x01, 0x00, 0x00, 0x06}));
    EXPECT_TRUE(
        std::equal(clock_read->begin(), clock_read->end(), rig.link.device.holding.begin()));
    const Result<DstRegisters, LinkResult> dst_read = rig.requests.ReadDstRegisters();
    ASSERT_TRUE(dst_read);
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 3, 0x01, 0x06, 0x00, 0x0D}));
    EXPECT_TRUE(
        std::equal(dst_read->begin(), dst_read->end(), rig.link.device.holding.begin() + 6));

    // Day, month, year, hour, minute, second. Each value goes out high byte first: 2012 is 7 * 256
    // + 220, sent as 0x07, 0xDC. Six registers make the 12 bytes passed as the byte count.
    const int16_t clock[] = {24, 12, 2012, 23, 59, 1};
    ASSERT_TRUE(rig.requests.WriteClockRegisters(6, 12, clock));
    EXPECT_EQ(rig.link.port.writes.back(),
              WithCrc({1, 16, 0x01, 0x00, 0, 6, 12, 0, 24, 0, 12, 0x07, 0xDC, 0, 23, 0, 59, 0, 1}));
    EXPECT_EQ(rig.link.device.holding[2], 2012);
    std::array<int16_t, 13> dst{};
    dst.fill(3);
    ASSERT_TRUE(rig.requests.WriteDstRegisters(13, 26, dst));
    // The 9 bytes around the data are address, function, two for the start, two for the register
    // count, one for the byte count and two for the CRC.
    EXPECT_EQ(rig.link.port.writes.back().size(), 26u + 9u);
    EXPECT_EQ(rig.link.device.holding[6 + 12], 3);
    // Writes a single 0 to the first daylight saving register, which held 3 after the write above,
    // so the 0 read back comes from this call.
    ASSERT_TRUE(rig.requests.WriteDstDisabled(1, 2));
    EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, 16, 0x01, 0x06, 0, 1, 2, 0, 0}));
    EXPECT_EQ(rig.link.device.holding[6], 0);
    EXPECT_TRUE(rig.link.messages.messages.empty());

    // A failed read gives only its cause; more values than bytes are refused before sending.
    rig.link.device.exception_code = 2;
    const Result<ClockRegisters, LinkResult> failed = rig.requests.ReadClockRegisters();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), LinkResult::LinkExceptionReply);
    // The device still answers with an exception, so a false result alone would not show that
    // nothing was sent. The unchanged number of frames does: six values need 12 bytes and only 10
    // are announced.
    const size_t frames = rig.link.port.writes.size();
    EXPECT_FALSE(rig.requests.WriteClockRegisters(6, 10, clock));
    EXPECT_EQ(rig.link.port.writes.size(), frames);
    EXPECT_EQ(rig.Texts(), std::vector<std::string>{"Subscript out of range"});
}

TEST(StandardRequests, QueryDeviceCommErrorOpensAndClosesThePort) {
    for (uint8_t status : {0, 1, 200}) {
        RequestRig rig;
        // The rig has opened the port, so it is closed first; otherwise the test could not tell
        // that the request opens it by itself.
        rig.master.CloseCommPort();
        rig.link.device.comm_error_status = status;
        const Result<bool, LinkResult> error = rig.requests.QueryDeviceCommError();
        ASSERT_TRUE(error);
        // A reported error is a value, not a failure of the request: the result is good in all
        // three cases, and 200 counts as an error just as 1 does.
        EXPECT_EQ(*error, status != 0);
        EXPECT_EQ(rig.link.port.writes.back(), WithCrc({1, FcReadArea, 0, 13, 0, 0}));
        EXPECT_FALSE(rig.link.port.IsOpen());
    }
}

}  // namespace
}  // namespace plinkqv
