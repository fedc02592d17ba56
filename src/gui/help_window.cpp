#include "gui/help_window.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace vexo::gui {

HelpWindow::HelpWindow(const QString& manual, QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("Vexograph Help"));
    resize(760, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
    if (QFileInfo::exists(manual)) {
        browser_->setSource(QUrl::fromLocalFile(manual));
    } else {
        // Nothing to report in a message box: the window says what is missing.
        browser_->setPlainText(tr("The manual is not installed: %1").arg(manual));
    }
}

} // namespace vexo::gui
