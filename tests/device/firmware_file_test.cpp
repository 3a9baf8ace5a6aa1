// The firmware file: the header's texts, the check bytes, the unpacking of a linear file's
// records into the scratch image and the validation of a two-region file.
#include "device/firmware_file.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "tests/support/firmware_rig.h"

namespace plinkqv {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(FirmwareFile, CheckBytesAreTheBlockSumsHexDigitPairs) {
    // The pairs are taken from the left of the hex text, not by place value. 32645 is 7F85 and
    // gives 7F 85 followed by zeros, 5 is padded to 0005, and 0x12345678 fills all four bytes.
    const struct {
        uint32_t value;
        std::array<uint8_t, 4> bytes;
    } cases[] = {
        {32645, {0x7F, 0x85, 0x00, 0x00}},  // 5 + 128 x 255
        {5, {0x00, 0x05, 0x00, 0x00}},      // 128 zero bytes
        {0x12345678, {0x12, 0x34, 0x56, 0x78}},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtractByteFromLong(c.value), c.bytes) << c.value;
}

TEST(FirmwareFile, HeaderTextsAndTheirFailures) {
    test::ScratchFolder folder;
    Bytes file = test::FirmwareHeader("04.01.002", 22);
    // Bytes 3 to 8 carry the date and time as plain numbers, and the text shows them without
    // leading zeros.
    for (uint8_t i = 0; i < 6; ++i) file[3 + i] = static_cast<uint8_t>(i + 1);
    test::WriteFile(folder.File("a.zlx"), file);
    EXPECT_EQ(ReadFirmwareFileVersion(folder.File("a.zlx")).value(), "04.01.002");
    EXPECT_EQ(ReadFirmwareFileDateTime(folder.File("a.zlx")).value(), "1/2/3 4:5:6");
    // A file too short for its header is no error: both texts come back empty. A missing file is
    // reported as an error.
    test::WriteFile(folder.File("short.zlx"), {'T', 'R', 'Q', 1});
    EXPECT_EQ(ReadFirmwareFileVersion(folder.File("short.zlx")).value(), "");
    EXPECT_EQ(ReadFirmwareFileDateTime(folder.File("short.zlx")).value(), "");
    auto missing = ReadFirmwareFileVersion(folder.File("none.zlx"));
    ASSERT_FALSE(missing.ok());
    EXPECT_STREQ(FirmwareFileErrorText(missing.error()), "File not found");
}

TEST(FirmwareFile, ExtractionWritesTheRecordsPayloads) {
    test::ScratchFolder folder;
    const Bytes file = test::LinearFirmwareFile("04.00.000");  // 273 records of 240, one of 16
    // 22 header bytes, 274 length fields of 2 bytes and 273 x 240 + 16 = 65536 payload bytes make
    // 66106.
    ASSERT_EQ(file.size(), 66106u);
    test::WriteFile(folder.File("a.zlx"), file);
    const std::string scratch = folder.File(kFirmwareScratchImageName);
    ASSERT_TRUE(ExtractFirmwareImage(folder.File("a.zlx"), scratch).ok());
    const std::string image = test::ReadBytes(scratch);
    ASSERT_EQ(image.size(), 65536u);
    for (size_t k = 0; k < image.size(); ++k)
        ASSERT_EQ(static_cast<uint8_t>(image[k]), test::ImageByte(k)) << k;
    // A failed read leaves no scratch image behind.
    EXPECT_FALSE(ExtractFirmwareImage(folder.File("none.zlx"), scratch).ok());
    // The scratch image existed from the extraction above, so the failed call must have removed
    // it. Otherwise an old image could be taken for the new file's.
    EXPECT_FALSE(std::filesystem::exists(scratch));
}

// The longest record the reader takes has its length field just below the records' end; a file
// that runs on past it is read only up to the limit, and an image that cannot be written is
// refused.
TEST(FirmwareFile, TheLongestLastRecordIsReadAndTheRestIsNot) {
    test::ScratchFolder folder;
    Bytes file = test::FirmwareHeader("04.00.000", 22);
    Bytes image;
    // Appends a length with its low byte first, then the payload. The payload bytes follow the
    // file position modulo 251, so a shifted read shows up as a mismatch, and the expected image
    // grows alongside.
    auto record = [&](size_t length) {
        file.push_back(static_cast<uint8_t>(length & 0xFF));
        file.push_back(static_cast<uint8_t>(length >> 8));
        for (size_t i = 0; i < length; ++i) {
            file.push_back(static_cast<uint8_t>(file.size() % 251));
            image.push_back(file.back());
        }
    };
    for (int k = 0; k < 273; ++k) record(240);
    // 22 + 273 x 242 + 17 = 66105, so the next length field starts at the last place where one is
    // still accepted.
    record(15);
    ASSERT_EQ(file.size(), kLinearRecordsEnd - 1);
    // 32767 is the largest length that is not negative as a signed 16-bit number. This record ends
    // at 66105 + 2 + 32767 = 98874.
    record(32767);
    // The filler goes far beyond the read limit and must show up neither in the bytes read nor in
    // the image.
    file.resize(200000, 0x33);
    test::WriteFile(folder.File("long.zlx"), file);

    auto read = ReadFirmwareBytes(folder.File("long.zlx"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->size(), kFirmwareFileReadLimit);
    EXPECT_TRUE(std::equal(read->begin(), read->end(), file.begin()));
    const std::string scratch = FirmwareScratchImagePath(folder.path());
    ASSERT_TRUE(ExtractFirmwareImage(folder.File("long.zlx"), scratch).ok());
    EXPECT_EQ(test::ReadBytes(scratch), std::string(image.begin(), image.end()));

    // The source is readable but the target's folder does not exist, so this failure comes from
    // the writing side and has its own text.
    auto unwritable = ExtractFirmwareImage(folder.File("long.zlx"), folder.File("none/ZLX.bin"));
    ASSERT_FALSE(unwritable.ok());
    EXPECT_STREQ(FirmwareFileErrorText(unwritable.error()), "Path/File access error");
}

TEST(FirmwareFile, RecordsEndAtABadLengthOrTheFilesEnd) {
    const Bytes header = test::FirmwareHeader("04.00.000", 22);
    auto with = [&header](Bytes records) {
        Bytes file(header.size() + records.size());
        std::copy(header.begin(), header.end(), file.begin());
        std::copy(records.begin(), records.end(), file.begin() + 22);
        return file;
    };
    // Lengths are signed with the low byte first, so FE FF is -2. Whatever was unpacked before the
    // bad place is kept, and a cut record adds none of its bytes: 5 are announced, 2 are there,
    // and the image stays at {9}.
    const struct {
        const char* name;
        Bytes records;
        Bytes image;
    } cases[] = {
        {"length 0 adds nothing", {0, 0, 2, 0, 7, 8}, {7, 8}},
        {"a negative length ends the image", {1, 0, 9, 0xFE, 0xFF, 1, 2}, {9}},
        {"a cut record ends the image", {1, 0, 9, 5, 0, 1, 2}, {9}},
        {"a cut length field ends the image", {1, 0, 9, 5}, {9}},
    };
    for (const auto& c : cases) EXPECT_EQ(LinearFirmwareImage(with(c.records)), c.image) << c.name;
}

TEST(FirmwareFile, TwoRegionValidation) {
    const Bytes whole = test::TwoRegionFirmwareFile("04.00.000");
    ASSERT_EQ(whole.size(), kTwoRegionFileBytes);
    auto changed = [&whole](size_t at, uint8_t value) {
        Bytes file = whole;
        file[at] = value;
        return file;
    };
    // Blocks count from 0, so block(511) is the 512th. Within a block come 128 data bytes, then 4
    // check bytes, then further bytes.
    auto block = [](int k) { return kTwoRegionHeaderBytes + k * kTwoRegionBlockBytes; };
    // A file may stop early as long as no block is cut before its check bytes are complete: 135
    // bytes of block 200 pass, 130 leave two check bytes missing and fail. The change in the last
    // block goes unnoticed because that block is skipped.
    const struct {
        const char* name;
        Bytes file;
        bool valid;
    } cases[] = {
        {"512 correct blocks", whole, true},
        {"the 512th block is not examined", changed(block(511) + 3, 0), true},
        {"block 300's third check byte", changed(block(300) + 130, 1), false},
        {"a data byte of block 7", changed(block(7) + 5, 0x11), false},
        {"ends among block 200's further bytes",
         Bytes(whole.begin(), whole.begin() + block(200) + 135), true},
        {"ends within block 200's check bytes",
         Bytes(whole.begin(), whole.begin() + block(200) + 130), false},
        {"shorter than the header", Bytes(whole.begin(), whole.begin() + 63), false},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidateFirmwareFile(c.file), c.valid) << c.name;
}

}  // namespace
}  // namespace plinkqv
