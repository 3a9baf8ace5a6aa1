/*
 * Stores each box in messages and takes its answer from the front of a queue; Script appends at
 * the back, so answers from several calls follow one another in order.
 */
#include "platform/recording_message_service.h"

namespace plinkqv {

MsgAnswer RecordingMessageService::Show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                                        const std::string& title) {
    messages.push_back({text, icon, buttons, title});
    if (answers_.empty()) return DefaultAnswer(buttons);
    MsgAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void RecordingMessageService::Script(std::initializer_list<MsgAnswer> answers) {
    answers_.insert(answers_.end(), answers.begin(), answers.end());
}

}  // namespace plinkqv
