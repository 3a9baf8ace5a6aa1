/*
 * Checks the reading and replacing of whole files and the error that each kind of failure gives. A
 * write first fills a temporary file beside the target, so a failure leaves the old content alone.
 * A failure carries its errno, and the words shown for it depend also on whether the file was read
 * or written. Most tests provoke real failures in a scratch folder; the last one passes errno
 * values in directly.
 */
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
    // A temporary file left by either write would raise the count above 1. The cast to void uses
    // the loop variable, which would otherwise draw a warning.
    for (auto& entry : std::filesystem::directory_iterator(folder.path())) (void)entry, ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(TextFiles, FailedWriteKeepsTheExistingFile) {
    ScratchFolder folder;
    // The longest name a folder takes: the temporary file beside it cannot be made.
    std::string path = folder.File(std::string(255, 'a'));
    // The name itself just fits, so the file can be made; it is the longer temporary name that
    // fails with ENAMETOOLONG.
    test::WriteBytes(path, "kept");
    Result<void, FileError> result = WriteFileReplacing(path, "lost");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(FileErrorText(result.error()), "Bad file name or number");
    EXPECT_EQ(result.error().error_number, ENAMETOOLONG);
    EXPECT_EQ(ReadBytes(path), "kept");
}

// What a read or a write gave: its errno and the words shown for it; a success has neither.
struct Outcome {
    bool ok;
    int error_number;
    std::string text;
};
// Reads give Result<std::string, FileError> and writes Result<void, FileError>; bringing both to
// one plain struct lets them share a table.
template <typename T>
Outcome OutcomeOf(const Result<T, FileError>& result) {
    if (result) return {true, 0, ""};
    return {false, result.error().error_number, FileErrorText(result.error())};
}

// Each failure keeps its errno beside the words shown for it; a success has neither.
TEST(TextFiles, FailuresKeepTheirErrnoAndDescription) {
    ScratchFolder folder;
    // The file operations run while the table is being filled, from top to bottom, and the loop
    // below just compares. An errno of 0 in the table marks the case that must succeed.
    struct Case {
        const char* what;
        Outcome outcome;
        int error_number;
        const char* text;
    } cases[] = {
        {"read of a missing file", OutcomeOf(ReadWholeFile(folder.File("none.q64"))), ENOENT,
         "File not found"},
        {"read of a folder", OutcomeOf(ReadWholeFile(folder.path())), EISDIR,
         "Path/File access error"},
        {"write into a missing folder",
         OutcomeOf(WriteFileReplacing(folder.File("no/such/folder.q64"), "x")), ENOENT,
         "Path not found"},
        {"write over a folder", OutcomeOf(WriteFileReplacing(folder.path(), "x")), EISDIR,
         "Path/File access error"},
        {"write of a file", OutcomeOf(WriteFileReplacing(folder.File("written.q64"), "x")), 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.outcome.ok, c.error_number == 0) << c.what;
        EXPECT_EQ(c.outcome.error_number, c.error_number) << c.what;
        EXPECT_EQ(c.outcome.text, c.text) << c.what;
    }
    // The refused write must not have put a file in the folder's place.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

TEST(TextFiles, AReadGivesTheWholeFile) {
    ScratchFolder folder;
    // 70000 bytes need more than one 64 KiB piece. The tail is built with its length of 4, since
    // the literal would otherwise end at its zero byte; line ends and 0xFF show up a conversion of
    // text.
    const std::string bytes = std::string(70000, 'x') + std::string("\0\r\n\xFF", 4);
    test::WriteBytes(folder.File("big.q64"), bytes);
    Result<std::string, FileError> read = ReadWholeFile(folder.File("big.q64"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes);
    // A read of the start stops at its limit, across the reader's 64 KiB pieces.
    for (size_t limit : {size_t(0), size_t(65537), bytes.size() - 1, bytes.size() + 1}) {
        // The limit 65537 reaches one byte into the second piece. A limit beyond the 70004 bytes
        // is no error and gives the whole file.
        Result<std::string, FileError> start = ReadFileStart(folder.File("big.q64"), limit);
        ASSERT_TRUE(start) << limit;
        EXPECT_EQ(*start, bytes.substr(0, limit)) << limit;
    }
}

// Every errno the program tells apart has its cause, read or written, and every cause its words.
TEST(TextFiles, EachErrnoHasItsCauseAndEachCauseItsWords) {
    // ENOENT and ENOTDIR depend on the direction: a read misses the file, a write misses the
    // folder it should go to.
    struct Case {
        int error_number;
        bool writing;
        const char* text;
    } cases[] = {
        {ENOENT, false, "File not found"},
        {ENOTDIR, false, "File not found"},
        {ENOENT, true, "Path not found"},
        {ENOTDIR, true, "Path not found"},
        {EACCES, false, "Permission denied"},
        {EPERM, true, "Permission denied"},
        {EROFS, true, "Permission denied"},
        {ENOSPC, true, "Disk full"},
        {EDQUOT, true, "Disk full"},
        {EISDIR, false, "Path/File access error"},
        {ENAMETOOLONG, true, "Bad file name or number"},
        {EMFILE, false, "Too many files"},
        {ENFILE, true, "Too many files"},
        {EIO, false, "Device I/O error"},
        {EBUSY, true, "Device I/O error"},
    };
    for (const Case& c : cases) {
        // Several errnos share one text, as ENOSPC and EDQUOT both say "Disk full", so the number
        // is kept in the error to tell them apart.
        const FileError error = FileErrorOf(c.error_number, c.writing);
        EXPECT_EQ(error.error_number, c.error_number) << c.error_number;
        EXPECT_EQ(FileErrorText(error), c.text) << c.error_number << " writing " << c.writing;
    }
}

}  // namespace
}  // namespace plinkqv
