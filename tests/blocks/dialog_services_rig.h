#pragma once
// What a block dialog works on, all owned by the test: a document, the session flags, the dialog
// state, a recording message service, the English texts, a simulation state with its network and
// the user's decimal separator.
#include <functional>
#include <string>

#include "blocks/block_frame.h"
#include "platform/recording_message_service.h"

namespace plinkqv::test {

struct DialogServicesRig {
    LadderProgram program;
    SessionFlags session;
    BlockDialogState dialogs;
    RecordingMessageService messages;
    TextService texts;
    SimulationState simulation;
    CompiledNetwork network;
    int checks = 0;                       // program checks run
    std::function<void()> on_check;       // what a check does to the document
    std::string decimal_separator = ".";  // the user's, read at every call
    BlockDialogServices services{.program = program,
                                 .session = session,
                                 .dialogs = dialogs,
                                 .messages = messages,
                                 .texts = texts,
                                 .simulation = simulation,
                                 .network = network,
                                 .check_program =
                                     [this] {
                                         ++checks;
                                         if (on_check) on_check();
                                     },
                                 .decimal_separator = [this] { return decimal_separator; }};

    uint8_t* Line(int line) {
        return &program.ladder_cells[static_cast<size_t>(line * kRungBytes)];
    }
    // Element n (1-based) in the current number form.
    static uint8_t Number(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }
    void SetContact(int line, int column, uint8_t code, int n) {
        Line(line)[ContactCodeSlot(column)] = code;
        Line(line)[ContactNumberSlot(column)] = Number(n);
    }
    void SetCoil(int line, uint8_t function, uint8_t letter, int n) {
        Line(line)[kSlotCoilFunction] = function;
        Line(line)[kSlotCoilLetter] = letter;
        Line(line)[kSlotCoilNumber] = Number(n);
    }
    std::string LastMessage() const {
        return messages.messages.empty() ? "" : messages.messages.back().text;
    }
};

}  // namespace plinkqv::test
