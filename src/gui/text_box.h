// The multi-line text box of the current text object (txtString); lines are never wrapped, so each
// line shown is one engraved line. Its own undo is off: Ctrl+Z and
// the redo keys reach the editor's Undo and Redo, so they mean one thing everywhere. What the user
// types or pastes is checked before the editor sees it: too long, or a character Windows-1252
// cannot hold, and the edit is taken back with a status message.
#pragma once

#include <functional>
#include <string>

#include <QPlainTextEdit>

namespace vexo::gui {

class TextBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent);

    // Shows text (Windows-1252, CR LF) as the program's own fill: no signal, no limit.
    void ShowText(const std::string& text);
    const std::string& ShownText() const { return shown_; }

signals:
    // A user edit that passed the checks, as Windows-1252 with CR LF.
    void textEditedByUser(const std::string& text);
    // The character code of a typed key (97 for "a"), before the key is handled.
    void keyTyped(unsigned char code);
    // A status-bar message for a refused edit.
    void editRefused(const std::string& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnContentsChanged();

    std::string shown_; // what the editor holds; a refused edit returns to it
};

} // namespace vexo::gui
