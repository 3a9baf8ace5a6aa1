#include "platform/text_files.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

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
    EXPECT_EQ(ReadBytes(path), "kept");
}

TEST(TextFiles, FailuresAreDescribed) {
    ScratchFolder folder;
    std::string bytes = "untouched";
    FileResult missing = ReadWholeFile(folder.File("none.q64"), bytes);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "File not found");
    EXPECT_EQ(bytes, "untouched");

    FileResult no_folder = WriteFileReplacing(folder.File("no/such/folder.q64"), "x");
    EXPECT_EQ(no_folder.error, "Path not found");

    FileResult a_folder = WriteFileReplacing(folder.path(), "x");
    EXPECT_FALSE(a_folder.ok);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
}  // namespace plinkqv
