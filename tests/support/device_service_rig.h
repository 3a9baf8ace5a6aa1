/*
 * Runs the device services against a simulated device, so that tests can make whole exchanges and
 * then look at the frames, boxes and window calls. The link graph is built over the rig's own
 * device, port, clock and state while the rig is constructed. ClockServices and UtilityServices
 * then hand parts of that same graph to the logic under test, so all of it works on one link. The
 * two window recorders stand apart from the rig and keep what the logic last showed.
 */
#pragma once
// The device services over a FakeZelmo on the virtual clock: the link's graph (the master, the
// port check, the area requests, the session guards with a scripted password prompt, the standard
// requests), a PC clock set by the test, and recorders of the two windows' views.
#include <chrono>
#include <string>
#include <vector>

#include "checker/compiled_network.h"
#include "checker/error_list.h"
#include "checker/signal_image.h"
#include "device/device_clock.h"
#include "device/device_utilities.h"
#include "link/link_graph.h"
#include "link/modbus_codes.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_graph_doubles.h"
#include "tests/support/port_doubles.h"
#include "tests/support/session_guard_doubles.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {

// Stays at the epoch until a test sets it, so no result depends on the day of the run.
class SetPcClock : public PcClock {
public:
    std::chrono::system_clock::time_point Now() override { return now; }
    std::chrono::system_clock::time_point now{};
};

// "HH:mm:ss", the long time format of the tests unless one sets another.
inline std::string TwentyFourHourTime(int hour, int minute, int second) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
    return text;
}

struct DeviceServiceRig {
    DeviceServiceRig() {
        // The device does not start blank, so a test that depends on certain inputs or coils sets
        // them itself.
        link.device.FillPattern();
        kept_dst.fill("0");
    }

    MemoryLinkParts link;
    TextService texts;
    ScriptedPortSettings port_settings;
    RecordingScreenPointer pointer;
    std::string short_date_format = "dd/MM/yyyy";
    std::function<std::string(int, int, int)> long_time_text = TwentyFourHourTime;
    // The functions read the members through this when they are called, so a test may change a
    // format after the graph is built. For the same reason the rig must stay where it was
    // constructed.
    LocaleFormats Locale() {
        return {.short_date_format = [this] { return short_date_format; },
                .long_time_text = [this](int h, int m, int s) { return long_time_text(h, m, s); }};
    }
    ScratchFolder scratch;
    LadderProgram program;
    CompiledNetwork network;
    ErrorList errors{texts};
    RecordingSessionView session_view;
    ScriptedPasswordPrompt prompt;
    // RigGraphParts gets the rig while it is still half built, so whatever it reads has to be
    // declared above this line, and the references below need the finished graph.
    LinkGraph graph = BuildLinkGraph(RigGraphParts(
        link, *this, {.view = session_view, .dump_folder = scratch.path(), .locale = Locale()}));
    ModbusMaster& master = *graph.master;
    PortReadiness& port_check = *graph.port_check;
    AreaRequests& areas = *graph.areas;
    SessionGuards& guards = *graph.guards;
    ModbusIdProbe& probe = *graph.probe;
    StandardRequests& requests = *graph.requests;
    SetPcClock pc_clock;
    KeptDstSettings kept_dst;

    DeviceClockServices ClockServices() {
        return {.master = master,
                .probe = probe,
                .port_check = port_check,
                .requests = requests,
                .areas = areas,
                .guards = guards,
                .session = link.session,
                .state = link.state,
                .link_clock = link.clock,
                .messages = link.messages,
                .texts = texts,
                .pc_clock = pc_clock,
                .locale = Locale(),
                .kept_dst = kept_dst};
    }
    DeviceUtilitiesServices UtilityServices() {
        return {.probe = probe,
                .port_check = port_check,
                .areas = areas,
                .guards = guards,
                .link_clock = link.clock,
                .messages = link.messages,
                .texts = texts};
    }

    // The texts of the boxes shown, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts_shown;
        for (const auto& m : link.messages.messages) texts_shown.push_back(m.text);
        return texts_shown;
    }
    std::string Text(int id) const { return texts.Text(id); }

    // The frames written with this function code (and, for the area functions, this area).
    std::vector<std::vector<uint8_t>> Frames(uint8_t function, int area = -1) const {
        // Byte 1 is the function and byte 3 the area. Frames under four bytes are passed over,
        // which keeps the index of byte 3 in range; an area of -1 accepts any.
        std::vector<std::vector<uint8_t>> frames;
        for (const auto& frame : link.port.writes)
            if (frame.size() >= 4 && frame[1] == function && (area < 0 || frame[3] == area))
                frames.push_back(frame);
        return frames;
    }
    // When the first frame of this function (and area) went out, after `from`.
    std::vector<LinkClock::TimePoint> FrameTimes(uint8_t function, int area = -1) const {
        // Gives one time for each matching frame, in the order written, and an empty list when
        // none match. writes and write_times share an index, so the port has to record both for
        // each frame.
        std::vector<LinkClock::TimePoint> times;
        const auto& writes = link.port.writes;
        for (size_t i = 0; i < writes.size(); ++i)
            if (writes[i].size() >= 4 && writes[i][1] == function &&
                (area < 0 || writes[i][3] == area))
                times.push_back(link.port.write_times[i]);
        return times;
    }
    // The probe's pings fail until the communication error dialog is answered with `choice`.
    void FailProbeOnceThen(void (*choice)(ModbusIdProbeState&)) {
        // The device stays silent until the dialog opens. The handler applies the answer, closes
        // the dialog's state and lets the device reply again, so a retry finds it answering.
        link.device.silent = true;
        link.windows.on_error_dialog = [this, choice] {
            choice(link.state.probe);
            CommErrorClosed(link.state.probe);
            link.device.silent = false;
            // Kept last, because clearing the handler can destroy the lambda that is running, with
            // its captures. It also limits the handler to one dialog.
            link.windows.on_error_dialog = nullptr;
        };
    }
};

// The clock window's view as the logic drives it.
class RecordingClockWindow : public ClockWindowView {
public:
    void ShowClockValue(const ClockValue& value) override {
        shown_clock = value;
        clock_empty = false;
        ++clock_shows;
    }
    // shown_clock keeps its former value here, so check clock_empty before reading it.
    void ShowNoClockValue() override { clock_empty = true; }
    void ShowDstFields(const DstFields& fields) override {
        shown_dst = fields;
        ++dst_shows;
    }
    void ClockControls_EnableDisable(bool enable) override { controls_enabled = enable; }
    void ClockPickers_EnableDisable(bool enable) override { pickers_enabled = enable; }
    void DstControl_EnableDisable(bool enable) override { dst_controls_enabled = enable; }
    void FocusTimePicker(int picker) override { focused.push_back(picker); }

    ClockValue shown_clock;
    DstFields shown_dst;
    bool clock_empty = false;
    int clock_shows = 0;
    int dst_shows = 0;
    // These start as enabled, so only a false proves that the logic made a call.
    bool controls_enabled = true;
    bool pickers_enabled = true;
    bool dst_controls_enabled = true;
    std::vector<int> focused;
};

class RecordingUtilitiesWindow : public UtilitiesWindowView {
public:
    void ShowControls(const UtilityControls& shown) override { controls = shown; }
    void SelectBacklight(BacklightMode mode) override { backlight = mode; }
    void EmptyPasswordBox(PasswordBox box) override { emptied.push_back(box); }
    void FocusPasswordBox(PasswordBox box, bool select_all) override {
        focus = box;
        focus_selects_all = select_all;
    }

    UtilityControls controls;
    // Empty until the first call, which tells no selection from any mode; focus works the same
    // way.
    std::optional<BacklightMode> backlight;
    std::vector<PasswordBox> emptied;
    std::optional<PasswordBox> focus;
    bool focus_selects_all = false;
};

}  // namespace plinkqv::test
