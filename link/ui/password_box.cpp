/*
 * Sets up a caller-owned line edit for password entry through Qt's echo mode, length limit and
 * validator.
 */
#include "link/ui/password_box.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "link/session_guards.h"

namespace plinkqv {

void MakePasswordBox(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");  // "*"
    box->setMaxLength(static_cast<int>(kPasswordDigits));
    // The lower bound 0 keeps a short or empty entry acceptable; the box owns the validator.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString("[0-9]{0,%1}").arg(kPasswordDigits)), box));
    box->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText | Qt::ImhSensitiveData);
}

}  // namespace plinkqv
