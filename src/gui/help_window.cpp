#include "gui/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vexo::gui {

HelpWindow::HelpWindow(const QString& document, const QString& title, const QString& name,
                       QWidget* owner)
    : QWidget(owner, Qt::Window) {
    setObjectName(name);
    setWindowTitle(title);
    resize(760, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);

    QFile file(document);
    if (!file.exists()) {
        // Nothing to report in a message box: the window says what is missing.
        browser_->setPlainText(tr("This document is not installed: %1").arg(document));
    } else if (QFileInfo(document).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) ==
               0) {
        // The browser would read a text file as HTML and run its lines together.
        browser_->setPlainText(file.open(QIODevice::ReadOnly)
                                   ? QString::fromUtf8(file.readAll())
                                   : tr("This document cannot be read: %1").arg(document));
    } else {
        browser_->setSource(QUrl::fromLocalFile(document));
    }
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // The browser leaves Esc alone; it closes the window, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vexo::gui
