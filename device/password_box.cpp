#include "device/password_box.h"

#include <QLineEdit>
#include <QValidator>

#include "device/device_utilities.h"

namespace plinkqv {
namespace {

// Keeps the digits of every change, the first four, wherever the text came from.
class PasswordDigits final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override {
        const std::string kept = PasswordBoxText(input.toStdString());
        if (QString::fromStdString(kept) != input) {
            // The cursor stays after the digits that stood before it.
            const std::string before = PasswordBoxText(input.left(position).toStdString());
            input = QString::fromStdString(kept);
            position = static_cast<int>(std::min(before.size(), kept.size()));
        }
        return Acceptable;
    }
};

}  // namespace

void MakePasswordBox(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");  // "*"
    QFont font("Arial");
    font.setPointSizeF(8.25);
    font.setBold(true);
    box->setFont(font);
    box->setValidator(new PasswordDigits(box));
    box->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhSensitiveData);
}

}  // namespace plinkqv
