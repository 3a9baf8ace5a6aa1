#pragma once
// Help, mail and the other services of the desktop the program runs on.
#include <string>
#include <vector>

namespace plinkqv {

// The property of a window or menu item that holds its help context id (F1 opens that topic).
inline constexpr const char* kHelpContextIdProperty = "helpContextId";

class HelpService {
public:
    virtual ~HelpService() = default;
    // Opens the help file at the topic of a context id.
    virtual void ShowHelp(int context_id) = 0;
};

struct MailRequest {
    std::string subject;
    std::string body;
    std::string attachment_path;
    std::string attachment_name;
};

class MailComposer {
public:
    virtual ~MailComposer() = default;
    // Opens the user's mail program with a new message; false with `error` when it cannot.
    virtual bool Compose(const MailRequest& request, std::string& error) = 0;
};

// The argument list for xdg-email; the values are arguments, never shell text.
std::vector<std::string> XdgEmailArguments(const MailRequest& request);

}  // namespace plinkqv
