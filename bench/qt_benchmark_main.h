#pragma once
// A benchmark binary's main over a QCoreApplication (the serial port needs one).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace plinkqv::test {

inline int RunQtBenchmarks(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace plinkqv::test
