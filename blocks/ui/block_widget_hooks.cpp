/*
 * Filters the events of widgets through handler functions, chiefly to keep refused characters out
 * of a list. An event that its handler reports as handled never reaches the watched widget; the
 * others go on as usual.
 */
#include "blocks/ui/block_widget_hooks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "editor/ui/text_box_widgets.h"

namespace plinkqv {
namespace {

// Keys such as Tab, Enter or Esc carry control characters or no text, so they give false and are
// not refused.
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
    // The hook belongs to `owner` and is deleted with it, which also ends its filtering.
    auto* hook = new WidgetEventHook(owner, [accepted = std::move(accepted)](QEvent& event) {
        if (event.type() != QEvent::KeyPress) return false;
        return RefusesTypedKey(static_cast<const QKeyEvent&>(event), accepted);
    });
    list->installEventFilter(hook);
    // While the list is open its popup view gets the keys, so the hook has to watch both.
    if (list->view()) list->view()->installEventFilter(hook);
}

void SetCurrentIndexIfChanged(QComboBox* list, int index) {
    if (!list || list->currentIndex() == index) return;
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(index);
}

}  // namespace plinkqv
