// The built library as the program loads it: by name, with dlopen, through its eighteen exports.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "emulator/kavro_api.h"
#include "tests/emulator/kavro_library.h"
#include "tests/emulator/lad_image.h"
#include "tests/support/test_support.h"

// Compiled as C, so that the test can compare the size of KavroSurface in C with its size in C++.
extern "C" int KavroSurfaceWordsInC(void);

namespace {

using kavro::test::KavroLibrary;
using plinkqv::test::ScratchFolder;

// The names are compared as a whole set, so an extra exported symbol fails the test just as a
// missing one does.
const std::set<std::string> kExports = {
    "InitialiseDLL",      "StartDLLTimer",      "EndDLLTimer",        "RunInfiniteLoopFunction",
    "SetNewKeyCode",      "ResetNewKeyCode",    "UpdateInputs_Base",  "UpdateInputs_ExtA",
    "UpdateInputs_ExtB",  "UpdateInputs_ExtC",  "UpdateVoltage_Base", "UpdateVoltage_ExtA",
    "UpdateVoltage_ExtB", "UpdateVoltage_ExtC", "UpdateOutputs_Base", "UpdateOutputs_ExtA",
    "UpdateOutputs_ExtB", "UpdateOutputs_ExtC"};

// Returns only what the command writes to standard output. The exit status is dropped and a failed
// popen gives an empty string, so a caller has to judge by the text.
std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char chunk[4096];
    size_t n = 0;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
    pclose(pipe);
    return output;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// dlopen hands back the already loaded library when it is given the same file again, with its
// globals as they were. A copy is a different file and gets globals of its own.
std::string CopyOfTheLibrary(const ScratchFolder& folder) {
    const std::string copy = folder.File("libKavrodll-copy.so");
    std::filesystem::copy_file(KAVRO_LIBRARY_PATH, copy);
    return copy;
}

// A private copy of the built library: every test starts with the library's state fresh, also
// when the tests run in one process.
class LoadedLibrary {
public:
    // A failed load is recorded but does not end the test, so tests check Complete() before they
    // call through the function pointers.
    LoadedLibrary() : api_(CopyOfTheLibrary(folder_)) {
        if (!api_.Loaded()) ADD_FAILURE() << api_.Error();
    }
    const KavroLibrary& api() const { return api_; }
    const ScratchFolder& folder() const { return folder_; }

private:
    // Must stay above api_: members are built in this order, and the copy needs the folder. On
    // destruction api_ goes first, while the folder still exists.
    ScratchFolder folder_;
    KavroLibrary api_;
};

// Every export once, with inputs and keys that would show in the outputs of a running device.
void CallEverything(const KavroLibrary& api, KavroSurface* surface) {
    api.StartDLLTimer();
    api.SetNewKeyCode(6);
    for (auto f : api.UpdateInputs) f(0xFF);
    for (auto f : api.UpdateVoltage) f(1023, 1023);
    // One cycle with key 6 held and, after its release, one more, so both states of the key get a
    // cycle.
    api.RunInfiniteLoopFunction(surface);
    api.ResetNewKeyCode(6);
    api.RunInfiniteLoopFunction(surface);
    api.EndDLLTimer();
}

// Adds up all output groups, so a single comparison with 0 covers every one of them.
int OutputsSum(const KavroLibrary& api) {
    int sum = 0;
    for (auto f : api.UpdateOutputs) sum += f();
    return sum;
}

// A surface whose pixels all hold a mark, to see whether anything was drawn.
struct MarkedSurface {
    static constexpr uint32_t kMark = 0x12345678;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(200 * 200, kMark);
    // The stride is in bytes: 200 pixels of 4 bytes make 800. The pointer refers to this object's
    // own vector, so pixels must be declared first, and a copied MarkedSurface would still point
    // at the pixels of its source.
    KavroSurface surface{pixels.data(), 200, 200, 800};
    bool Untouched() const {
        for (uint32_t p : pixels)
            if (p != kMark) return false;
        return true;
    }
};

TEST(KavrodllAbi, ExportsExactlyTheEighteenNamesAndEachResolves) {
    std::set<std::string> defined;
    for (const std::string& line :
         Lines(RunCommand(std::string("nm -D --defined-only '") + KAVRO_LIBRARY_PATH + "'"))) {
        std::istringstream fields(line);
        // A line of nm output ends with the symbol's name, so the last field read is kept. A blank
        // line leaves name empty and is skipped.
        std::string field, name;
        while (fields >> field) name = field;
        if (!name.empty()) defined.insert(name);
    }
    EXPECT_EQ(defined, kExports);

    LoadedLibrary lib;
    for (const std::string& name : kExports) EXPECT_NE(lib.api().Symbol(name), nullptr) << name;
    EXPECT_TRUE(lib.api().Complete());
    // The size is counted in 32-bit words on both sides, so a field or padding that differs
    // between the two languages shows up here.
    EXPECT_EQ(KavroSurfaceWordsInC(), static_cast<int>(sizeof(KavroSurface) / sizeof(int32_t)));
}

TEST(KavrodllAbi, NeedsNothingOfTheRepository) {
    const std::vector<std::string> lines =
        Lines(RunCommand(std::string("ldd '") + KAVRO_LIBRARY_PATH + "'"));
    // Without this, an ldd that failed to run would give no lines and the loop would pass without
    // checking anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(KAVRO_SOURCE_DIR), std::string::npos) << line;
        EXPECT_EQ(line.find(KAVRO_BINARY_DIR), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}

// A NULL path also has to undo an earlier good start, which the third case checks: the calls that
// follow must neither set outputs, nor draw, nor write the file.
TEST(KavrodllAbi, WithoutASuccessfulStartEveryExportDoesNothing) {
    struct Case {
        const char* name;
        bool start_first;  // a good start before the NULL path
        bool null_path;
    } cases[] = {
        {"before InitialiseDLL", false, false},
        {"after InitialiseDLL(NULL)", false, true},
        {"a good start, then InitialiseDLL(NULL)", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedLibrary lib;
        const KavroLibrary& api = lib.api();
        ASSERT_TRUE(api.Complete());
        const std::string lad = lib.folder().File("LAD.LAD");
        if (c.start_first) api.InitialiseDLL(lad.c_str());
        if (c.null_path) api.InitialiseDLL(nullptr);
        // Clears away whatever a good start may have left, so a file found at the end can only
        // come from the calls in between. Removing a file that is not there is no error.
        std::filesystem::remove(lad);
        MarkedSurface marked;
        CallEverything(api, &marked.surface);
        EXPECT_EQ(OutputsSum(api), 0);
        EXPECT_TRUE(marked.Untouched());
        EXPECT_FALSE(std::filesystem::exists(lad));
    }
}

TEST(KavrodllAbi, AnUnusableSurfaceIsNeverDrawnOn) {
    LoadedLibrary lib;
    const KavroLibrary& api = lib.api();
    ASSERT_TRUE(api.Complete());
    // A proper start, so that the surface is the only reason left for not drawing.
    api.InitialiseDLL(lib.folder().File("LAD.LAD").c_str());
    api.StartDLLTimer();
    struct Case {
        const char* name;
        bool null_surface;
        bool null_pixels;
        // A stride of 799 is one byte short of the 200 * 4 = 800 that a row needs.
        int32_t width, height, stride;
    } cases[] = {
        {"no surface", true, false, 200, 200, 800},
        {"no pixels", false, true, 200, 200, 800},
        {"zero width", false, false, 0, 200, 800},
        {"negative height", false, false, 200, -1, 800},
        {"stride below width x 4", false, false, 200, 200, 799},
        {"negative stride", false, false, 200, 200, -800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkedSurface marked;
        KavroSurface surface{c.null_pixels ? nullptr : marked.pixels.data(), c.width, c.height,
                             c.stride};
        // The library stays loaded from case to case, and each case runs 24 cycles, so a draw that
        // does not come in the first cycle would be noticed too.
        for (int cycle = 0; cycle < 24; ++cycle)
            api.RunInfiniteLoopFunction(c.null_surface ? nullptr : &surface);
        EXPECT_TRUE(marked.Untouched());
    }
}

TEST(KavrodllAbi, ADeviceSavedAsRunningRunsItsProgramThroughTheExports) {
    kavro::test::LadImage image;
    image.header[5] = 1;                                    // the device was running
    image.Rung(0, kavro::test::Contact(0, 1), {0, 22, 1});  // I1 -> Q1
    image.Rung(1, kavro::test::Contact(2, 8), {0, 28, 4});  // J8 -> W4
    LoadedLibrary lib;
    const KavroLibrary& api = lib.api();
    ASSERT_TRUE(api.Complete());
    const std::string lad = lib.folder().File("LAD.LAD");
    // The file has to be in place before the first cycle, which is the one that loads it.
    plinkqv::test::WriteBytes(lad, image.Bytes());
    api.InitialiseDLL(lad.c_str());
    api.StartDLLTimer();
    MarkedSurface marked;
    api.RunInfiniteLoopFunction(&marked.surface);  // reloads
    api.RunInfiniteLoopFunction(&marked.surface);  // starts the run
    // Inputs are set once the run has started, and the outputs follow in the next cycle. Bit 0 is
    // I1.
    api.UpdateInputs[0](0x01);
    api.UpdateVoltage[1](0, 1023);  // J8 from the analog value
    api.RunInfiniteLoopFunction(&marked.surface);
    EXPECT_EQ(api.UpdateOutputs[0](), 0x01);
    // Output number n is bit n - 1, so W4 gives 1 << 3 = 0x08 and Q1 above gives 0x01.
    EXPECT_EQ(api.UpdateOutputs[3](), 0x08);
    EXPECT_EQ(api.UpdateOutputs[1]() | api.UpdateOutputs[2](), 0);
    api.InitialiseDLL(nullptr);
    // Stopping with a NULL path also clears outputs that were on a moment ago.
    EXPECT_EQ(OutputsSum(api), 0);
    EXPECT_FALSE(marked.Untouched()) << "the cycles draw the LCD";
}

// A rung typed with the device's keys on an empty program and saved with SAVE & EXIT: I2, NC
// form, wired to Q2 (contactor). Only the program's first line changes in the file.
TEST(KavrodllAbi, ARungTypedWithTheKeysIsSavedToTheFile) {
    LoadedLibrary lib;
    const KavroLibrary& api = lib.api();
    ASSERT_TRUE(api.Complete());
    const std::string lad = lib.folder().File("LAD.LAD");
    const std::string before = kavro::test::LadImage().Bytes();
    plinkqv::test::WriteBytes(lad, before);
    api.InitialiseDLL(lad.c_str());
    api.StartDLLTimer();
    // One cycle before the first key, so that the program in the file is loaded before typing
    // begins. Without a surface nothing is drawn, but keys are still handled.
    api.RunInfiniteLoopFunction(nullptr);
    // OK, OK, ALT, Z4, Z3, Z4, Z3, Z3, Z3, ALT, Z3, Z4, ESC, Z2, OK.
    for (const uint8_t key : {6, 6, 4, 2, 0, 2, 0, 0, 0, 4, 0, 2, 1, 7, 6}) {
        // Each key is held for exactly one cycle. Setting and releasing it with no cycle in
        // between would give the device no chance to see it.
        api.SetNewKeyCode(key);
        api.RunInfiniteLoopFunction(nullptr);
        api.ResetNewKeyCode(key);
    }
    const std::string after = plinkqv::test::ReadBytes(lad);
    ASSERT_GE(after.size(), before.size());
    // The first program line is the 12 bytes from offset 16. The length has to be given because
    // the text holds a zero byte, at which a plain C string would end after 9 of the 12. The last
    // three bytes are 0, 22 and 2, the same form as the {0, 22, 1} that wires Q1 in the test
    // above, now for Q2.
    EXPECT_EQ(after.substr(16, 12),
              std::string("\x01\x02\x85\x85\x85\x85\x85\x85\x85\x00\x16\x02", 12));
    // The saved file may be longer than the original, so only the common length is compared.
    // Putting the old 12 bytes back leaves any other change visible as a difference.
    std::string image = after.substr(0, before.size());
    image.replace(16, 12, before, 16, 12);
    EXPECT_TRUE(image == before) << "the rest of the file's first 4034 bytes is unchanged";
}

}  // namespace
