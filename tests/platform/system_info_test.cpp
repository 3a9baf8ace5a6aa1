/*
 * Checks what is found out about the running system: its name from the text of a release file, and
 * a cable driver from folders below a given root.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace plinkqv {
namespace {

// PRETTY_NAME wins over NAME, quotes are dropped, and a text with neither gives an empty name.
TEST(SystemInfo, NamesTheSystemFromItsReleaseFile) {
    EXPECT_EQ(OsReleaseName(
                  "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(OsReleaseName("NAME=Arch\n"), "Arch");
    EXPECT_EQ(OsReleaseName("ID=x\n"), "");
    EXPECT_FALSE(GetWindowsVersionName().empty());
    EXPECT_FALSE(IsRunningOnWow64());
}

TEST(SystemInfo, FindsTheCableDriverLoadedOrBuiltIn) {
    namespace fs = std::filesystem;
    // The empty place stands for a system without the driver. Each round has a fresh folder, so
    // either place must be enough by itself.
    for (const char* place : {"", "bus/usb-serial/drivers/cp210x", "module/cp210x"}) {
        test::ScratchFolder sys;
        if (*place) fs::create_directories(sys.File(place));
        EXPECT_EQ(UsbSerialDriverPresent(sys.path()), *place != 0) << place;
    }
}

}  // namespace
}  // namespace plinkqv
