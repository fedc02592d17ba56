// Draws the main window with a project open into a PNG file, and the help window and the tabs of
// the G-code export dialog into the same name with "-help" or "-gcode-N" before ".png", without a
// display (run it with QT_QPA_PLATFORM=offscreen).
// scripts/screenshots.sh uses it for the README's picture.
//
//   screenshot_main_window OUTPUT.png [PROJECT.vxp]
#include <cstdio>
#include <string>

#include <QAction>
#include <QTabWidget>

#include "gui/gcode_dialog.h"
#include "gui/help_window.h"
#include "screenshot_rig.h"

namespace {

// Nobody is there to answer: every question is cancelled, every warning printed.
class UnattendedUi final : public vexo::UserInterface {
public:
    vexo::Answer AskYesNoCancel(std::string_view, std::string_view) override {
        return vexo::Answer::Cancel;
    }
    std::optional<std::string> ChooseFileToOpen(std::string_view,
                                                const std::vector<vexo::FileFilter>&,
                                                std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFileToSave(std::string_view,
                                                const std::vector<vexo::FileFilter>&,
                                                std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> AskText(std::string_view, std::string_view,
                                       std::string_view) override {
        return std::nullopt;
    }
    void Warn(std::string_view, std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: screenshot_main_window OUTPUT.png [PROJECT.vxp]\n", stderr);
        return 1;
    }
    UnattendedUi ui;
    vexo::tools::ScreenshotRig rig(argc, argv, &ui);
    vexo::gui::MainWindow& window = rig.Window();
    window.resize(1000, 640);
    window.show();
    if (argc == 3) {
        const std::string project = argv[2];
        window.Run([&window, &project] {
            if (window.Model().OpenProjectFile(project)) {
                window.Model().SelectText(1, false);
            }
        });
    }
    if (!vexo::tools::SavePicture(&window, argv[1],
                                  "screenshot_main_window: the picture cannot be written\n")) {
        return 3;
    }
    // The G-code export dialog, one picture per tab ("-gcode-1.png" to "-gcode-3.png").
    if (auto* export_ = window.findChild<QAction*>(QStringLiteral("miSaveAsG-Code"))) {
        export_->trigger();
        QApplication::processEvents();
        if (auto* dialog = window.findChild<vexo::gui::GCodeDialog*>()) {
            auto* tabs = dialog->findChild<QTabWidget*>(QStringLiteral("tabGCode"));
            for (int tab = 0; tabs != nullptr && tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                QString picture = QString::fromLocal8Bit(argv[1]);
                picture.replace(QStringLiteral(".png"),
                                QStringLiteral("-gcode-%1.png").arg(tab + 1));
                if (!vexo::tools::SavePicture(
                        dialog, picture,
                        "screenshot_main_window: the dialog picture cannot be written\n")) {
                    return 3;
                }
            }
            dialog->close();
            QApplication::processEvents();
        }
    }
    // The help window, as Help opens it.
    if (auto* help = window.findChild<QAction*>(QStringLiteral("miVexographHelp"))) {
        help->trigger();
        QApplication::processEvents();
        QString helpPicture = QString::fromLocal8Bit(argv[1]);
        helpPicture.replace(QStringLiteral(".png"), QStringLiteral("-help.png"));
        // Found first, saved after: saving lets events run, which may delete other windows.
        QWidget* helpWindow = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (qobject_cast<vexo::gui::HelpWindow*>(shown) != nullptr && shown->isVisible()) {
                helpWindow = shown;
                break;
            }
        }
        if (helpWindow != nullptr &&
            !vexo::tools::SavePicture(
                helpWindow, helpPicture,
                "screenshot_main_window: the help picture cannot be written\n")) {
            return 3;
        }
    }
    return 0;
}
