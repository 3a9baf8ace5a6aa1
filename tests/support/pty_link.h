#pragma once
// The master over a real serial line, for the pseudo-terminal tests and the link benchmarks:
// QSerialPort on end B of a socat pair, which the link knows as COM 7, and fake_zelmo (or another
// peer) on end A. Needs a QCoreApplication for as long as it lives.
#include <memory>
#include <string>
#include <vector>

#include "document/session_flags.h"
#include "link/link_state.h"
#include "link/link_timing.h"
#include "link/modbus_master.h"
#include "platform/qt_link_clock.h"
#include "platform/qt_serial_transport.h"
#include "platform/recording_message_service.h"
#include "tests/support/link_doubles.h"
#include "tests/support/pty_pair.h"

namespace plinkqv::test {

inline constexpr int kPtyLinkCommPort = 7;

// The link's parts on QSerialPort, set to COM 7: one set per transfer or per test rig.
// The link's pauses shortened for the tests over pseudo-terminals.
inline LinkTiming QuickLinkTiming() {
    using namespace std::chrono_literals;
    LinkTiming timing;
    timing.PortSettleMs = 5ms;
    timing.PortTestTimeoutMs = 20ms;
    timing.ResponseTimeoutMs = 300ms;
    timing.RetryPauseMs = 5ms;
    return timing;
}

struct SerialLinkParts {
    SerialLinkParts() { settings.comm_port = kPtyLinkCommPort; }
    LinkServices Services(LinkTiming timing = {}) {
        return LinkServices{.port = port,
                            .clock = clock,
                            .settings = settings,
                            .session = session,
                            .state = state,
                            .messages = messages,
                            .windows = windows,
                            .timing = timing};
    }

    QtSerialTransport port;
    QtLinkClock clock;
    FakeLinkSettings settings;  // COM 7, the line settings "9600,N,8,1"
    SessionFlags session;
    LinkState state;
    RecordingMessageService messages;
    RecordingLinkWindows windows;
};

class PtyLink : public SerialLinkParts {
public:
    // The socat pair in `folder`; PLINKQV_SERIAL_PORTS points COM 7 at end B while this lives.
    explicit PtyLink(const std::string& folder);
    ~PtyLink();
    PtyLink(const PtyLink&) = delete;
    PtyLink& operator=(const PtyLink&) = delete;

    bool Ready() const { return pty.Ready(); }
    // fake_zelmo on end A with `options` added (for example --pace 9600, --log, --program,
    // --settings), in place of the one before; true once it has the line open.
    bool StartDevice(const std::vector<std::string>& options = {});
    // A master over the port with `timing`, in place of the one before.
    ModbusMaster& Master(LinkTiming timing = {});

    const std::string folder;
    PtyPair pty;
    std::unique_ptr<ChildProcess> device;  // fake_zelmo, once started

private:
    std::unique_ptr<ModbusMaster> master_;
};

}  // namespace plinkqv::test
