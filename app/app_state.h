#pragma once
// The values fixed at start-up, alive for the whole run, beside the session flags.
#include <array>
#include <chrono>
#include <string>

#include "document/session_flags.h"

namespace plinkqv {

struct StartupValues {
    std::chrono::system_clock::time_point program_start{};
    std::string decimal_separator = ".";
    std::string file_to_open;   // the command-line (or dropped) program file, "" for none
    int status_bar_offset = 0;  // twips: status bar height + 100
    std::array<std::string, 15> dst_settings;  // the clock dialog's daylight-saving fields
};

}  // namespace plinkqv
