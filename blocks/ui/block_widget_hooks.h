#pragma once
// Event hooks the block dialogs' own controls share: the typed-key check of their filters and
// lists that take no typed characters.
#include <QObject>
#include <functional>

class QComboBox;
class QEvent;
class QKeyEvent;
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

// Selects item `index` (-1: none) with the list's signals quiet; a list showing it is left alone.
void SetCurrentIndexIfChanged(QComboBox* list, int index);

}  // namespace plinkqv
