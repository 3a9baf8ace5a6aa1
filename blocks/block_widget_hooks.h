#pragma once
// Event hooks the block dialogs' own controls share: lists that take no typed characters and
// numeric boxes that select their text on entry and report when the user leaves them.
#include <QObject>
#include <functional>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace plinkqv {

// One hook on one control, owned by the dialog window; `handle` returns true to swallow an event.
class WidgetEventHook : public QObject {
    Q_OBJECT
public:
    WidgetEventHook(QWidget* owner, std::function<bool(QEvent&)> handle);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(QEvent&)> handle_;
};

// Whether the key types a printable character that `accepted` refuses. Keys that type nothing
// printable (Tab, Enter, Esc, Backspace, Delete, the arrows, shortcuts) are never refused.
bool RefusesTypedKey(const QKeyEvent& key, const std::function<bool(char32_t)>& accepted);

// The list and its drop-down discard every printable character `accepted` refuses; navigation,
// Enter, Esc and Tab keep their meaning.
void DiscardTypedCharacters(QWidget* owner, QComboBox* list,
                            std::function<bool(char32_t)> accepted);

// The box selects its whole text when it gets the focus and calls `left` when the focus moves to
// another control (not when the window only deactivates or a menu pops up).
void WatchNumericBox(QWidget* owner, QLineEdit* box, std::function<void()> left);

// Selects item `index` (-1: none) with the list's signals quiet; a list showing it is left alone.
void SetCurrentIndexIfChanged(QComboBox* list, int index);

// Removes the hooks of `owner`: a window going away must not run its handlers on the way.
void RemoveWidgetHooks(QWidget* owner);

}  // namespace plinkqv
