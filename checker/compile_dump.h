#pragma once
// The compile dump: the tables of the last compile as plain text in "x.txt" of a given folder (the
// program folder), for inspection. Nothing reads the file back.
#include <optional>
#include <string>

#include "checker/compiled_network.h"

namespace plinkqv {

inline constexpr const char* kCompileDumpFile = "x.txt";
inline constexpr int kDumpGroupLines = 64;  // OR groups listed per level at most

// The text of the dump, lines ending in CR LF; nullopt when a count or size points past its table.
std::optional<std::string> CompileDumpText(const CompiledNetwork& network);

// Rewrites x.txt in `folder` (the program folder, as the callers pass it). Failures are silent:
// the dump never changes the outcome of a compile.
void DumpCompileTables(const CompiledNetwork& network, const std::string& folder);

}  // namespace plinkqv
