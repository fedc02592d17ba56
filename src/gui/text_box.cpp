#include "gui/text_box.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>

#include "core/editor/typed_text.h"
#include "gui/qt_text.h"

namespace vexo::gui {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("txtString"));
    setUndoRedoEnabled(false);
    // One line of the box is one engraved line: long lines scroll sideways instead of wrapping.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TextBox::OnContentsChanged);
}

void TextBox::ShowText(const std::string& text) {
    shown_ = text;
    const QSignalBlocker blocker(this);
    setPlainText(FromCore(text));
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (!typed.isEmpty()) {
        const std::string code = ToCore(typed.left(1));
        if (!code.empty()) {
            emit keyTyped(static_cast<unsigned char>(code.front()));
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextBox::OnContentsChanged() {
    const QString now = toPlainText();
    const QString before = FromCore(shown_);
    if (now == before) {
        return;
    }
    // Only what was inserted is checked, so a character the text already held stays editable.
    qsizetype prefix = 0;
    while (prefix < now.size() && prefix < before.size() && now[prefix] == before[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    while (suffix < now.size() - prefix && suffix < before.size() - prefix &&
           now[now.size() - 1 - suffix] == before[before.size() - 1 - suffix]) {
        ++suffix;
    }
    const QString inserted = now.mid(prefix, now.size() - prefix - suffix);
    std::string message;
    std::optional<char32_t> refused = FirstRefusedCharacter(inserted.toStdString());
    // A typed tab moves the focus instead; one pasted is refused like any control character.
    if (refused) {
        message = RefusedCharacterMessage(*refused);
    }
    const std::string bytes = ToCore(now);
    if (!refused && WithinTypingLimit(shown_.size(), bytes.size(), MaxTextLength)) {
        shown_ = bytes;
        emit textEditedByUser(bytes);
        return;
    }
    const qsizetype cursorAt = prefix;
    ShowText(shown_);
    QTextCursor cursor = textCursor();
    cursor.setPosition(static_cast<int>(std::min(cursorAt, toPlainText().size())));
    setTextCursor(cursor);
    if (!message.empty()) {
        emit editRefused(message);
    }
}

} // namespace vexo::gui
