/*
 * Shows the program's messages as modal Qt boxes and translates between its enums and Qt's in both
 * directions. Show builds the box with BuildMessageBox, runs it, and hands the pressed button to
 * AnswerOf. DefaultAnswer serves both the preselected button and the fallback answer, so the two
 * stay in step.
 */
#include "platform/ui/qt_message_service.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QString>

namespace plinkqv {
namespace {

QMessageBox::Icon QtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Preselects the button that matches DefaultAnswer, so Enter gives the same answer AnswerOf falls
// back to. Answers without a case of their own lead to Ok.
QMessageBox::StandardButton QtFirstButton(MsgButtons buttons) {
    switch (DefaultAnswer(buttons)) {
    case MsgAnswer::Abort: return QMessageBox::Abort;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    default: return QMessageBox::Ok;
    }
}

// A box over its window, centred on the screen the program started on while that window is not
// shown (a box of the start-up, before the main window is): Qt would centre it on the hidden
// window's place.
class PlacedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box and centres it on its window
        // A spontaneous event comes from the window system, for example on restoring a minimized
        // box, and must not recentre it. WA_Moved means the box was given a position explicitly,
        // which is kept.
        if (event->spontaneous() || testAttribute(Qt::WA_Moved)) return;
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (owner && owner->isVisible()) return;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The frame includes the title bar, and move() places the frame's corner, so the whole
            // window is centred and not just its contents.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            // move() sets WA_Moved; left set, it would make the next showing return early above
            // and skip the centring.
            move(frame.topLeft());
            setAttribute(Qt::WA_Moved, false);  // placed for this showing only
        }
    }
};

}  // namespace

// The returned pointer owns the box even though it also has a Qt parent, so the box has to be
// destroyed before that parent is.
std::unique_ptr<QMessageBox> BuildMessageBox(const std::string& text, MsgIcon icon,
                                             MsgButtons buttons, const std::string& title,
                                             QWidget* parent) {
    auto box = std::make_unique<PlacedMessageBox>(QtIcon(icon), QString::fromStdString(title),
                                                  QString::fromStdString(text), QtButtons(buttons),
                                                  parent);
    // Plain text keeps Qt from guessing at rich text: a message containing "<b>" shows those
    // characters as they are.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QtFirstButton(buttons));
    // Closing the box without a choice answers Cancel where there is one, else the first button.
    if (buttons == MsgButtons::OkCancel || buttons == MsgButtons::YesNoCancel ||
        buttons == MsgButtons::RetryCancel)
        box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

// A button without a case, such as NoButton, is answered from the button set: Cancel for the three
// sets that have one, otherwise DefaultAnswer. NoButton with YesNoCancel thus gives Cancel.
MsgAnswer AnswerOf(QMessageBox::StandardButton button, MsgButtons buttons) {
    switch (button) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Abort: return MsgAnswer::Abort;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Ignore: return MsgAnswer::Ignore;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: break;
    }
    if (buttons == MsgButtons::OkCancel || buttons == MsgButtons::YesNoCancel ||
        buttons == MsgButtons::RetryCancel)
        return MsgAnswer::Cancel;
    return DefaultAnswer(buttons);
}

MsgAnswer QtMessageService::Show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                                 const std::string& title) {
    auto box = BuildMessageBox(text, icon, buttons, title, parent_);
    // For standard buttons exec() returns the StandardButton value as an int, hence the cast back.
    auto pressed = static_cast<QMessageBox::StandardButton>(box->exec());
    return AnswerOf(pressed, buttons);
}

}  // namespace plinkqv
