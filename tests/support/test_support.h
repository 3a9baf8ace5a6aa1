#pragma once
#include <string>

namespace plinkqv::test {

// A file of tests/fixtures.
std::string FixturePath(const std::string& name);
std::string ReadFixture(const std::string& name);

// A fresh empty folder, removed when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace plinkqv::test
