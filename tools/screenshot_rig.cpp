/*
 * Builds the setup every screenshot tool shares, in the members' declared order: the QApplication
 * first, then the startup state read through the in-memory store, then the main window made from
 * that state and started at once. SavePicture draws a window into a PNG file.
 */
#include "screenshot_rig.h"

#include <cstdio>

namespace vexo::tools {

ScreenshotRig::ScreenshotRig(int& argc, char** argv, UserInterface* ui)
    : application_(argc, argv), state_(RunStartup(store_, VEXO_PROGRAM_DIR)),
      window_(gui::MainWindowEnvironment{state_.Settings, state_.Font, store_, ui}) {
    window_.Start();
}

bool SavePicture(QWidget* window, const QString& path, const char* failure) {
    if (window != nullptr) {
        QApplication::processEvents();
        if (window->grab().save(path)) {
            return true;
        }
    }
    std::fputs(failure, stderr);
    return false;
}

bool SavePicture(QWidget* window, const char* path, const char* failure) {
    return SavePicture(window, QString::fromLocal8Bit(path), failure);
}

} // namespace vexo::tools
