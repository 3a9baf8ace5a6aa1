#include "document/ladder_program.h"
#include "document/session_flags.h"

#include <gtest/gtest.h>

#include "tests/support/document_fixtures.h"

namespace plinkqv {
namespace {

TEST(ProgramDocument, ResetToNewProgramIsAnEmptyUntitledModelOne) {
    LadderProgram p = test::FilledProgram();
    p.gbytAnalogParams[AnalogIndex(5, 3)] = 77;
    p.gbytTextMsgUsed[4] = 1;
    ResetToNewProgram(p);
    test::ExpectEmptyContents(p);
    EXPECT_EQ(p.gintModel, 1);
    EXPECT_EQ(p.gintExtModules, (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(p.gstrProgramTitle, "Untitled.q64");
    EXPECT_EQ(p.gstrProgramPath, "");
    EXPECT_EQ(p.gbytAnalogParams[AnalogIndex(5, 3)], 77);  // row 5 is never reset
    EXPECT_EQ(p.gbytTextMsgUsed[4], 1);                    // recomputed by the next check
}

TEST(ProgramDocument, ClearProgramContentsKeepsModelModulesAndName) {
    LadderProgram p = test::FilledProgram();
    p.gbytAnalogParams[AnalogIndex(5, 0)] = 9;
    ClearProgramContents(p);
    test::ExpectEmptyContents(p);
    EXPECT_EQ(p.gintModel, 3);
    EXPECT_EQ(p.gintExtModules, (std::array<int16_t, 3>{1, 0, 1}));
    EXPECT_EQ(p.gstrProgramTitle, "plant.q64");
    EXPECT_EQ(p.gstrProgramPath, "/home/user/plant.q64");
    EXPECT_EQ(p.gbytAnalogParams[AnalogIndex(5, 0)], 9);
    for (uint8_t used : p.gbytTextMsgUsed) EXPECT_EQ(used, 0);
}

TEST(ProgramDocument, ARungIsEmptyOnlyWhenEveryByteIs128) {
    LadderProgram p;
    ResetToNewProgram(p);
    for (int rung : {0, 1, 248, 249}) EXPECT_TRUE(RungIsEmpty(p, rung)) << rung;
    EXPECT_TRUE(RungIsEmpty(p, -1));
    EXPECT_TRUE(RungIsEmpty(p, kRungCount));
    // Any one byte of a rung makes it used: contact, number, wire or coil, and only that rung.
    for (int slot = 0; slot < kRungBytes; ++slot) {
        for (uint8_t value : {uint8_t{0}, uint8_t{127}, uint8_t{129}, uint8_t{255}}) {
            p.gbytLadderCells[static_cast<size_t>(7 * kRungBytes + slot)] = value;
            EXPECT_FALSE(RungIsEmpty(p, 7)) << slot << " " << int(value);
            EXPECT_TRUE(RungIsEmpty(p, 6));
            EXPECT_TRUE(RungIsEmpty(p, 8));
        }
        p.gbytLadderCells[static_cast<size_t>(7 * kRungBytes + slot)] = CellEmpty;
        EXPECT_TRUE(RungIsEmpty(p, 7)) << slot;
    }
}

TEST(ProgramDocument, CaptionNamesTitleAndPath) {
    LadderProgram p;
    p.gstrProgramTitle = "a.q64";
    p.gstrProgramPath = "/x/a.q64";
    EXPECT_EQ(MainCaption(p), "P-LINK QV      ( a.q64 )  ( /x/a.q64 )");
}

TEST(SessionFlags, StopEndsTheSimulationAndAsksLoopsToStop) {
    SessionFlags session;
    session.gblnSimulationRunning = true;
    session.gblnSimulationWithDevice = true;
    session.gblnProgramModified = true;
    StopSimulation(session);
    EXPECT_FALSE(session.gblnSimulationRunning);
    EXPECT_TRUE(session.gblnAbortComm);
    EXPECT_TRUE(session.gblnProgramModified);
    EXPECT_TRUE(session.gblnSimulationWithDevice);  // the session's end clears it
}

}  // namespace
}  // namespace plinkqv
