#pragma once
// Help through the desktop's handler for the help file, mail through xdg-email.
#include <string>

#include "platform/desktop_services.h"
#include "platform/message_service.h"

namespace plinkqv {

class QtHelpService : public HelpService {
public:
    QtHelpService(std::string help_file, MessageService& messages)
        : help_file_(std::move(help_file)), messages_(messages) {}
    void ShowHelp(int context_id) override;

private:
    std::string help_file_;
    MessageService& messages_;
};

class XdgMailComposer : public MailComposer {
public:
    bool Compose(const MailRequest& request, std::string& error) override;
};

}  // namespace plinkqv
