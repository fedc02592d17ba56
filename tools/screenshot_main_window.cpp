// Draws the main window with a project open into a PNG file, and the help window into the same
// name with "-help" before ".png", without a display (run it with QT_QPA_PLATFORM=offscreen).
// scripts/screenshots.sh uses it for the README's picture.
//
//   screenshot_main_window OUTPUT.png [PROJECT.vxp]
#include <cstdio>
#include <string>

#include <QAction>
#include <QApplication>

#include "core/settings/startup.h"
#include "gui/help_window.h"
#include "gui/main_window.h"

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
    QApplication application(argc, argv);
    vexo::MemorySettingsStore store; // the user's settings are neither read nor written
    vexo::StartupState state = vexo::RunStartup(store, VEXO_PROGRAM_DIR);
    UnattendedUi ui;
    vexo::gui::MainWindow window(
        vexo::gui::MainWindowEnvironment{state.Settings, state.Font, store, &ui});
    window.Start();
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
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fputs("screenshot_main_window: the picture cannot be written\n", stderr);
        return 3;
    }
    // The help window, as Help opens it.
    if (auto* help = window.findChild<QAction*>(QStringLiteral("miVexographHelp"))) {
        help->trigger();
        QApplication::processEvents();
        QString helpPicture = QString::fromLocal8Bit(argv[1]);
        helpPicture.replace(QStringLiteral(".png"), QStringLiteral("-help.png"));
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (qobject_cast<vexo::gui::HelpWindow*>(shown) != nullptr && shown->isVisible() &&
                !shown->grab().save(helpPicture)) {
                std::fputs("screenshot_main_window: the help picture cannot be written\n", stderr);
                return 3;
            }
        }
    }
    return 0;
}
