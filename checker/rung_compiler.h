#pragma once
// The rung compiler: turns the 250 ladder lines into the compiled network, checking the wiring on
// the way and stopping at the first structural fault.
#include <array>
#include <string>
#include <utility>

#include "checker/compiled_network.h"
#include "document/ladder_program.h"
#include "localization/text_service.h"
#include "platform/message_service.h"
#include "platform/result.h"

namespace plinkqv {

enum class CompileFaultKind {
    Numbered,             // a structural fault of the program, shown with its number
    SubscriptOutOfRange,  // a table index that would run past its table: a run-time error
};

// Why a compile stopped. A numbered fault names its number, the line it was found on and the
// string table texts that make its message, in order.
struct CompileFault {
    CompileFaultKind kind = CompileFaultKind::Numbered;
    int number = 0;                 // 99, 50, 51, 52, 54, 55, 1 or 10; 0 when out of range
    int line = 0;                   // 1-based; 0 when the message names no line
    std::array<int, 2> text_ids{};  // 0 = no text

    bool operator==(const CompileFault&) const = default;
};

// The message of a fault: "Error Number: " + number, CR LF, its texts in the language of `texts`
// and, when given, the line; "Subscript out of range" for a table index past its table.
std::string CompileFaultText(const CompileFault& fault, const TextService& texts);

// Runs every step in order: wire ends, rung split, OR1, AND1, OR2, AND2, OR3, coil tables. The
// first failing step ends the compile with its fault; the tables of the steps that did not run
// keep their previous contents. Shows nothing and writes nothing.
Result<void, CompileFault> CompileNetwork(const LadderProgram& program, CompiledNetwork& network);

// The dump folder has no default: every caller names it (the program folder, a test's scratch).
struct CompileOptions {
    CompileOptions(std::string folder, bool dump = true)
        : dump_folder(std::move(folder)), write_dump(dump) {}

    std::string dump_folder;  // where x.txt goes
    bool write_dump;          // false skips the dump (benchmarks measure the compile alone)
};

// CompileNetwork with its box and the dump. True when the compile succeeds. A numbered fault shows
// its message with a warning icon; the dump follows, on success too. A table index past its table
// shows a critical box instead, with no dump.
bool CompileProgram(const LadderProgram& program, CompiledNetwork& network,
                    MessageService& messages, const TextService& texts,
                    const CompileOptions& options);

// The rung split alone, without any box: fills rung_count, rung_first_line and
// rung_last_line and returns the rung count. Non-empty lines join a rung through Down wires; a
// line that opens with an Up wire belongs to no rung; a rung still open after line 250 is dropped.
int SplitRungs(const LadderProgram& program, CompiledNetwork& network);

// The main window's check for a program to simulate: splits the rungs; with none it writes the
// dump into `dump_folder` and gives false.
bool FindNumBlocksUsed(const LadderProgram& program, CompiledNetwork& network,
                       const std::string& dump_folder);

}  // namespace plinkqv
