#pragma once
// PasswordCheckDialog: asks for the device password, four digits, before a transfer or a command
// that changes a protected device. The gate that shows it compares the number; the window only
// takes the digits and never shows them.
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

inline constexpr int kVerifyPasswordCaption = 4089;

struct PasswordCheckParts {
    const TextService& texts;
    MessageService& messages;
    ScreenMetrics& metrics;
};

class PasswordCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordCheckDialog(PasswordCheckParts parts, QWidget* parent = nullptr);

    QLabel* PasswordLabel;
    QLineEdit* PasswordDigitsBox;  // at most four digits, typed or pasted, each shown as "*"
    QPushButton* OkButton;
    QPushButton* CancelButton;

    // -1 while no password was entered (Cancel, the close box); else 0 to 9999.
    int16_t EnteredPassword = -1;

    void OkButton_Click();

    // Every close (OK, Cancel, the close box) leaves the box empty: no digits stay behind.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    PasswordCheckParts parts_;
    bool activated_ = false;
};

// The program's password prompt: a new PasswordCheckDialog for every question, run modally.
class PasswordCheckPrompt final : public PasswordPrompt {
public:
    PasswordCheckPrompt(PasswordCheckParts parts, std::function<void(QDialog&)> run_modal,
                        std::function<QWidget*()> parent);
    std::optional<uint16_t> AskDevicePassword() override;

private:
    PasswordCheckParts parts_;
    std::function<void(QDialog&)> run_modal_;
    std::function<QWidget*()> parent_;
};

}  // namespace plinkqv
