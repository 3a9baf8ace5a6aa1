// The main of every GoogleTest binary: the tests start without the program's own variables.
#include <gtest/gtest.h>

#include "tests/support/program_environment.h"

int main(int argc, char** argv) {
    plinkqv::test::ClearProgramEnvironment();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
