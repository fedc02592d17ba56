// A document of the program folder's Manuals folder in a window of its own: the manual's HTML
// pages, links followed inside it, or the release notes as plain text. Esc closes it.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace vexo::gui {

class HelpWindow final : public QWidget {
    Q_OBJECT

public:
    // document is the full path of the page to show; a ".txt" file is shown as plain text.
    HelpWindow(const QString& document, const QString& title, const QString& name, QWidget* owner);

    QTextBrowser* Browser() const { return browser_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace vexo::gui
