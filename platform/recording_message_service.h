#pragma once
// A message service for tests: records every box and answers from a script.
#include <deque>
#include <string>
#include <vector>

#include "platform/message_service.h"

namespace plinkqv {

struct RecordedMessage {
    std::string text;
    MsgIcon icon;
    MsgButtons buttons;
    std::string title;
};

class RecordingMessageService : public MessageService {
public:
    using MessageService::Show;
    MsgAnswer Show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                   const std::string& title) override;

    // Answers given in order; once they run out every box gets its first button.
    void Script(std::initializer_list<MsgAnswer> answers);

    std::vector<RecordedMessage> messages;

private:
    std::deque<MsgAnswer> answers_;
};

}  // namespace plinkqv
