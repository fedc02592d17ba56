// The start every screenshot tool shares: the application, settings that live in memory only and
// the started main window; and drawing a window into a PNG file.
#pragma once

#include <QApplication>
#include <QString>

#include "core/settings/startup.h"
#include "gui/main_window.h"

namespace vexo::tools {

class ScreenshotRig {
public:
    // `ui` answers the window's questions; nothing for Qt's own dialogs. It must outlive the rig.
    ScreenshotRig(int& argc, char** argv, UserInterface* ui = nullptr);

    gui::MainWindow& Window() { return window_; }
    MemorySettingsStore& Store() { return store_; }
    const AppSettings& Settings() const { return state_.Settings; }

private:
    QApplication application_;
    MemorySettingsStore store_; // the user's settings are neither read nor written
    StartupState state_;
    gui::MainWindow window_;
};

// Draws `window` into the PNG file `path` once the pending events have run. On failure (no window,
// or the file cannot be written) prints `failure` on stderr and returns false.
bool SavePicture(QWidget* window, const QString& path, const char* failure);
bool SavePicture(QWidget* window, const char* path, const char* failure);

} // namespace vexo::tools
