#pragma once
// Stand-ins for what the link reports to and reads from the rest of the program, and one
// complete link over a FakeZelmo on the virtual clock.
#include <functional>
#include <vector>

#include "document/session_flags.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "link/link_windows.h"
#include "link/modbus_master.h"
#include "link/transfer_progress.h"
#include "platform/recording_message_service.h"
#include "tests/support/memory_transport.h"
#include "tests/support/virtual_link_clock.h"
#include "tools/fake_zelmo/fake_zelmo.h"

namespace plinkqv::test {

// The settings in memory; counts the rewrites of Config.ini.
class FakeLinkSettings : public LinkSettings {
public:
    uint8_t ModbusId() const override { return modbus_id; }
    void SetModbusId(uint8_t id) override { modbus_id = id; }
    int16_t CommPort() const override { return comm_port; }
    void SetCommPort(int16_t port) override { comm_port = port; }
    CommLineChoice LineChoice() const override { return line; }
    void SetLineChoice(const CommLineChoice& choice) override { line = choice; }
    bool BigEndian() const override { return big_endian; }
    bool WriteConfigIni() override {
        ++config_writes;
        if (on_write) on_write();
        return write_succeeds;
    }

    uint8_t modbus_id = 1;
    int16_t comm_port = 1;
    CommLineChoice line;
    bool big_endian = false;
    int config_writes = 0;
    bool write_succeeds = true;
    std::function<void()> on_write;  // what the rewrite also does (applying the line settings)
};

// Records the communication error dialog.
class RecordingLinkWindows : public LinkWindows {
public:
    void ShowCommunicationErrorMsg() override {
        ++error_dialogs;
        if (on_error_dialog) on_error_dialog();
    }
    void CloseCommunicationErrorMsg() override { ++error_dialog_closes; }

    int error_dialogs = 0;
    int error_dialog_closes = 0;
    std::function<void()> on_error_dialog;  // the user's choice while the dialog is open
};

// Records the progress of an area transfer as a bar would show it.
class RecordingProgress : public ProgressSink {
public:
    void SetProgressRange(int16_t min, int16_t max) override {
        bar.SetRange(min, max);
        shown.push_back(bar);
    }
    void StepProgress(int16_t step) override {
        bar.Step(step);
        shown.push_back(bar);
    }
    TransferProgress bar;
    std::vector<TransferProgress> shown;  // after every call, in order
};

// The parts of a link to a FakeZelmo, everything owned here; tests reach in and set what they
// need. A rig builds the link's graph on them; MemoryLink adds a master alone.
struct MemoryLinkParts {
    FakeZelmo device;
    VirtualLinkClock clock;
    MemoryTransport port{device, clock};
    FakeLinkSettings settings;
    SessionFlags session;
    LinkState state;
    RecordingMessageService messages;
    RecordingLinkWindows windows;
    // The link's services over these parts (the master's, a probe's).
    LinkServices Services() {
        return {.port = port,
                .clock = clock,
                .settings = settings,
                .session = session,
                .state = state,
                .messages = messages,
                .windows = windows};
    }
};

// A master alone on a FakeZelmo, for the tests of the master itself.
struct MemoryLink : MemoryLinkParts {
    ModbusMaster master{Services()};
};

}  // namespace plinkqv::test
