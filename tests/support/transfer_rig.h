#pragma once
// The program transfer around a link a test owns (in memory or over a serial line): the link's
// graph (the master, the port check, the address probe, the area requests and the guards) with
// recorders for what they show, the document, and the Transfer dialog's recorded view. The program
// folder (where the untitled program's memory image file goes) is a scratch folder.
#include <stdlib.h>

#include <string>
#include <vector>

#include "checker/compiled_network.h"
#include "checker/error_list.h"
#include "document/program_text_file.h"
#include "link/link_graph.h"
#include "link/program_transfer.h"
#include "platform/recording_message_service.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_graph_doubles.h"
#include "tests/support/port_doubles.h"
#include "tests/support/session_guard_doubles.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {

class RecordingTransferView : public TransferView {
public:
    void EnableTransferButtons(bool enabled) override { buttons.push_back(enabled); }
    void SetStatusLine(const std::string& text) override { status.push_back(text); }
    void ShowProgressBar(bool shown) override { bar_shown = shown; }
    void ShowTransferProgress(int min, int max, int value) override {
        progress.push_back({min, max, value});
    }
    void SetProgressValue(int value) override { bar_value = value; }
    void SetDialogHourglass(bool hourglass) override { dialog_hourglass = hourglass; }

    std::vector<bool> buttons;  // EnableTransferButtons, in order
    std::vector<std::string> status;
    bool bar_shown = false;
    int bar_value = -1;
    std::vector<TransferProgress> progress;  // the bar as the area transfers moved it
    bool dialog_hourglass = false;
};

// The link's parts the transfer runs on.
struct TransferLink {
    SerialTransport& port;
    LinkClock& clock;
    FakeLinkSettings& settings;
    SessionFlags& session;
    LinkState& state;
    RecordingMessageService& messages;
    LinkWindows& windows;
    LinkTiming timing{};
};

// The rich program of the codec's golden image: model 2, extension modules A and C.
inline LadderProgram ImageFixtureProgram() {
    LadderProgram program;
    ResetToNewProgram(program);
    ParseProgramFileText(ReadFixture("device_image_program.q64"), program, false);
    return program;
}

struct TransferRig {
    explicit TransferRig(TransferLink parts, TransferTiming timing = {})
        : link(parts),
          program_folder(scratch),
          program(ImageFixtureProgram()),
          graph(BuildLinkGraph(RigGraphParts(
              link, *this, {.view = view, .dump_folder = scratch.path(), .timing = link.timing}))),
          master(*graph.master),
          port_check(*graph.port_check),
          probe(*graph.probe),
          areas(*graph.areas),
          guards(*graph.guards),
          requests(*graph.requests),
          services{.master = master,
                   .probe = probe,
                   .areas = areas,
                   .guards = guards,
                   .port_check = port_check,
                   .settings = link.settings,
                   .state = link.state,
                   .session = link.session,
                   .clock = link.clock,
                   .messages = link.messages,
                   .texts = texts,
                   .pointer = pointer,
                   .program = program,
                   .session_view = view,
                   .timing = timing},
          transfer(services, transfer_view) {}

    std::vector<std::string> Texts() const {
        std::vector<std::string> shown;
        for (const RecordedMessage& m : link.messages.messages) shown.push_back(m.text);
        return shown;
    }

    // The untitled program's memory image file lands in the scratch folder.
    struct ProgramFolder {
        explicit ProgramFolder(const ScratchFolder& folder) {
            ::setenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str(), 1);
        }
        ~ProgramFolder() { ::unsetenv("PLINKQV_PROGRAM_FOLDER"); }
    };

    TransferLink link;
    ScratchFolder scratch;
    ProgramFolder program_folder;
    TextService texts;
    ScriptedPortSettings port_settings;
    RecordingScreenPointer pointer;
    LadderProgram program;
    CompiledNetwork network;
    ErrorList errors{texts};
    RecordingSessionView view;
    ScriptedPasswordPrompt prompt;
    LinkGraph graph;
    ModbusMaster& master;
    PortReadiness& port_check;
    ModbusIdProbe& probe;
    AreaRequests& areas;
    SessionGuards& guards;
    StandardRequests& requests;
    ProgramTransferServices services;
    RecordingTransferView transfer_view;
    ProgramTransfer transfer;
};

// A transfer over a FakeZelmo in memory, on the virtual clock.
struct MemoryTransferRig {
    MemoryTransferRig() { link.device.FillPattern(); }
    MemoryLinkParts link;
    TransferRig rig{{.port = link.port,
                     .clock = link.clock,
                     .settings = link.settings,
                     .session = link.session,
                     .state = link.state,
                     .messages = link.messages,
                     .windows = link.windows}};
};

}  // namespace plinkqv::test
