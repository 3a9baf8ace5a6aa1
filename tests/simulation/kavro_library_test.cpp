// The binding over the system's loader: the built emulation library running a program through
// its eighteen functions, and the three ways a library can fail the binding, each tried again by
// a later call.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/cell_vocabulary.h"
#include "document/ladder_program.h"
#include "link/device_program_image.h"
#include "link/lad_file.h"
#include "platform/program_folder.h"
#include "simulation/kavro_binding.h"
#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

using test::ScratchFolder;

constexpr uint8_t N(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }
constexpr uint8_t kLR = Wires(ConnLeft | ConnRight), H = CellHLink;

// A memory file of the program "I1 -> Q1, I8 -> Q2", saved while the device ran it, so that the
// device starts running it.
void WriteRunningProgram(const std::string& lad) {
    LadderProgram program;
    program.ladder_cells.fill(CellEmpty);
    const std::array<uint8_t, 2 * kRungBytes> rungs = {
        'I', N(1), kLR, H, H, kLR, H, H, kLR, CoilContactor, 'Q', N(1),
        'I', N(8), kLR, H, H, kLR, H, H, kLR, CoilContactor, 'Q', N(2)};
    std::copy(rungs.begin(), rungs.end(), program.ladder_cells.begin());
    DeviceProgramImage image;
    BuildDeviceImage(program, image, false);
    ASSERT_TRUE(WriteLadFile(lad, image, program.ext_modules).ok());
    std::string bytes = test::ReadBytes(lad);
    bytes[5] = 1;  // the run state saved in the header
    test::WriteBytes(lad, bytes);
}

TEST(KavroLibrary, RunsAProgramThroughTheBinding) {
    ScratchFolder folder;
    const std::string lad = folder.File("LAD.LAD");
    WriteRunningProgram(lad);
    DlLibraryLoader loader;
    KavroBinding kavro(loader, KAVRO_LIBRARY_PATH);
    ASSERT_TRUE(kavro.ResolveAll());

    kavro.InitialiseDLL(lad.c_str());
    kavro.StartDLLTimer();
    kavro.RunInfiniteLoopFunction(nullptr);  // reloads the program
    kavro.RunInfiniteLoopFunction(nullptr);  // starts the run
    kavro.UpdateInputs_Base(0x01);
    kavro.UpdateVoltage_Base(0, 1023);  // I8 on from the second value
    kavro.RunInfiniteLoopFunction(nullptr);
    EXPECT_EQ(kavro.UpdateOutputs_Base(), 0x03);
    kavro.UpdateInputs_Base(0x00);  // I8 too: the last setter wins
    kavro.RunInfiniteLoopFunction(nullptr);
    EXPECT_EQ(kavro.UpdateOutputs_Base(), 0x00);
    // No extension modules: their outputs stay off whatever their inputs.
    kavro.UpdateInputs_ExtA(0xFF);
    kavro.UpdateInputs_ExtB(0xFF);
    kavro.UpdateInputs_ExtC(0xFF);
    kavro.UpdateVoltage_ExtA(1023, 1023);
    kavro.UpdateVoltage_ExtB(1023, 1023);
    kavro.UpdateVoltage_ExtC(1023, 1023);
    kavro.SetNewKeyCode(6);
    kavro.RunInfiniteLoopFunction(nullptr);
    kavro.ResetNewKeyCode(6);
    EXPECT_EQ(kavro.UpdateOutputs_ExtA() | kavro.UpdateOutputs_ExtB() | kavro.UpdateOutputs_ExtC(),
              0);
    kavro.EndDLLTimer();
    EXPECT_TRUE(std::filesystem::exists(lad));
}

// The test binaries lie beside the library, as the program does.
TEST(KavroLibrary, LiesBesideTheExecutableWhereverTheProgramFolderIs) {
    ScratchFolder folder;
    ::setenv(kProgramFolderVariable, folder.path().c_str(), 1);
    const std::string path = KavroLibraryPath();
    ::unsetenv(kProgramFolderVariable);
    EXPECT_TRUE(path.ends_with("/libKavrodll.so")) << path;
    EXPECT_TRUE(std::filesystem::equivalent(path, KAVRO_LIBRARY_PATH)) << path;
}

// Each failing library, then the real library put in its place: the next call binds it.
TEST(KavroLibrary, EachFailureNamesItsCauseAndALaterCallTriesAgain) {
    struct Case {
        const char* name;
        const char* file;   // in the scratch folder; the lacking library when empty
        const char* bytes;  // what the file holds; no file when null
        KavroBindError cause;
    } cases[] = {
        {"missing", "libKavrodll.so", nullptr, KavroBindError::LibraryMissing},
        {"a text file", "libKavrodll.so", "not a library\n", KavroBindError::LibraryNotLoadable},
        {"lacking UpdateOutputs_ExtC", "", nullptr, KavroBindError::FunctionMissing},
    };
    const TextService texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = *c.file ? folder.File(c.file) : KAVRO_LACKING_LIBRARY_PATH;
        if (c.bytes) test::WriteBytes(path, c.bytes);
        DlLibraryLoader loader;
        KavroBinding kavro(loader, path);

        const Result<void, KavroBindFailure> resolved = kavro.ResolveAll();
        ASSERT_FALSE(resolved);
        EXPECT_EQ(resolved.error().cause, c.cause);
        const std::string named =
            c.cause == KavroBindError::FunctionMissing ? "UpdateOutputs_ExtC" : path;
        EXPECT_NE(KavroBindFailureText(resolved.error(), texts).find(named), std::string::npos);
        EXPECT_EQ(kavro.UpdateOutputs_ExtC(), 0);
        const std::string lad = folder.File("LAD.LAD");
        kavro.InitialiseDLL(lad.c_str());
        if (c.cause == KavroBindError::FunctionMissing) {
            EXPECT_EQ(kavro.UpdateOutputs_ExtB(), 3);  // the other functions are bound
            continue;
        }
        EXPECT_FALSE(std::filesystem::exists(lad));
        std::filesystem::copy_file(KAVRO_LIBRARY_PATH, path,
                                   std::filesystem::copy_options::overwrite_existing);
        kavro.InitialiseDLL(lad.c_str());
        EXPECT_TRUE(std::filesystem::exists(lad)) << "the device made its memory file";
        EXPECT_TRUE(kavro.ResolveAll());
    }
}

}  // namespace
}  // namespace plinkqv
