/*
 * Checks the LAD file that holds a device image behind a 16-byte header: how its path is derived
 * from the program's, and how it is written, read and deleted. Tests that touch the untitled
 * program's file first point the program folder at a scratch folder through an environment
 * variable. The reading tests fill the program beforehand, to show what a good file replaces and
 * that a failed read changes nothing.
 */
#include "link/lad_file.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

// Points the program folder at a scratch folder for the test's lifetime.
class ProgramFolderAt {
public:
    explicit ProgramFolderAt(const std::string& folder) {
        // Copied into a string before setenv runs, since the pointer from getenv may not outlive
        // the change.
        if (const char* old = std::getenv("PLINKQV_PROGRAM_FOLDER")) old_ = old;
        ::setenv("PLINKQV_PROGRAM_FOLDER", folder.c_str(), 1);
    }
    ~ProgramFolderAt() {
        // An empty old_ stands for a variable that was not set, so it is removed again.
        if (old_.empty())
            ::unsetenv("PLINKQV_PROGRAM_FOLDER");
        else
            ::setenv("PLINKQV_PROGRAM_FOLDER", old_.c_str(), 1);
    }
    // A copy would restore the variable a second time, when the first object may already have done
    // so.
    ProgramFolderAt(const ProgramFolderAt&) = delete;
    ProgramFolderAt& operator=(const ProgramFolderAt&) = delete;

private:
    std::string old_;
};

// An image with a counter preset of 1234 in C1, low byte first as the simulator writes it.
DeviceProgramImage CounterImage() {
    // Rows 1 to 4 are the preset's digits, thousands first. 1234 is 0x04D2, so the image has D2
    // before 04.
    LadderProgram p;
    p.ladder_cells.fill(CellEmpty);
    for (int row = 1; row <= 4; ++row)
        p.counter_params[CounterIndex(row, 0)] = static_cast<uint8_t>(row);
    DeviceProgramImage image;
    BuildDeviceImage(p, image, false);
    return image;
}

// Built from iterators, so zero bytes in the image do not end the string.
std::string Bytes(const DeviceProgramImage& image) {
    return std::string(image.bytes.begin(), image.bytes.end());
}

TEST(LadFile, TakesTheExtensionOfTheFileNameOnly) {
    test::ScratchFolder folder;
    // The last case has no program name and falls back to LAD.LAD in the program folder, which
    // therefore has to be a known one.
    ProgramFolderAt program_folder(folder.path());
    struct Case {
        std::string program, lad;
    };
    // Just the last dot of the file name counts: plant.v2.q64 keeps its ".v2", and the dot in the
    // folder a.b is not taken for an extension.
    const Case cases[] = {
        {"work/Pump.q64", "work/Pump.LAD"}, {"A.B/Prog.q64", "A.B/Prog.LAD"},
        {"a.b/prog", "a.b/prog.LAD"},       {"/home/u/plant.v2.q64", "/home/u/plant.v2.LAD"},
        {"", folder.File("LAD.LAD")},
    };
    for (const Case& c : cases) EXPECT_EQ(GetLadFilePath(c.program), c.lad) << c.program;
}

TEST(LadFile, WritesHeaderAndImageAndReadsThemBack) {
    test::ScratchFolder folder;
    const std::string path = folder.File("Pump.LAD");
    const DeviceProgramImage image = CounterImage();
    ASSERT_TRUE(WriteLadFile(path, image, {1, 0, 1}).ok());
    const std::string written = test::ReadBytes(path);
    ASSERT_EQ(written.size(), kLadFileBytes);
    // Byte 4 has one bit per extension module: {1, 0, 1} gives 1 + 4 = 5. The explicit length 16
    // is needed because the literal contains zero bytes.
    EXPECT_EQ(written.substr(0, 16), std::string("\0\0\0\0\5\0\0\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(written.substr(16), Bytes(image));

    // The emulated device's answer: only extension B.
    std::string changed = written;
    changed[kLadExtensionByte] = 2;
    test::WriteBytes(path, changed);
    LadderProgram program;
    // The opposite of what the file now says (2, the second module alone), so all three entries
    // have to change.
    program.ext_modules = {1, 0, 1};
    ASSERT_TRUE(ReadLadFile(path, program).ok());
    EXPECT_EQ(program.ext_modules, (std::array<int16_t, 3>{0, 1, 0}));
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(program.counter_params[CounterIndex(row, 0)], row);  // 1234, low byte first
}

TEST(LadFile, RewritingALongerFileKeepsItsTailAndLength) {
    test::ScratchFolder folder;
    const std::string path = folder.File("Pump.LAD");
    const std::string tail(1000, '\xEE');
    // The filler 0x11 occurs in neither the zero header nor the tail, so leftovers would show.
    test::WriteBytes(path, std::string(kLadFileBytes, '\x11') + tail);
    const DeviceProgramImage image = CounterImage();
    ASSERT_TRUE(WriteLadFile(path, image, {0, 0, 0}).ok());
    const std::string written = test::ReadBytes(path);
    ASSERT_EQ(written.size(), kLadFileBytes + tail.size());
    EXPECT_EQ(written.substr(0, 16), std::string(16, '\0'));
    EXPECT_EQ(written.substr(16, kDeviceImageBytes), Bytes(image));
    // The file is overwritten in place and not cut to length, so bytes behind the image survive.
    EXPECT_EQ(written.substr(kLadFileBytes), tail);
}

TEST(LadFile, MissingOrShortFilesFailAndLeaveTheProgram) {
    test::ScratchFolder folder;
    const std::string short_file = folder.File("Short.LAD");
    // One byte short of a full file, the closest length that has to be refused.
    test::WriteBytes(short_file, std::string(kLadFileBytes - 1, '\0'));
    struct Case {
        std::string path;
        LadFileError error;
    };
    // The three errors are told apart by cause: no such path, too few bytes, and a path that
    // exists but, being a folder, cannot be read.
    const Case cases[] = {
        {folder.File("Missing.LAD"), LadFileError::NotFound},
        {short_file, LadFileError::TooShort},
        {folder.path(), LadFileError::ReadFailed},
    };
    for (const Case& c : cases) {
        LadderProgram program;
        program.ext_modules = {1, 1, 1};
        program.counter_params.fill(7);
        const LadderProgram before = program;
        const auto read = ReadLadFile(c.path, program);
        ASSERT_FALSE(read.ok()) << c.path;
        EXPECT_EQ(read.error(), c.error) << c.path;
        EXPECT_TRUE(program == before) << c.path;
    }
    // Writing does not create missing folders, so opening the file fails.
    const auto write = WriteLadFile(folder.File("no/such/folder.LAD"), CounterImage(), {0, 0, 0});
    ASSERT_FALSE(write.ok());
    EXPECT_EQ(write.error(), LadFileError::OpenFailed);
}

TEST(LadFile, DeletesOnlyTheFileOfANamedProgram) {
    test::ScratchFolder folder;
    ProgramFolderAt program_folder(folder.path());
    const std::string untitled = folder.File("LAD.LAD");
    const std::string named = folder.File("work.LAD");
    test::WriteBytes(untitled, "x");
    test::WriteBytes(named, "x");

    // An unnamed program counts as success with nothing deleted.
    EXPECT_TRUE(DeleteLadFile("").ok());
    // LAD.q64 leads to the same LAD.LAD path as an unnamed program, so it is spared as well.
    EXPECT_TRUE(DeleteLadFile(folder.File("LAD.q64")).ok());  // would be the untitled file
    EXPECT_TRUE(std::filesystem::exists(untitled));
    EXPECT_TRUE(DeleteLadFile(folder.File("work.q64")).ok());
    EXPECT_FALSE(std::filesystem::exists(named));
    // For a named program a missing file is an error, unlike the two spared cases above.
    const auto again = DeleteLadFile(folder.File("work.q64"));
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), LadFileError::NotFound);
}

}  // namespace
}  // namespace plinkqv
