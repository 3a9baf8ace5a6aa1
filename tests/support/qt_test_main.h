#pragma once
// The main of a Qt Test binary: it clears the program's own environment variables, starts Qt on
// the test's display as the program starts it, then runs several test objects in turn in the
// program's window font; its exit status is 1 when any failed.
#include <QApplication>
#include <QtTest>

#include "localization/desktop_scale.h"
#include "localization/ui/window_font.h"
#include "tests/support/program_environment.h"

namespace plinkqv::test {

template <typename Tests>
int RunQtTest(int argc, char** argv) {
    Tests tests;
    return QTest::qExec(&tests, argc, argv);
}

template <typename... Tests>
int RunQtTests(int argc, char** argv) {
    ClearProgramEnvironment();
    UnscaledDisplayStart display;  // as the program starts, on the display of the test
    QApplication app(argc, argv);
    display.GiveBackDesktopScale();
    UseWindowFont();
    int failed = 0;
    ((failed += RunQtTest<Tests>(argc, argv)), ...);  // in order, each one run
    return failed == 0 ? 0 : 1;
}

}  // namespace plinkqv::test
