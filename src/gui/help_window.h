// The manual in a window of its own: the HTML pages of the program folder's Manuals folder shown
// in a text browser, links followed inside it.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace vexo::gui {

class HelpWindow final : public QWidget {
    Q_OBJECT

public:
    // manual is the full path of the first page.
    HelpWindow(const QString& manual, QWidget* owner);

    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace vexo::gui
