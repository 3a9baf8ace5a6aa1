// Files dropped on the editor window and its mouse wheel.
#include <gtest/gtest.h>

#include "editor/dropped_files.h"
#include "editor/editor_state.h"
#include "editor/mouse_wheel.h"
#include "platform/recording_message_service.h"

namespace plinkqv {
namespace {

TEST(DroppedFiles, OnlyTheFirstAndOnlyExactlyQ64) {
    struct Case {
        std::vector<std::string> files;
        std::optional<std::string> opened;
        bool refused;
    };
    const Case cases[] = {
        {{"/p/plant.q64"}, "/p/plant.q64", false},
        {{"/p/a.q64", "/p/b.q64"}, "/p/a.q64", false},
        {{"/p/x.Q64"}, std::nullopt, true},
        {{"/p/notes.txt", "/p/b.q64"}, std::nullopt, true},
        {{"/p/old.q61"}, std::nullopt, true},
        {{"q64"}, std::nullopt, true},
        {{".q64"}, ".q64", false},
        {{}, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the count below is that case's own. An empty drop opens
        // nothing and also stays silent.
        RecordingMessageService messages;
        EXPECT_EQ(DroppedProgramFile(c.files, messages), c.opened);
        ASSERT_EQ(messages.messages.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages.messages[0].text, "This is not a .Q64 file.");
            EXPECT_EQ(messages.messages[0].icon, MsgIcon::Warning);
            EXPECT_EQ(messages.messages[0].buttons, MsgButtons::Ok);
            EXPECT_EQ(messages.messages[0].title, "Error");
        }
    }
}

// Only the sign of the vertical delta counts, not its size: 720 moves from 10 to 9 just as 120
// does.
TEST(MouseWheel, OneRungPerEvent) {
    struct Case {
        WheelTurn turn;
        int value;
        std::optional<int> after;
    };
    // At either end of the range the result is the unchanged value, whereas nullopt means the
    // event does not scroll at all. With -60 and 30 together the vertical part wins, and 10
    // becomes 11.
    const Case cases[] = {
        {{120, 0, false}, 10, 9},
        {{-120, 0, false}, 10, 11},
        {{0, 0, false}, 10, 11},  // a zero delta scrolls down
        {{720, 0, false}, 10, 9},
        {{-8, 0, false}, 10, 11},
        {{120, 0, false}, 0, 0},
        {{-120, 0, false}, kMaxTopRung, kMaxTopRung},
        {{0, 0, false}, kMaxTopRung, kMaxTopRung},
        {{0, 120, false}, 10, std::nullopt},  // horizontal only
        {{0, 0, true}, 10, std::nullopt},     // a touchpad's begin or end
        {{-60, 30, false}, 10, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WheelScrollValue(c.turn, c.value, 0, kMaxTopRung), c.after)
            << c.turn.vertical << " " << c.turn.horizontal << " at " << c.value;
}

}  // namespace
}  // namespace plinkqv
