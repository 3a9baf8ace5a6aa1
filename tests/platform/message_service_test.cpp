/*
 * Checks the message service that records what it is asked to show and answers from a script given
 * beforehand. Tests of other code can then run through message boxes without a user.
 */
#include "platform/recording_message_service.h"

#include <gtest/gtest.h>

namespace plinkqv {
namespace {

TEST(RecordingMessageService, RecordsAndAnswersFromItsScript) {
    RecordingMessageService messages;
    messages.Script({MsgAnswer::No});
    EXPECT_EQ(messages.Show("Save?", MsgIcon::Warning, MsgButtons::YesNoCancel), MsgAnswer::No);
    // Script used up: the first button.
    EXPECT_EQ(messages.Show("Again?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    // The first two calls leave out the title and get the default one; this call gives its own.
    EXPECT_EQ(messages.Show("Oops", MsgIcon::Critical, MsgButtons::RetryCancel, "Other"),
              MsgAnswer::Retry);
    ASSERT_EQ(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0].text, "Save?");
    EXPECT_EQ(messages.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(messages.messages[0].title, "P-LINK QV");
    EXPECT_EQ(messages.messages[2].title, "Other");
}

// The numbers are fixed and have gaps, so the enumerators cannot be left to count up by
// themselves.
TEST(RecordingMessageService, AnswersKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(MsgAnswer::Ok), 1);
    EXPECT_EQ(static_cast<int>(MsgAnswer::Cancel), 2);
    EXPECT_EQ(static_cast<int>(MsgAnswer::Yes), 6);
    EXPECT_EQ(static_cast<int>(MsgAnswer::No), 7);
}

}  // namespace
}  // namespace plinkqv
