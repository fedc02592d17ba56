// Draws the G-code export dialog into PNG files, without a display (run it with
// QT_QPA_PLATFORM=offscreen), to check it by eye: with the profile of the settings, and with each
// machine profile chosen in turn.
//
//   screenshot_gcode_dialog GENERIC.png GRBL.png LASER.png
#include <cstdio>

#include <QAction>
#include <QComboBox>

#include "gui/gcode_dialog.h"
#include "screenshot_rig.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: screenshot_gcode_dialog GENERIC.png GRBL.png LASER.png\n", stderr);
        return 1;
    }
    vexo::tools::ScreenshotRig rig(argc, argv);
    vexo::gui::MainWindow& window = rig.Window();
    window.show();
    window.findChild<QAction*>(QStringLiteral("miSaveAsG-Code"))->trigger();
    auto* dialog = window.findChild<vexo::gui::GCodeDialog*>(QStringLiteral("frmGCodeExport"));
    auto* profile = dialog != nullptr
                        ? dialog->findChild<QComboBox*>(QStringLiteral("cmbMachineProfile"))
                        : nullptr;
    if (profile == nullptr) {
        std::fputs("screenshot_gcode_dialog: the dialog did not open\n", stderr);
        return 3;
    }
    for (int index = 0; index < 3; ++index) {
        profile->setCurrentIndex(index);
        if (!vexo::tools::SavePicture(dialog, argv[index + 1],
                                      "screenshot_gcode_dialog: a picture cannot be written\n")) {
            return 3;
        }
    }
    return 0;
}
