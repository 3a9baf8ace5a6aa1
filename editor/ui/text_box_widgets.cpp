/*
 * Writes an already filtered text back into a line edit or plain text edit, turning its byte
 * cursor into a Qt position, and tells key filters whether a key press types a refused character.
 */
#include "editor/ui/text_box_widgets.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace plinkqv {
namespace {

// The kept cursor, a byte offset into the UTF-8 text, as a position in the box's UTF-16 text.
int CursorPosition(const KeptEdit& kept) {
    // A cursor past the end is cut to the text's length. With "é1" and a cursor of 2 bytes, only
    // "é" is decoded, which gives position 1.
    const size_t bytes = std::min(kept.cursor, kept.text.size());
    return static_cast<int>(
        QString::fromUtf8(kept.text.data(), static_cast<qsizetype>(bytes)).size());
}

}  // namespace

void ApplyKeptEdit(QLineEdit* box, const KeptEdit& kept) {
    if (!box) return;
    const QString text = QString::fromStdString(kept.text);
    if (box->text() == text) return;
    const QSignalBlocker quiet(box);
    box->setText(text);
    box->setCursorPosition(CursorPosition(kept));
}

void ApplyKeptEdit(QPlainTextEdit* box, const KeptEdit& kept) {
    if (!box) return;
    const QString text = QString::fromStdString(kept.text);
    if (box->toPlainText() == text) return;
    const QSignalBlocker quiet(box);
    box->setPlainText(text);
    QTextCursor at = box->textCursor();
    at.setPosition(std::min(CursorPosition(kept), static_cast<int>(text.size())));
    box->setTextCursor(at);
}

bool TypesRefusedCharacter(const QKeyEvent& key, const std::function<bool(char32_t)>& accepted) {
    // Keys without text, such as the arrows, pass. An empty `accepted` refuses every typed
    // character.
    for (uint typed : key.text().toUcs4())
        if (!accepted || !accepted(static_cast<char32_t>(typed))) return true;
    return false;
}

}  // namespace plinkqv
