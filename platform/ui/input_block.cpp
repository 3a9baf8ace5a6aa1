#include "platform/ui/input_block.h"

#include <QApplication>
#include <QEvent>

namespace plinkqv {
namespace {

// The events of a widget that a blocked area drops: the user's input and what would draw it
// as hovered or focused.
bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

}  // namespace

InputBlock::~InputBlock() { SetBlocked(false); }

bool InputBlock::InArea(const QWidget* widget) const {
    return widget && area_ && (widget == area_ || area_->isAncestorOf(widget));
}

void InputBlock::SetBlocked(bool blocked) {
    if (blocked == blocked_ || !area_) return;
    blocked_ = blocked;
    QList<QWidget*> widgets = area_->findChildren<QWidget*>();
    widgets.prepend(area_);
    if (blocked) {
        // As Qt does for a disabled widget, the focus inside the area goes.
        if (QWidget* focus = QApplication::focusWidget(); InArea(focus)) focus->clearFocus();
        for (QWidget* widget : widgets) {
            // Installed last, the filter sees the events before any other of the widget.
            widget->installEventFilter(this);
            focus_policies_.emplace_back(widget, widget->focusPolicy());
            widget->setFocusPolicy(Qt::NoFocus);
        }
        focus_guard_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
        return;
    }
    disconnect(focus_guard_);
    for (QWidget* widget : widgets) widget->removeEventFilter(this);
    // Backwards: a scroll area's viewport hands its policy on to the area it serves.
    for (auto kept = focus_policies_.rbegin(); kept != focus_policies_.rend(); ++kept)
        if (kept->first) kept->first->setFocusPolicy(kept->second);
    focus_policies_.clear();
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event) {
    if (blocked_ && IsInput(event->type())) return true;
    return QObject::eventFilter(watched, event);
}

// A focus given to a widget of the blocked area by code goes back: to the widget that had it
// outside the area, or nowhere.
void InputBlock::FocusChanged(QWidget* old, QWidget* now) {
    if (!blocked_ || !InArea(now)) return;
    if (old && !InArea(old))
        old->setFocus(Qt::OtherFocusReason);
    else
        now->clearFocus();
}

}  // namespace plinkqv
