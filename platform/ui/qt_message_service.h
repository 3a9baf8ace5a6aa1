#pragma once
// The program's message boxes, shown with Qt.
#include <memory>

#include <QMessageBox>

#include "platform/message_service.h"

class QWidget;

namespace plinkqv {

// Builds the box the service would show, without showing it.
std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, MsgIcon icon,
                                             MsgButtons buttons, const std::string& title,
                                             QWidget* parent);

// Maps the button the user pressed back to the program's answer.
MsgAnswer AnswerOf(QMessageBox::StandardButton button, MsgButtons buttons);

class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    using MessageService::Show;
    MsgAnswer Show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                   const std::string& title) override;

private:
    QWidget* parent_;
};

}  // namespace plinkqv
