/*
 * Attaches plain callbacks to the block dialogs' controls as event filters. Each helper wraps a
 * key test or a focus watcher in a hook object, makes the owner its parent and installs it on the
 * control. The hook runs its callback on an event and swallows it when the answer is true. Removal
 * finds the hooks as direct children of the owner, so it must get the same owner that was passed
 * when they were installed.
 */
#include "blocks/block_widget_hooks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "editor/text_box_widgets.h"

namespace plinkqv {
namespace {

// Keys such as Enter or Backspace can carry control characters as text, so a text that is not
// empty does not yet count as typing.
bool TypesPrintable(const QKeyEvent& key) {
    for (const QChar c : key.text())
        if (c.isPrint()) return true;
    return false;
}

}  // namespace

bool RefusesTypedKey(const QKeyEvent& key, const std::function<bool(char32_t)>& accepted) {
    return TypesPrintable(key) && TypesRefusedCharacter(key, accepted);
}

WidgetEventHook::WidgetEventHook(QWidget* owner, std::function<bool(QEvent&)> handle)
    : QObject(owner), handle_(std::move(handle)) {}

bool WidgetEventHook::eventFilter(QObject* watched, QEvent* event) {
    if (event && handle_ && handle_(*event)) return true;
    return QObject::eventFilter(watched, event);
}

void DiscardTypedCharacters(QWidget* owner, QComboBox* list,
                            std::function<bool(char32_t)> accepted) {
    if (!list) return;
    auto* hook = new WidgetEventHook(owner, [accepted = std::move(accepted)](QEvent& event) {
        if (event.type() != QEvent::KeyPress) return false;
        return RefusesTypedKey(static_cast<const QKeyEvent&>(event), accepted);
    });
    list->installEventFilter(hook);
    // The open drop-down is a separate widget with its own key events, so the same hook goes on
    // both.
    if (list->view()) list->view()->installEventFilter(hook);
}

void WatchNumericBox(QWidget* owner, QLineEdit* box, std::function<void()> left) {
    if (!box) return;
    QPointer<QLineEdit> guarded(box);
    auto* hook = new WidgetEventHook(owner, [guarded, left = std::move(left)](QEvent& event) {
        if (event.type() == QEvent::FocusIn) {
            // After the mouse press that brought the focus, which would place the cursor.
            QTimer::singleShot(0, guarded.data(), [guarded] {
                if (guarded) guarded->selectAll();
            });
        } else if (event.type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && left)
                left();
        }
        // Focus events are only observed; swallowing them would keep the box from handling its own
        // focus change.
        return false;
    });
    box->installEventFilter(hook);
}

void SetCurrentIndexIfChanged(QComboBox* list, int index) {
    if (!list || list->currentIndex() == index) return;
    // Without this, handlers connected to the list would take the program's change for a choice of
    // the user.
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index);
}

void RemoveWidgetHooks(QWidget* owner) {
    if (!owner) return;
    // A deleted filter leaves its controls' filter lists by itself.
    qDeleteAll(owner->findChildren<WidgetEventHook*>(Qt::FindDirectChildrenOnly));
}

}  // namespace plinkqv
