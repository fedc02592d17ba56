// Draws the print preview (with a project's drawing), the Printer Setup dialog and, when asked,
// the progress dialog of a print half done into PNG files, without a display (run it with
// QT_QPA_PLATFORM=offscreen), to check them by eye.
//
//   screenshot_print_dialogs PREVIEW.png SETUP.png PROJECT.vxp [PROGRESS.png]
#include <atomic>
#include <cstdio>
#include <future>
#include <memory>
#include <string>

#include <QThread>

#include "core/geometry/text_queries.h"
#include "core/settings/scene_colors_of.h"
#include "core/view/print_layout.h"
#include "gui/print_preview_dialog.h"
#include "gui/printer_setup_dialog.h"
#include "gui/qt_job_runner.h"
#include "screenshot_rig.h"

namespace {

// The progress dialog over `owner` while a job that has reported half of its work waits for the
// picture to be taken.
bool SaveJobProgress(QWidget* owner, const char* path) {
    vexo::gui::QtJobRunner jobs(owner, [](const std::function<void()>& finish) { finish(); });
    std::promise<void> taken;
    const std::shared_future<void> shot = taken.get_future().share();
    std::atomic<bool> halfway{false};
    jobs.Run(
        "Printing...",
        [&halfway, shot](vexo::Progress& progress) {
            (void)progress.Report(1, 2);
            halfway = true;
            shot.wait();
        },
        [](vexo::JobEnd) {});
    while (!halfway) {
        QThread::msleep(1);
    }
    // The step the job sent arrives with the pending events.
    const bool saved = vexo::tools::SavePicture(
        jobs.Dialog(), path, "screenshot_print_dialogs: the progress picture cannot be written\n");
    taken.set_value();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fputs("usage: screenshot_print_dialogs PREVIEW.png SETUP.png PROJECT.vxp "
                   "[PROGRESS.png]\n",
                   stderr);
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
    setup.close();
    if (argc == 5 && !SaveJobProgress(&preview, argv[4])) {
        return 3;
    }
    return 0;
}
