#pragma once
// The rung compiler: turns the 250 ladder lines into the compiled network, checking the wiring on
// the way and reporting the first structural fault in a numbered message box.
#include <string>

#include "document/ladder_program.h"
#include "checker/compiled_network.h"
#include "localization/text_service.h"
#include "platform/message_service.h"

namespace plinkqv {

struct CompileOptions {
    std::string dump_folder;  // where x.txt goes; "" = the program folder
    bool write_dump = true;   // false skips the dump (benchmarks measure the compile alone)
};

// Runs every step in order: wire ends, rung split, OR1, AND1, OR2, AND2, OR3, coil tables, dump.
// True when all succeed. The first failing step shows its box (and writes the dump) and ends the
// compile; the tables of the steps that did not run keep their previous contents. A table index
// that would run past its table shows a critical box instead, with no dump.
bool CompileProgram(const LadderProgram& program, CompiledNetwork& network,
                    MessageService& messages, const TextService& texts,
                    const CompileOptions& options = {});

// The rung split alone, without any box: fills gintRungCount, gintRungFirstLine and
// gintRungLastLine and returns the rung count. Non-empty lines join a rung through Down wires; a
// line that opens with an Up wire belongs to no rung; a rung still open after line 250 is dropped.
int SplitRungs(const LadderProgram& program, CompiledNetwork& network);

// The main window's check for a program to simulate: splits the rungs; with none it writes the
// dump and gives false.
bool FindNumBlocksUsed(const LadderProgram& program, CompiledNetwork& network,
                       const std::string& dump_folder = "");

// "Error Number: " + number, CR LF, the texts and, when given (above 0), the line number.
std::string CompileErrorText(int number, const std::string& texts, int line);

}  // namespace plinkqv
