/*
 * Turns a mail request into a flat list in which each option is followed by its value.
 */
#include "platform/desktop_services.h"

namespace plinkqv {

std::vector<std::string> XdgEmailArguments(const MailRequest& request) {
    std::vector<std::string> arguments = {"--utf8", "--subject", request.subject, "--body",
                                          request.body};
    // Without a path, the option and its value are both left out.
    if (!request.attachment_path.empty()) {
        arguments.push_back("--attach");
        arguments.push_back(request.attachment_path);
    }
    return arguments;
}

}  // namespace plinkqv
