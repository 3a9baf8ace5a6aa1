// The memory file: what the start-up load reads and writes, the retentive counter block and the
// compaction the load runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "emulator/memory_file.h"
#include "emulator/program_compaction.h"
#include "tests/emulator/device_harness.h"
#include "tests/emulator/lad_image.h"

namespace kavro::test {
namespace {

// Building from numbers keeps zero bytes, which would end a string literal, and takes values above
// 127.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// A whole file of 8248 bytes: a program file, a communication block with the given slave
// address and two retentive copies.
std::string FullFile(const LadImage& image, uint16_t slave_address) {
    std::string bytes = image.Bytes();
    // The communication block is 64 bytes from 8052, and the two copies of 34 bytes start at 8180
    // and 8214, which ends the file at 8248.
    bytes.resize(8248, '\0');
    // Each byte of the block gets a different value, so one that is moved or changed shows up in a
    // comparison of the whole file.
    for (int i = 0; i < 64; ++i) bytes[8052 + i] = static_cast<char>(0x30 + i);
    bytes[8052 + kCommSlaveAddress] = static_cast<char>(slave_address & 0xFF);
    bytes[8052 + kCommSlaveAddress + 1] = static_cast<char>(slave_address >> 8);
    return bytes;
}

TEST(MemoryFile, AMissingFileIsMadeWithTheSlaveAddress1) {
    DeviceHarness h;
    h.Start();
    const std::string bytes = h.FileBytes();
    // The new file ends with the communication block, 8052 + 64 = 8116. The retentive copies are
    // not part of it yet.
    ASSERT_EQ(bytes.size(), 8116u);
    std::string expected(8116, '\0');
    expected[8112] = 1;
    EXPECT_EQ(bytes, expected);
    struct stat info {};
    ASSERT_EQ(stat(h.LadFile().c_str(), &info), 0);
    // Only the owner may read and write the new file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(h.fw().menu.current_node, kNodeRoot);
    EXPECT_EQ(h.fw().used_line_count, 250) << "a program of zero bytes: no cell reads empty";
}

TEST(MemoryFile, TheMainProgramsFileKeepsItsBytesAndGrowsByTheCommunicationBlock) {
    LadImage image;
    image.header = {0, 0, 0, 0, 5, 0, 0, 0};
    image.Rung(0, Contact(0, 1), {0, 22, 1});
    image.Counter(3, 1234);
    DeviceHarness h;
    h.WriteFile(image.Bytes());
    h.Start();
    const std::string bytes = h.FileBytes();
    ASSERT_EQ(bytes.size(), 8116u);
    EXPECT_EQ(bytes.substr(0, 4034), image.Bytes());
    // The file is extended with zeros up to the slave address. That would read as 0, which is not
    // valid, so 1 is written there.
    EXPECT_EQ(bytes.substr(4034, 8112 - 4034), std::string(8112 - 4034, '\0'));
    EXPECT_EQ(bytes.substr(8112), Bytes({1, 0, 0, 0}));
    EXPECT_EQ(h.fw().header, image.header);
    EXPECT_EQ(h.fw().program, image.program);
    EXPECT_EQ(h.fw().used_line_count, 1);
}

TEST(MemoryFile, OnlyABadSlaveAddressIsWrittenBack) {
    // Addresses 1 to 247 are valid, and the cases stand on both sides of each limit. 0x0100 has
    // its high byte set, so a repair that wrote only the low byte would leave 257.
    struct Case {
        uint16_t address;
        bool rewritten;
    } cases[] = {{0, true}, {1, false}, {247, false}, {248, true}, {0x0100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        DeviceHarness h;
        const std::string before = FullFile(LadImage(), c.address);
        h.WriteFile(before);
        h.Start();
        std::string expected = before;
        if (c.rewritten) {
            expected[8112] = 1;
            expected[8113] = 0;
        }
        EXPECT_EQ(h.FileBytes(), expected);
        EXPECT_EQ(Word(h.fw().comm.data() + kCommSlaveAddress), c.rewritten ? 1 : c.address);
    }
}

// Counters 2 and 5 used and retentive; 3 used only, 7 retentive but unused.
LadImage RetentiveImage() {
    LadImage image;
    image.Counter(2, 10, BlockUsed | CounterRetentive);
    image.Counter(3, 10, BlockUsed);
    image.Counter(5, 10, BlockUsed | CounterRetentive);
    image.Counter(7, 10, CounterRetentive);
    return image;
}

TEST(MemoryFile, SavingWritesTheRetentiveValuesAndTheirChecksumToBothCopies) {
    DeviceHarness h;
    const std::string before = FullFile(RetentiveImage(), 1);
    h.WriteFile(before);
    h.Start();
    // Values are stored from index 0, so counter 2 is at index 1. Counters 3 and 7 get values too,
    // to show that a counter without both flags is not saved.
    h.fw().counter_values[1] = 300;
    h.fw().counter_values[2] = 55;
    h.fw().counter_values[4] = 7;
    h.fw().counter_values[6] = 66;
    SaveRetentiveCounters(h.frame);
    std::string expected = before;
    // The values are packed in counter order, low byte first: 300 is 2C 01 and 7 is 07 00. The
    // checksum is the sum of the bytes plus 5: 44 + 1 + 7 + 5 = 57, or 0x39.
    const std::string block = Bytes({0x2C, 0x01, 0x07, 0x00, 0x39, 0x00});
    expected.replace(8180, block.size(), block);
    expected.replace(8214, block.size(), block);
    EXPECT_EQ(h.FileBytes(), expected);
}

TEST(MemoryFile, ClearingWritesAnEmptyBlockToBothCopiesAndZeroesTheValues) {
    DeviceHarness h;
    h.WriteFile(FullFile(RetentiveImage(), 1));
    h.Start();
    h.fw().counter_values.fill(9);
    // All the counters are zeroed, not only the retentive ones. An empty block has a byte sum of
    // 0, so its checksum is the 5 alone.
    ClearRetentiveCounters(h.frame);
    const std::string bytes = h.FileBytes();
    const std::string block = Bytes({5, 0}) + std::string(32, '\0');
    EXPECT_EQ(bytes.substr(8180, 34), block);
    EXPECT_EQ(bytes.substr(8214, 34), block);
    for (uint16_t v : h.fw().counter_values) EXPECT_EQ(v, 0);
}

TEST(MemoryFile, LoadingTakesAValidCopyAndMendsTheOther) {
    const std::string good = Bytes({0x2C, 0x01, 0x07, 0x00, 0x39, 0x00});
    const std::string other = Bytes({0x2D, 0x01, 0x07, 0x00, 0x3A, 0x00});  // 301 and 7
    // The same values as the good copy with a checksum one too low.
    const std::string bad = Bytes({0x2C, 0x01, 0x07, 0x00, 0x38, 0x00});
    // A bad copy 0 is read five times before copy 1 is tried: 5 + 1 = 6 reads when copy 1 is valid
    // and 5 + 5 = 10 when it is not. Only copy 1 is ever rewritten; a bad copy 0 stays as it is
    // even when copy 1 is valid.
    struct Case {
        const char* name;
        std::string copy0, copy1;
        uint16_t counter2, counter5;
        bool copy1_rewritten;
        uint32_t reads;    // attempts of one load
        bool all_cleared;  // every counter 0, not only the retentive ones
    } cases[] = {
        {"both valid and equal", good, good, 300, 7, false, 1, false},
        {"copy 0 valid, copy 1 different", good, other, 300, 7, true, 1, false},
        {"copy 0 invalid, copy 1 valid", bad, other, 301, 7, false, 6, false},
        {"both invalid", bad, bad, 0, 0, false, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceHarness h;
        std::string file = FullFile(RetentiveImage(), 1);
        file.replace(8180, 6, c.copy0);
        file.replace(8214, 6, c.copy1);
        h.WriteFile(file);
        h.Start();
        EXPECT_EQ(h.fw().counter_values[1], c.counter2);
        EXPECT_EQ(h.fw().counter_values[4], c.counter5);
        std::string expected = file;
        if (c.copy1_rewritten) expected.replace(8214, 34, file.substr(8180, 34));
        EXPECT_EQ(h.FileBytes(), expected);

        // Loaded again over values that are not 0: only a load that fails clears them all.
        h.fw().counter_values.fill(9);
        // The log keeps counting from the start, which has already loaded once, so only the
        // difference belongs to this load.
        const uint32_t reads = h.fw().file_log.reads;
        LoadRetentiveCounters(h.frame);
        EXPECT_EQ(h.fw().file_log.reads - reads, c.reads);
        std::array<uint16_t, kCounterCount> values;
        values.fill(c.all_cleared ? 0 : 9);
        values[1] = c.counter2;
        values[4] = c.counter5;
        EXPECT_EQ(h.fw().counter_values, values);
    }
}

TEST(MemoryFile, AFileThatCannotBeOpenedIsNeitherMadeNorTruncated) {
    struct Case {
        const char* name;
        bool folder;  // the path is a folder; else its folder is missing
    } cases[] = {{"the path is a folder", true}, {"the folder is missing", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start still completes and falls back to slave address 1. The scratch folder must
        // stay empty, which shows that neither a file nor the missing folder was made.
        plinkqv::test::ScratchFolder folder;
        const std::string path = c.folder ? folder.path() : folder.File("missing/LAD.LAD");
        FakePlatform platform;
        HostFrame frame(platform);
        frame.InitialiseDLL(path.c_str());
        EXPECT_TRUE(frame.Initialised());
        EXPECT_EQ(frame.fw().file_log.last, c.folder ? FileStatus::Short : FileStatus::Missing);
        EXPECT_EQ(Word(frame.fw().comm.data() + kCommSlaveAddress), 1);
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

TEST(ProgramCompaction, ClosesInnerGapsAndCountsTheLines) {
    struct Case {
        const char* name;
        std::vector<int> used;       // lines with a cell, each marked by its own number
        std::vector<int> compacted;  // the marks line by line afterwards (-1 empty)
        uint16_t used_line_count;
    } cases[] = {
        {"lines 3, 4 and 7 empty", {0, 1, 2, 5, 6, 8}, {0, 1, 2, 5, 6, 8, -1}, 6},
        {"an empty line 0 stays", {2, 4}, {-1, 2, 4, -1}, 3},
        {"no used cell", {}, {-1, -1}, 0},
        {"line 249 used, no gaps", {}, {}, 250},
        {"line 249 used after a gap", {0, 249}, {0, 249, -1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Firmware fw;
        LadImage image;
        std::vector<int> used = c.used;
        if (c.used_line_count == 250)
            for (int i = 0; i < kLineCount; ++i) used.push_back(i);
        // The mark is the number byte of the first cell. Lines go up to 249, so each number fits
        // in a byte and shows where its line has gone.
        for (int line : used)
            image.Line(line, Contact(0, static_cast<uint8_t>(line)), kNoCell, kNoCell, kNoCoil);
        fw.program = image.program;
        CompactProgram(fw);
        EXPECT_EQ(fw.used_line_count, c.used_line_count);
        for (size_t i = 0; i < c.compacted.size(); ++i) {
            const uint8_t* line = fw.program.data() + i * kLineSize;
            if (c.compacted[i] < 0) {
                EXPECT_TRUE(LineEmpty(fw, static_cast<int>(i))) << "line " << i;
            } else {
                EXPECT_EQ(line[1], c.compacted[i]) << "line " << i;
            }
        }
        // The lines past the count must be empty, so that a moved line leaves no second copy
        // behind.
        for (int i = c.used_line_count; i < kLineCount; ++i)
            EXPECT_TRUE(LineEmpty(fw, i)) << "line " << i;
    }
}

}  // namespace
}  // namespace kavro::test
