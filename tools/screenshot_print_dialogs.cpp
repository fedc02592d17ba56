// Draws the print preview (with a project's drawing) and the Printer Setup dialog into PNG files,
// without a display (run it with QT_QPA_PLATFORM=offscreen), to check them by eye.
//
//   screenshot_print_dialogs PREVIEW.png SETUP.png PROJECT.vxp
#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>

#include "core/geometry/text_queries.h"
#include "core/settings/scene_colors_of.h"
#include "core/settings/startup.h"
#include "core/view/print_layout.h"
#include "gui/main_window.h"
#include "gui/print_preview_dialog.h"
#include "gui/printer_setup_dialog.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: screenshot_print_dialogs PREVIEW.png SETUP.png PROJECT.vxp\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    vexo::MemorySettingsStore store; // the user's settings are neither read nor written
    vexo::StartupState state = vexo::RunStartup(store, VEXO_PROGRAM_DIR);
    vexo::gui::MainWindow window(
        vexo::gui::MainWindowEnvironment{state.Settings, state.Font, store, nullptr});
    window.Start();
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
    store.Write("Printer", "Print Viewport BW", "0");
    vexo::gui::PrintPreviewDialog preview({store, print, nullptr, state.Settings.AppTitle,
                                           vexo::SceneColorsOf(state.Settings),
                                           vexo::ViewRectOf(view), content},
                                          nullptr);
    preview.resize(560, 480);
    preview.show();
    QApplication::processEvents();
    if (!preview.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fputs("screenshot_print_dialogs: the preview picture cannot be written\n", stderr);
        return 3;
    }
    vexo::gui::PrinterSetupDialog setup(print, store, &preview);
    setup.show();
    QApplication::processEvents();
    if (!setup.grab().save(QString::fromLocal8Bit(argv[2]))) {
        std::fputs("screenshot_print_dialogs: the setup picture cannot be written\n", stderr);
        return 3;
    }
    return 0;
}
