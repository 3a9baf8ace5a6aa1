// The built library as the program loads it: by name, with dlopen, through its eighteen exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "emulator/kavro_api.h"
#include "tests/emulator/lad_image.h"
#include "tests/support/test_support.h"

extern "C" int KavroSurfaceWordsInC(void);

namespace {

using plinkqv::test::ScratchFolder;

const std::set<std::string> kExports = {
    "InitialiseDLL",      "StartDLLTimer",      "EndDLLTimer",        "RunInfiniteLoopFunction",
    "SetNewKeyCode",      "ResetNewKeyCode",    "UpdateInputs_Base",  "UpdateInputs_ExtA",
    "UpdateInputs_ExtB",  "UpdateInputs_ExtC",  "UpdateVoltage_Base", "UpdateVoltage_ExtA",
    "UpdateVoltage_ExtB", "UpdateVoltage_ExtC", "UpdateOutputs_Base", "UpdateOutputs_ExtA",
    "UpdateOutputs_ExtB", "UpdateOutputs_ExtC"};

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

// A private copy of the built library: every test starts with the library's state fresh, also
// when the tests run in one process.
class LoadedLibrary {
public:
    LoadedLibrary() {
        const std::string copy = folder_.File("libKavrodll-copy.so");
        std::filesystem::copy_file(KAVRO_LIBRARY_PATH, copy);
        handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) ADD_FAILURE() << dlerror();
    }
    ~LoadedLibrary() {
        if (handle_) dlclose(handle_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    void* Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }
    template <typename Function>
    Function* Get(const char* name) const {
        return reinterpret_cast<Function*>(Symbol(name));
    }
    const ScratchFolder& folder() const { return folder_; }

private:
    ScratchFolder folder_;
    void* handle_ = nullptr;
};

// The exports, typed by the header's declarations.
struct Api {
    explicit Api(const LoadedLibrary& lib)
        : InitialiseDLL(lib.Get<decltype(::InitialiseDLL)>("InitialiseDLL")),
          StartDLLTimer(lib.Get<decltype(::StartDLLTimer)>("StartDLLTimer")),
          EndDLLTimer(lib.Get<decltype(::EndDLLTimer)>("EndDLLTimer")),
          RunInfiniteLoopFunction(
              lib.Get<decltype(::RunInfiniteLoopFunction)>("RunInfiniteLoopFunction")),
          SetNewKeyCode(lib.Get<decltype(::SetNewKeyCode)>("SetNewKeyCode")),
          ResetNewKeyCode(lib.Get<decltype(::ResetNewKeyCode)>("ResetNewKeyCode")),
          UpdateInputs{lib.Get<decltype(::UpdateInputs_Base)>("UpdateInputs_Base"),
                       lib.Get<decltype(::UpdateInputs_ExtA)>("UpdateInputs_ExtA"),
                       lib.Get<decltype(::UpdateInputs_ExtB)>("UpdateInputs_ExtB"),
                       lib.Get<decltype(::UpdateInputs_ExtC)>("UpdateInputs_ExtC")},
          UpdateVoltage{lib.Get<decltype(::UpdateVoltage_Base)>("UpdateVoltage_Base"),
                        lib.Get<decltype(::UpdateVoltage_ExtA)>("UpdateVoltage_ExtA"),
                        lib.Get<decltype(::UpdateVoltage_ExtB)>("UpdateVoltage_ExtB"),
                        lib.Get<decltype(::UpdateVoltage_ExtC)>("UpdateVoltage_ExtC")},
          UpdateOutputs{lib.Get<decltype(::UpdateOutputs_Base)>("UpdateOutputs_Base"),
                        lib.Get<decltype(::UpdateOutputs_ExtA)>("UpdateOutputs_ExtA"),
                        lib.Get<decltype(::UpdateOutputs_ExtB)>("UpdateOutputs_ExtB"),
                        lib.Get<decltype(::UpdateOutputs_ExtC)>("UpdateOutputs_ExtC")} {}

    bool Complete() const {
        for (auto f : UpdateInputs)
            if (!f) return false;
        for (auto f : UpdateVoltage)
            if (!f) return false;
        for (auto f : UpdateOutputs)
            if (!f) return false;
        return InitialiseDLL && StartDLLTimer && EndDLLTimer && RunInfiniteLoopFunction &&
               SetNewKeyCode && ResetNewKeyCode;
    }

    // Every export once, with inputs and keys that would show in the outputs of a running device.
    void CallEverything(KavroSurface* surface) const {
        StartDLLTimer();
        SetNewKeyCode(6);
        for (auto f : UpdateInputs) f(0xFF);
        for (auto f : UpdateVoltage) f(1023, 1023);
        RunInfiniteLoopFunction(surface);
        ResetNewKeyCode(6);
        RunInfiniteLoopFunction(surface);
        EndDLLTimer();
    }
    int OutputsSum() const {
        int sum = 0;
        for (auto f : UpdateOutputs) sum += f();
        return sum;
    }

    decltype(&::InitialiseDLL) InitialiseDLL;
    decltype(&::StartDLLTimer) StartDLLTimer;
    decltype(&::EndDLLTimer) EndDLLTimer;
    decltype(&::RunInfiniteLoopFunction) RunInfiniteLoopFunction;
    decltype(&::SetNewKeyCode) SetNewKeyCode;
    decltype(&::ResetNewKeyCode) ResetNewKeyCode;
    decltype(&::UpdateInputs_Base) UpdateInputs[4];
    decltype(&::UpdateVoltage_Base) UpdateVoltage[4];
    decltype(&::UpdateOutputs_Base) UpdateOutputs[4];
};

// A surface whose pixels all hold a mark, to see whether anything was drawn.
struct MarkedSurface {
    static constexpr uint32_t kMark = 0x12345678;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(200 * 200, kMark);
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
        std::string field, name;
        while (fields >> field) name = field;
        if (!name.empty()) defined.insert(name);
    }
    EXPECT_EQ(defined, kExports);

    LoadedLibrary lib;
    for (const std::string& name : kExports) EXPECT_NE(lib.Symbol(name.c_str()), nullptr) << name;
    EXPECT_TRUE(Api(lib).Complete());
    EXPECT_EQ(KavroSurfaceWordsInC(), static_cast<int>(sizeof(KavroSurface) / sizeof(int32_t)));
}

TEST(KavrodllAbi, NeedsNothingOfTheRepository) {
    const std::vector<std::string> lines =
        Lines(RunCommand(std::string("ldd '") + KAVRO_LIBRARY_PATH + "'"));
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(KAVRO_SOURCE_DIR), std::string::npos) << line;
        EXPECT_EQ(line.find(KAVRO_BINARY_DIR), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    }
}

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
        const Api api(lib);
        ASSERT_TRUE(api.Complete());
        const std::string lad = lib.folder().File("LAD.LAD");
        if (c.start_first) api.InitialiseDLL(lad.c_str());
        if (c.null_path) api.InitialiseDLL(nullptr);
        std::filesystem::remove(lad);
        MarkedSurface marked;
        api.CallEverything(&marked.surface);
        EXPECT_EQ(api.OutputsSum(), 0);
        EXPECT_TRUE(marked.Untouched());
        EXPECT_FALSE(std::filesystem::exists(lad));
    }
}

TEST(KavrodllAbi, AnUnusableSurfaceIsNeverDrawnOn) {
    LoadedLibrary lib;
    const Api api(lib);
    ASSERT_TRUE(api.Complete());
    api.InitialiseDLL(lib.folder().File("LAD.LAD").c_str());
    api.StartDLLTimer();
    struct Case {
        const char* name;
        bool null_surface;
        bool null_pixels;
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
    const Api api(lib);
    ASSERT_TRUE(api.Complete());
    const std::string lad = lib.folder().File("LAD.LAD");
    plinkqv::test::WriteBytes(lad, image.Bytes());
    api.InitialiseDLL(lad.c_str());
    api.StartDLLTimer();
    MarkedSurface marked;
    api.RunInfiniteLoopFunction(&marked.surface);  // reloads
    api.RunInfiniteLoopFunction(&marked.surface);  // starts the run
    api.UpdateInputs[0](0x01);
    api.UpdateVoltage[1](0, 1023);  // J8 from the analog value
    api.RunInfiniteLoopFunction(&marked.surface);
    EXPECT_EQ(api.UpdateOutputs[0](), 0x01);
    EXPECT_EQ(api.UpdateOutputs[3](), 0x08);
    EXPECT_EQ(api.UpdateOutputs[1]() | api.UpdateOutputs[2](), 0);
    api.InitialiseDLL(nullptr);
    EXPECT_EQ(api.OutputsSum(), 0);
    EXPECT_TRUE(marked.Untouched()) << "the LCD is not drawn yet";
}

}  // namespace
