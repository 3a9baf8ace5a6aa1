#pragma once
// Message boxes as the logic sees them: a text, an icon and a set of buttons, answered with the
// button the user chose. The program shows them with Qt; tests script the answers.
#include <string>

#include "platform/run_time_error.h"

namespace plinkqv {

inline constexpr const char* kProgramTitle = "P-LINK QV";

// The description of a run-time error: a table index past its table.
inline constexpr const char* kSubscriptOutOfRange =
    RunTimeErrorText(RunTimeError::SubscriptOutOfRange);

enum class MsgIcon { None, Critical, Question, Warning, Information };

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// The answers keep the values the program has always used for them.
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgAnswer Show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                           const std::string& title) = 0;

    MsgAnswer Show(const std::string& text, MsgIcon icon = MsgIcon::None,
                   MsgButtons buttons = MsgButtons::Ok) {
        return Show(text, icon, buttons, kProgramTitle);
    }
};

// The answer a box gives when it is closed without a choice: its first button.
MsgAnswer DefaultAnswer(MsgButtons buttons);

}  // namespace plinkqv
