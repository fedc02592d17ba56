/*
 * Creates the Qt application with the program's name, window icon and desktop file name. It shows
 * the main window and, when a project path is given, opens it through the window's event runner.
 * It then runs the event loop until the window closes.
 */
#include "gui/editor_app.h"

#include <cstdlib>

#include <QApplication>

#include "gui/command_icons.h"
#include "gui/main_window.h"

namespace vexo::gui {

namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool DisplayAvailable() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    // Elsewhere a window needs an X11 or Wayland display, or a Qt platform named explicitly in the
    // environment.
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM");
#endif
}

int RunEditor(int& argc, char** argv, AppSettings& settings, StrokeFont& font, SettingsStore& store,
              const std::optional<std::string>& project) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexograph"));
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setDesktopFileName(QStringLiteral("vexograph"));

    MainWindow window(MainWindowEnvironment{settings, font, store});
    window.Start();
    window.show();
    if (project) {
        // Opened through the window's Run, like any other window event; the result of
        // OpenProjectFile is discarded.
        window.Run([&window, &project] { (void)window.Model().OpenProjectFile(*project); });
    }
    return QApplication::exec();
}

} // namespace vexo::gui
