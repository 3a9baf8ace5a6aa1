/*
 * Locates fixtures, moves whole files in and out of strings as raw bytes, and gives a test a
 * temporary folder that is deleted with its object.
 */
#include "tests/support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace plinkqv::test {

std::string FixturePath(const std::string& name) {
    // The default path is relative, so without the variable the tests must run from the folder
    // that holds tests/.
    const char* folder = std::getenv("PLINKQV_FIXTURES");
    return std::string(folder ? folder : "tests/fixtures") + "/" + name;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFixture(const std::string& name) { return ReadBytes(FixturePath(name)); }

ScratchFolder::ScratchFolder() {
    // mkdtemp writes the folder's real name over the six X's, so it needs this writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkqv-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // A test may have taken its own rights to the folder away; without them remove_all could not
    // empty it.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace plinkqv::test
