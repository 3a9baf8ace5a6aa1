#pragma once
// What a block dialog's logic works on in a benchmark, all owned here: a document, the session
// (a simulation running), the dialog state, a recording message service, the English texts, the
// simulation state with its network and "," as the user's decimal separator.
#include <string>

#include "blocks/block_frame.h"
#include "platform/recording_message_service.h"

namespace plinkqv::bench {

struct DialogBenchServices {
    LadderProgram program;
    SessionFlags session;
    BlockDialogState dialogs;
    RecordingMessageService messages;
    TextService texts;
    SimulationState simulation;
    CompiledNetwork network;
    BlockDialogServices services{program,  session, dialogs,
                                 messages, texts,   simulation,
                                 network,  [] {},   [] { return std::string(","); }};

    DialogBenchServices() { session.gblnSimulationRunning = true; }
};

}  // namespace plinkqv::bench
