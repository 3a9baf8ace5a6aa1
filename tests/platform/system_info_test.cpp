#include "platform/system_info.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(SystemInfo, NamesTheSystemFromItsReleaseFile) {
    EXPECT_EQ(OsReleaseName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(OsReleaseName("NAME=Arch\n"), "Arch");
    EXPECT_EQ(OsReleaseName("ID=x\n"), "");
    EXPECT_FALSE(GetWindowsVersionName().empty());
    EXPECT_FALSE(IsRunningOnWow64());
}

}  // namespace
}  // namespace plinkqv
