#include "platform/text_files.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

using test::ReadBytes;
using test::ScratchFolder;

TEST(TextFiles, WriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    ScratchFolder folder;
    std::string path = folder.File("a.q64");
    ASSERT_TRUE(WriteFileReplacing(path, "first"));
    ASSERT_TRUE(WriteFileReplacing(path, "second"));
    EXPECT_EQ(ReadBytes(path), "second");
    int entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.path())) (void)entry, ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(TextFiles, FailedWriteKeepsTheExistingFile) {
    ScratchFolder folder;
    // The longest name a folder takes: the temporary file beside it cannot be made.
    std::string path = folder.File(std::string(255, 'a'));
    test::WriteBytes(path, "kept");
    FileResult result = WriteFileReplacing(path, "lost");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Bad file name or number");
    EXPECT_EQ(result.error_number, ENAMETOOLONG);
    EXPECT_EQ(ReadBytes(path), "kept");
}

// Each failure keeps its errno beside the words shown for it; a success has neither.
TEST(TextFiles, FailuresKeepTheirErrnoAndDescription) {
    ScratchFolder folder;
    std::string bytes = "untouched";
    struct Case {
        const char* what;
        FileResult result;
        int error_number;
        const char* text;
    } cases[] = {
        {"read of a missing file", ReadWholeFile(folder.File("none.q64"), bytes), ENOENT,
         "File not found"},
        {"read of a folder", ReadWholeFile(folder.path(), bytes), EISDIR, "Path/File access error"},
        {"write into a missing folder", WriteFileReplacing(folder.File("no/such/folder.q64"), "x"),
         ENOENT, "Path not found"},
        {"write over a folder", WriteFileReplacing(folder.path(), "x"), EISDIR,
         "Path/File access error"},
        {"write of a file", WriteFileReplacing(folder.File("written.q64"), "x"), 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.ok, c.error_number == 0) << c.what;
        EXPECT_EQ(c.result.error_number, c.error_number) << c.what;
        EXPECT_EQ(c.result.error, c.text) << c.what;
    }
    EXPECT_EQ(bytes, "untouched");
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
}  // namespace plinkqv
