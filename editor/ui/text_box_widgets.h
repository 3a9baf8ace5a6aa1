#pragma once
// The window side of the filtered text boxes: a kept edit shown in its box, and the typed-key
// check the boxes' key filters share.
#include <functional>

#include "editor/text_box_edit.h"

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

namespace plinkqv {

// The box shows the kept text with the cursor behind what the edit brought in; a box already
// showing that text is left as it is. The box's change signals stay quiet meanwhile.
void ApplyKeptEdit(QLineEdit* box, const KeptEdit& kept);
void ApplyKeptEdit(QPlainTextEdit* box, const KeptEdit& kept);

// Whether a character the key types is one `accepted` refuses (the key is then swallowed).
bool TypesRefusedCharacter(const QKeyEvent& key, const std::function<bool(char32_t)>& accepted);

}  // namespace plinkqv
