// Draws the Preferences window and the Font Location Manager (over the program's font folders)
// into PNG files, without a display (run it with QT_QPA_PLATFORM=offscreen), to check them by eye.
//
//   screenshot_font_dialogs PREFERENCES.png FONTMANAGER.png
#include <cstdio>

#include <QAction>

#include "gui/font_manager_dialog.h"
#include "gui/preferences_dialog.h"
#include "screenshot_rig.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: screenshot_font_dialogs PREFERENCES.png FONTMANAGER.png\n", stderr);
        return 1;
    }
    vexo::tools::ScreenshotRig rig(argc, argv);
    vexo::gui::MainWindow& window = rig.Window();
    window.show();

    window.findChild<QAction*>(QStringLiteral("miPreferences"))->trigger();
    if (!vexo::tools::SavePicture(
            window.Preferences(), argv[1],
            "screenshot_font_dialogs: the preferences picture cannot be written\n")) {
        return 3;
    }
    window.Preferences()->close();
    window.findChild<QAction*>(QStringLiteral("miManageFonts"))->trigger();
    if (!vexo::tools::SavePicture(
            window.FontManager(), argv[2],
            "screenshot_font_dialogs: the font manager picture cannot be written\n")) {
        return 3;
    }
    return 0;
}
