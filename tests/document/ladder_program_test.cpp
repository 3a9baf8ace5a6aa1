/*
 * Checks how a ladder program is emptied and how a session's flags change when a simulation is
 * stopped. A reset gives an untitled program of model 1, while clearing the contents keeps model,
 * modules, title and path; both leave analog row 5 as they find it. Rung emptiness is tried byte
 * by byte, with the neighbouring rungs as a control.
 */
#include "document/ladder_program.h"
#include "document/session_flags.h"

#include <gtest/gtest.h>

#include "tests/support/document_fixtures.h"

namespace plinkqv {
namespace {

TEST(ProgramDocument, ResetToNewProgramIsAnEmptyUntitledModelOne) {
    LadderProgram p = test::FilledProgram();
    p.analog_params[AnalogIndex(5, 3)] = 77;
    p.text_message_used[4] = 1;
    ResetToNewProgram(p);
    test::ExpectEmptyContents(p);
    EXPECT_EQ(p.model, 1);
    EXPECT_EQ(p.ext_modules, (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(p.program_title, "Untitled.q64");
    EXPECT_EQ(p.program_path, "");
    EXPECT_EQ(p.analog_params[AnalogIndex(5, 3)], 77);  // row 5 is never reset
    EXPECT_EQ(p.text_message_used[4], 1);               // recomputed by the next check
}

TEST(ProgramDocument, ClearProgramContentsKeepsModelModulesAndName) {
    LadderProgram p = test::FilledProgram();
    p.analog_params[AnalogIndex(5, 0)] = 9;
    ClearProgramContents(p);
    test::ExpectEmptyContents(p);
    EXPECT_EQ(p.model, 3);
    EXPECT_EQ(p.ext_modules, (std::array<int16_t, 3>{1, 0, 1}));
    EXPECT_EQ(p.program_title, "plant.q64");
    EXPECT_EQ(p.program_path, "/home/user/plant.q64");
    EXPECT_EQ(p.analog_params[AnalogIndex(5, 0)], 9);
    // The marks must all be 0 after this call, whereas ResetToNewProgram leaves a mark of 1
    // standing.
    for (uint8_t used : p.text_message_used) EXPECT_EQ(used, 0);
}

TEST(ProgramDocument, ARungIsEmptyOnlyWhenEveryByteIs128) {
    LadderProgram p;
    ResetToNewProgram(p);
    for (int rung : {0, 1, 248, 249}) EXPECT_TRUE(RungIsEmpty(p, rung)) << rung;
    // The indexes just outside the range, -1 and kRungCount, answer as empty rungs instead of
    // failing.
    EXPECT_TRUE(RungIsEmpty(p, -1));
    EXPECT_TRUE(RungIsEmpty(p, kRungCount));
    // Any one byte of a rung makes it used: contact, number, wire or coil, and only that rung.
    for (int slot = 0; slot < kRungBytes; ++slot) {
        // 127 and 129 lie on either side of the empty value 128, and 0 and 255 are the ends of a
        // byte, so a comparison in one direction only would be caught.
        for (uint8_t value : {uint8_t{0}, uint8_t{127}, uint8_t{129}, uint8_t{255}}) {
            p.ladder_cells[static_cast<size_t>(7 * kRungBytes + slot)] = value;
            EXPECT_FALSE(RungIsEmpty(p, 7)) << slot << " " << int(value);
            EXPECT_TRUE(RungIsEmpty(p, 6));
            EXPECT_TRUE(RungIsEmpty(p, 8));
        }
        // Restoring the slot keeps a single used byte per pass; otherwise an earlier slot would
        // hide one that is not looked at.
        p.ladder_cells[static_cast<size_t>(7 * kRungBytes + slot)] = CellEmpty;
        EXPECT_TRUE(RungIsEmpty(p, 7)) << slot;
    }
}

TEST(ProgramDocument, CaptionNamesTitleAndPath) {
    LadderProgram p;
    p.program_title = "a.q64";
    p.program_path = "/x/a.q64";
    EXPECT_EQ(MainCaption(p), "P-LINK QV      ( a.q64 )  ( /x/a.q64 )");
}

TEST(SessionFlags, StopEndsTheSimulationAndAsksLoopsToStop) {
    SessionFlags session;
    session.simulation_running = true;
    session.simulation_with_device = true;
    session.program_modified = true;
    StopSimulation(session);
    EXPECT_FALSE(session.simulation_running);
    EXPECT_TRUE(session.abort_comm);
    EXPECT_TRUE(session.program_modified);
    EXPECT_TRUE(session.simulation_with_device);  // the session's end clears it
}

}  // namespace
}  // namespace plinkqv
