// The program's environment variables, which every test binary's main clears.
#include "tests/support/program_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace plinkqv {
namespace {

// Every "PLINKQV_..." literal in the program's own sources (tests and benchmarks aside): the names
// of the variables it reads.
std::set<std::string> VariablesNamedInTheProgram() {
    namespace fs = std::filesystem;
    // The quotes belong to the pattern, so a name counts when it is a complete string literal; a
    // bare mention in a comment does not. The group in brackets keeps the name without its quotes.
    const std::regex literal("\"(PLINKQV_[A-Z0-9_]+)\"");
    std::set<std::string> names;
    // Files lying directly in the source root are passed over, as the search enters folders only.
    for (const auto& folder : fs::directory_iterator(PLINKQV_SOURCE_DIR)) {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || name == "tests" || name == "bench" ||
            name.starts_with("build") || name.starts_with("."))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h" && ext != ".c") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            // The iterator refers to both the text and the pattern while it runs, so both are
            // named variables that outlive the loop. A default-constructed iterator marks the end.
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end;
                 ++it)
                names.insert((*it)[1]);
        }
    }
    return names;
}

TEST(ProgramEnvironment, TheClearedListNamesEveryVariableTheProgramReads) {
    const std::set<std::string> listed(test::kProgramEnvironment.begin(),
                                       test::kProgramEnvironment.end());
    // Comparing whole sets fails both ways: for a variable that is read but not listed, and for a
    // listed one that no source names any more.
    EXPECT_EQ(VariablesNamedInTheProgram(), listed);
}

TEST(ProgramEnvironment, NoneIsSetWhenATestStarts) {
    // getenv gives null for an unset variable alone, so one that is set to an empty text fails
    // here too.
    for (const char* name : test::kProgramEnvironment)
        EXPECT_EQ(std::getenv(name), nullptr) << name;
}

}  // namespace
}  // namespace plinkqv
