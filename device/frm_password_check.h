#pragma once
// frmPasswordCheck, the small modal prompt for the device password that the password gate shows
// before a device with a password is changed: four digits, OK or Cancel.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/session_guards.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "platform/message_service.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace plinkqv {

class frmPasswordCheck : public QDialog {
    Q_OBJECT
public:
    frmPasswordCheck(MessageService& messages, const TextService& texts, ScreenMetrics& metrics,
                     QWidget* parent = nullptr);

    // The number entered once the prompt has closed; -1 after Cancel or the close box.
    int16_t EnteredPassword = -1;

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* OKButton;
    QPushButton* CancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKButton_Click();

    MessageService& messages_;
    const TextService& texts_;
};

// The program's prompt: a new frmPasswordCheck for every question, run modally.
class PasswordCheckPrompt final : public PasswordPrompt {
public:
    PasswordCheckPrompt(MessageService& messages, const TextService& texts, ScreenMetrics& metrics,
                        std::function<void(QDialog&)> run_modal, std::function<QWidget*()> parent);
    std::optional<uint16_t> AskDevicePassword() override;

private:
    MessageService& messages_;
    const TextService& texts_;
    ScreenMetrics& metrics_;
    std::function<void(QDialog&)> run_modal_;
    std::function<QWidget*()> parent_;
};

}  // namespace plinkqv
