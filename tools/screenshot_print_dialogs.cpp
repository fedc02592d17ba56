// Draws the print preview (with a project's drawing) and the Printer Setup dialog into PNG files,
// without a display (run it with QT_QPA_PLATFORM=offscreen), to check them by eye.
//
//   screenshot_print_dialogs PREVIEW.png SETUP.png PROJECT.vxp
#include <cstdio>
#include <memory>
#include <string>

#include "core/geometry/text_queries.h"
#include "core/settings/scene_colors_of.h"
#include "core/view/print_layout.h"
#include "gui/print_preview_dialog.h"
#include "gui/printer_setup_dialog.h"
#include "screenshot_rig.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: screenshot_print_dialogs PREVIEW.png SETUP.png PROJECT.vxp\n", stderr);
        return 1;
    }
    vexo::tools::ScreenshotRig rig(argc, argv);
    vexo::gui::MainWindow& window = rig.Window();
    const std::string project = argv[3];
    window.Run([&window, &project] { (void)window.Model().OpenProjectFile(project); });

    // The canvas's view after Zoom Extents on a canvas of 700 x 450 pixels.
    const vexo::Project& document = window.Model().Document();
    vexo::ViewTransform view;
    view.SetCanvasSize(700, 450);
    (void)view.ZoomToExtents(
        vexo::DrawingExtents(document.TextObjects, document.BackgroundDrawing));
    auto content = std::make_shared<vexo::gui::PageSnapshot>(
        vexo::gui::PageSnapshot{document.TextObjects, document.BackgroundDrawing});
    vexo::gui::PrintState print;
    vexo::MemorySettingsStore& store = rig.Store();
    store.Write("Printer", "Print Viewport BW", "0");
    vexo::gui::PrintPreviewDialog preview({store, print, nullptr, rig.Settings().AppTitle,
                                           vexo::SceneColorsOf(rig.Settings()),
                                           vexo::ViewRectOf(view), content},
                                          nullptr);
    preview.resize(560, 480);
    preview.show();
    if (!vexo::tools::SavePicture(&preview, argv[1],
                                  "screenshot_print_dialogs: the preview picture cannot be "
                                  "written\n")) {
        return 3;
    }
    vexo::gui::PrinterSetupDialog setup(print, store, &preview);
    setup.show();
    if (!vexo::tools::SavePicture(&setup, argv[2],
                                  "screenshot_print_dialogs: the setup picture cannot be "
                                  "written\n")) {
        return 3;
    }
    return 0;
}
