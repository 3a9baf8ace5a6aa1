// The binding of the device emulation library over a scripted loader: the library opened at the
// first call, each name looked up once, failures that make calls do nothing and a later call that
// tries again, and the texts of the failures.
#include "simulation/kavro_binding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/library_loader_doubles.h"

namespace plinkqv {
namespace {

using test::ScriptedLibraryLoader;

const std::string kPath = "/opt/plinkqv/libKavrodll.so";

// What the library's stand-in functions were called with.
std::vector<std::string> calls;

// The recorders put the name and the arguments into one string, so a single comparison of the log
// checks which function ran, in what order and with which values.
void RecordInitialise(const char* path) { calls.push_back(std::string("InitialiseDLL ") + path); }
void RecordVoltage(uint16_t first, uint16_t second) {
    calls.push_back("UpdateVoltage_ExtB " + std::to_string(first) + " " + std::to_string(second));
}
// Reads through the pointer unchecked, so a call that reaches this recorder needs a real surface.
void RecordLoop(KavroSurface* surface) {
    calls.push_back("RunInfiniteLoopFunction " + std::to_string(surface->width));
}
// The two getters give different values, neither of them 0: a mix-up between them shows, and so
// does the 0 that stands for a function not found. They log nothing, so their calls never appear
// in the call log.
uint8_t OutputsBase() { return 0x05; }
uint8_t OutputsExtC() { return 0x0A; }
// Lends its address to names of many signatures. Calling it through another function type would be
// undefined, so a test may look it up but not call it.
void NeverCalled() { calls.push_back("a function found only for ResolveAll"); }

template <typename Function>
void* Address(Function* function) {
    return reinterpret_cast<void*>(function);
}

class KavroBindingTest : public ::testing::Test {
protected:
    // The log is a global that outlives a test, so it is emptied here; the loader and the binding
    // are new for each test. Five names are known at the start, and looking up another one fails.
    void SetUp() override {
        calls.clear();
        loader.symbols = {{"InitialiseDLL", Address(&RecordInitialise)},
                          {"UpdateVoltage_ExtB", Address(&RecordVoltage)},
                          {"RunInfiniteLoopFunction", Address(&RecordLoop)},
                          {"UpdateOutputs_Base", Address(&OutputsBase)},
                          {"UpdateOutputs_ExtC", Address(&OutputsExtC)}};
    }
    // Declared before the binding, which is built from it: members are initialised in this order
    // and destroyed in reverse. The binding works on this very object, so a test can change the
    // symbols between calls.
    ScriptedLibraryLoader loader;
    KavroBinding binding{loader, kPath};
};

TEST_F(KavroBindingTest, OpensAtTheFirstCallAndLooksEachNameUpOnce) {
    EXPECT_TRUE(loader.opened.empty());
    KavroSurface surface{nullptr, 200, 100, 800};
    // The second round has to run on the addresses kept from the first: ten calls, yet five
    // lookups and one open.
    for (int round = 0; round < 2; ++round) {
        binding.InitialiseDLL("/tmp/LAD.LAD");
        binding.UpdateVoltage_ExtB(149, 1023);
        binding.RunInfiniteLoopFunction(&surface);
        EXPECT_EQ(binding.UpdateOutputs_Base(), 0x05);
        EXPECT_EQ(binding.UpdateOutputs_ExtC(), 0x0A);
    }
    EXPECT_EQ(loader.opened, std::vector<std::string>{kPath});
    EXPECT_EQ(
        loader.looked_up,
        (std::vector<std::string>{"InitialiseDLL", "UpdateVoltage_ExtB", "RunInfiniteLoopFunction",
                                  "UpdateOutputs_Base", "UpdateOutputs_ExtC"}));
    const std::vector<std::string> round = {
        "InitialiseDLL /tmp/LAD.LAD", "UpdateVoltage_ExtB 149 1023", "RunInfiniteLoopFunction 200"};
    std::vector<std::string> both = round;
    both.insert(both.end(), round.begin(), round.end());
    EXPECT_EQ(calls, both);
}

// Every member asks for its own name; without the function it does nothing and gives 0.
TEST_F(KavroBindingTest, EachMemberCallsTheFunctionOfItsName) {
    // With no symbols the library still opens, but all lookups fail.
    loader.symbols.clear();
    KavroSurface surface{};
    // The comma operator gives the void members an int result, so they fit one table with the
    // getters; the 0 tells something about the binding for the four getters alone. The rows must
    // stand in the order of kKavroFunctionNames, as the loop compares them by index.
    const std::vector<std::pair<std::string, std::function<int()>>> members = {
        {"InitialiseDLL", [&] { return binding.InitialiseDLL("x"), 0; }},
        {"StartDLLTimer", [&] { return binding.StartDLLTimer(), 0; }},
        {"EndDLLTimer", [&] { return binding.EndDLLTimer(), 0; }},
        {"RunInfiniteLoopFunction", [&] { return binding.RunInfiniteLoopFunction(&surface), 0; }},
        {"SetNewKeyCode", [&] { return binding.SetNewKeyCode(6), 0; }},
        {"ResetNewKeyCode", [&] { return binding.ResetNewKeyCode(6), 0; }},
        {"UpdateInputs_Base", [&] { return binding.UpdateInputs_Base(1), 0; }},
        {"UpdateInputs_ExtA", [&] { return binding.UpdateInputs_ExtA(1), 0; }},
        {"UpdateInputs_ExtB", [&] { return binding.UpdateInputs_ExtB(1), 0; }},
        {"UpdateInputs_ExtC", [&] { return binding.UpdateInputs_ExtC(1), 0; }},
        {"UpdateVoltage_Base", [&] { return binding.UpdateVoltage_Base(1, 2), 0; }},
        {"UpdateVoltage_ExtA", [&] { return binding.UpdateVoltage_ExtA(1, 2), 0; }},
        {"UpdateVoltage_ExtB", [&] { return binding.UpdateVoltage_ExtB(1, 2), 0; }},
        {"UpdateVoltage_ExtC", [&] { return binding.UpdateVoltage_ExtC(1, 2), 0; }},
        {"UpdateOutputs_Base", [&] { return int{binding.UpdateOutputs_Base()}; }},
        {"UpdateOutputs_ExtA", [&] { return int{binding.UpdateOutputs_ExtA()}; }},
        {"UpdateOutputs_ExtB", [&] { return int{binding.UpdateOutputs_ExtB()}; }},
        {"UpdateOutputs_ExtC", [&] { return int{binding.UpdateOutputs_ExtC()}; }},
    };
    // Ends the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(members.size(), kKavroFunctionNames.size());
    for (size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(members[i].first);
        EXPECT_EQ(kKavroFunctionNames[i], members[i].first);
        loader.looked_up.clear();
        EXPECT_EQ(members[i].second(), 0);
        EXPECT_EQ(members[i].second(), 0);
        // A failed lookup is not remembered: two calls give two lookups of the same name.
        EXPECT_EQ(loader.looked_up, std::vector<std::string>(2, members[i].first));
    }
    // Failed lookups do not close or reopen the library: 18 members called twice make 36 calls
    // over one open.
    EXPECT_EQ(loader.opened.size(), 1u);
    EXPECT_TRUE(calls.empty());
}

TEST_F(KavroBindingTest, AFailedOpenOrLookupIsTriedAgainByTheNextCall) {
    const LibraryOpenError refused{LibraryOpenCause::NotLoadable, "invalid ELF header"};
    // One entry is used up per open, in this order: two by ResolveAll, the third by InitialiseDLL.
    // The fourth open succeeds.
    loader.open_failures = {{LibraryOpenCause::Missing, ""}, refused, refused};
    // emplace leaves names that are already present alone, so the recorders from SetUp stay and
    // the filler takes the remaining names.
    for (const char* name : kKavroFunctionNames)
        loader.symbols.emplace(name, Address(&NeverCalled));
    loader.symbols.erase("UpdateOutputs_ExtC");

    Result<void, KavroBindFailure> resolved = binding.ResolveAll();
    ASSERT_FALSE(resolved);
    EXPECT_EQ(resolved.error().cause, KavroBindError::LibraryMissing);
    // The loader gave no text for this failure, so the detail is the bare path; with a text, as in
    // the next failure, it is the path, a colon and the text.
    EXPECT_EQ(resolved.error().detail, kPath);
    resolved = binding.ResolveAll();
    ASSERT_FALSE(resolved);
    EXPECT_EQ(resolved.error().cause, KavroBindError::LibraryNotLoadable);
    EXPECT_EQ(resolved.error().detail, kPath + ": invalid ELF header");
    // A member has no way to report the failed open: it returns quietly, with nothing looked up or
    // called.
    binding.InitialiseDLL("/tmp/LAD.LAD");
    EXPECT_EQ(loader.opened.size(), 3u);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(loader.looked_up.empty());

    EXPECT_EQ(binding.UpdateOutputs_Base(), 0x05);  // opened at last
    // The library is open now, so the cause moves from the file to the one name without a symbol.
    resolved = binding.ResolveAll();
    ASSERT_FALSE(resolved);
    EXPECT_EQ(resolved.error().cause, KavroBindError::FunctionMissing);
    EXPECT_EQ(resolved.error().detail, "UpdateOutputs_ExtC");
    EXPECT_EQ(binding.UpdateOutputs_ExtC(), 0);

    loader.symbols["UpdateOutputs_ExtC"] = Address(&OutputsExtC);
    loader.looked_up.clear();
    EXPECT_TRUE(binding.ResolveAll());
    EXPECT_EQ(binding.UpdateOutputs_ExtC(), 0x0A);
    // The failed ResolveAll kept what it had found, so this one asks for the missing name alone,
    // and the getter after it needs no further lookup.
    EXPECT_EQ(loader.looked_up, std::vector<std::string>{"UpdateOutputs_ExtC"});
    EXPECT_EQ(loader.opened.size(), 4u);
}

TEST(KavroBindFailureText, NamesTheFileOrTheFunctionInEachLanguage) {
    const KavroBindFailure missing{KavroBindError::LibraryMissing, kPath};
    const KavroBindFailure refused{KavroBindError::LibraryNotLoadable,
                                   kPath + ": invalid ELF header"};
    const KavroBindFailure lacking{KavroBindError::FunctionMissing, "UpdateOutputs_ExtC"};
    const TextService english(LangEnglish);
    EXPECT_EQ(KavroBindFailureText(missing, english),
              "The device emulation library cannot be loaded:\n" + kPath);
    EXPECT_EQ(KavroBindFailureText(refused, english),
              "The device emulation library cannot be loaded:\n" + kPath + ": invalid ELF header");
    EXPECT_EQ(KavroBindFailureText(lacking, english),
              "The device emulation library lacks the function UpdateOutputs_ExtC.");
    // The translations are not compared word for word: the detail must appear, the placeholder
    // must be gone, and the text must differ from the English one, which catches an untranslated
    // entry.
    for (int offset : {LangPortuguese, LangPolish}) {
        SCOPED_TRACE(offset);
        const TextService texts(offset);
        for (const KavroBindFailure& failure : {missing, refused, lacking}) {
            const std::string text = KavroBindFailureText(failure, texts);
            EXPECT_NE(text.find(failure.detail), std::string::npos) << text;
            EXPECT_EQ(text.find("%1"), std::string::npos) << text;
            EXPECT_NE(text, KavroBindFailureText(failure, english));
        }
    }
}

}  // namespace
}  // namespace plinkqv
