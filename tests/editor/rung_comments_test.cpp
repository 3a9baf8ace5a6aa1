#include "editor/rung_comments.h"

#include "tests/editor/editor_fixture.h"

namespace plinkqv::test {
namespace {

class RungCommentsTest : public EditorTest {};

TEST_F(RungCommentsTest, TypedCharacters) {
    struct Case {
        char32_t key;
        bool accepted;
    };
    const Case cases[] = {
        {U'A', true},   {U'z', true},   {U'7', true},       {U' ', true},  {U'.', true},
        {U'\b', true},  {0x16, true},   {U'#', false},      {U',', false}, {U'&', false},
        {U'\r', false}, {U'\n', false}, {U'\u00E9', false}, {U'-', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RungCommentKeyAccepted(c.key, false), c.accepted) << int(c.key);
        EXPECT_FALSE(RungCommentKeyAccepted(c.key, true)) << int(c.key);  // simulation
    }
}

TEST_F(RungCommentsTest, ChangeKeepsCommentCharactersOfTheRungShown) {
    state.top_rung = 40;
    EXPECT_EQ(RungCommentEdited(ctx, 3, "a,b").text, "ab");  // pasted text too
    EXPECT_EQ(program.rung_comments[43], "ab");
    EXPECT_TRUE(program_modified);
    EXPECT_EQ(RungCommentEdited(ctx, 3, "ab\n# c.\u00E9").text, "ab c.");
    EXPECT_EQ(program.rung_comments[43], "ab c.");
    EXPECT_EQ(program.rung_comments[3], "");

    // A change that keeps nothing new changes nothing.
    program_modified = false;
    EXPECT_EQ(RungCommentEdited(ctx, 3, "ab c.,").text, "ab c.");
    EXPECT_FALSE(program_modified);

    // The last rung; rows outside the box range write nothing.
    state.top_rung = kMaxTopRung;
    EXPECT_EQ(RungCommentEdited(ctx, 9, "end").text, "end");
    EXPECT_EQ(program.rung_comments[kRungCount - 1], "end");
    const auto before = program.rung_comments;
    EXPECT_EQ(RungCommentEdited(ctx, 10, "x,").text, "x");
    EXPECT_EQ(RungCommentEdited(ctx, -1, "x").text, "x");
    EXPECT_EQ(program.rung_comments, before);
}

TEST_F(RungCommentsTest, FillingAndSimulationWriteNothing) {
    program.rung_comments[2] = "kept";
    state.filling_comment_boxes = true;
    EXPECT_EQ(RungCommentEdited(ctx, 2, "x,y").text, "x,y");  // code shows the text as it is
    state.filling_comment_boxes = false;
    simulation_running = true;
    // The box goes back, its cursor where the edit began.
    EXPECT_EQ(RungCommentEdited(ctx, 2, "kept more"), (KeptEdit{"kept", 4}));
    EXPECT_EQ(program.rung_comments[2], "kept");
    EXPECT_FALSE(program_modified);
}

TEST_F(RungCommentsTest, AtMost600CharactersAndAnInsertionIsCut) {
    const std::string full(kRungCommentMaxLength - 2, 'a');
    program.rung_comments[0] = full;
    // "xyz" pasted after the second character: only "xy" fits; the text after it stays.
    const KeptEdit cut = RungCommentEdited(ctx, 0, "aa" + std::string("xyz") + full.substr(2));
    EXPECT_EQ(cut.text, "aaxy" + full.substr(2));
    EXPECT_EQ(cut.cursor, 4u);  // behind the kept "xy", not where the paste ended
    // Full: a typed character at the end goes nowhere.
    const std::string now = program.rung_comments[0];
    ASSERT_EQ(now.size(), size_t(kRungCommentMaxLength));
    program_modified = false;
    EXPECT_EQ(RungCommentEdited(ctx, 0, now + "b").text, now);
    EXPECT_FALSE(program_modified);
    // Refused characters do not count against the length.
    EXPECT_EQ(RungCommentEdited(ctx, 0, now.substr(1) + ",,,").text, now.substr(1));
}

}  // namespace
}  // namespace plinkqv::test
