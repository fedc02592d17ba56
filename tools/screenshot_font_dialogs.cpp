// Draws the Preferences window and the Font Location Manager (over the program's font folders)
// into PNG files, without a display (run it with QT_QPA_PLATFORM=offscreen), to check them by eye.
//
//   screenshot_font_dialogs PREFERENCES.png FONTMANAGER.png
#include <cstdio>

#include <QAction>
#include <QApplication>

#include "core/settings/startup.h"
#include "gui/font_manager_dialog.h"
#include "gui/main_window.h"
#include "gui/preferences_dialog.h"

namespace {

bool Save(QWidget* window, const char* path) {
    if (window == nullptr) {
        return false;
    }
    QApplication::processEvents();
    return window->grab().save(QString::fromLocal8Bit(path));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: screenshot_font_dialogs PREFERENCES.png FONTMANAGER.png\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    vexo::MemorySettingsStore store; // the user's settings are neither read nor written
    vexo::StartupState state = vexo::RunStartup(store, VEXO_PROGRAM_DIR);
    vexo::gui::MainWindow window(
        vexo::gui::MainWindowEnvironment{state.Settings, state.Font, store, nullptr});
    window.Start();
    window.show();

    window.findChild<QAction*>(QStringLiteral("miPreferences"))->trigger();
    if (!Save(window.Preferences(), argv[1])) {
        std::fputs("screenshot_font_dialogs: the preferences picture cannot be written\n", stderr);
        return 3;
    }
    window.Preferences()->close();
    window.findChild<QAction*>(QStringLiteral("miManageFonts"))->trigger();
    if (!Save(window.FontManager(), argv[2])) {
        std::fputs("screenshot_font_dialogs: the font manager picture cannot be written\n", stderr);
        return 3;
    }
    return 0;
}
