/*
 * Hands the help file and mail requests to the desktop's own programs; help failures are shown in
 * a message box, mail failures are returned to the caller as text.
 */
#include "platform/ui/qt_desktop_services.h"

#include <filesystem>

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace plinkqv {

void QtHelpService::ShowHelp(int /*context_id*/) {
    // The desktop's viewer opens the file itself; it has no way to take a topic number.
    std::error_code error;
    // The error code keeps this check from throwing; a folder or an unreadable path is reported as
    // not found too.
    if (!std::filesystem::is_regular_file(help_file_, error)) {
        messages_.Show("The help file " + help_file_ + " was not found.", MsgIcon::Information,
                       MsgButtons::Ok);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(help_file_))))
        messages_.Show("No program is set up to open " + help_file_ + ".", MsgIcon::Information,
                       MsgButtons::Ok);
}

bool XdgMailComposer::Compose(const MailRequest& request, std::string& error) {
    QStringList arguments;
    for (const std::string& argument : XdgEmailArguments(request))
        arguments << QString::fromStdString(argument);
    // Success means only that xdg-email was started: it runs detached, and its outcome is not
    // awaited.
    if (!QProcess::startDetached("xdg-email", arguments)) {
        error = "The mail program could not be started (xdg-email).";
        return false;
    }
    return true;
}

}  // namespace plinkqv
