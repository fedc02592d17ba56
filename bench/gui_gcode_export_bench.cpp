// A G-code export from the export dialog on the offscreen platform: from the click on Ok through
// validation, the file chooser's answer, the copy of the objects, generation and the atomic write
// (synced) on the dialog's worker thread, to the dialog closing with the program file on disk,
// for a project of 100,000 characters of the shipped default font in 1,000 objects.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <QEventLoop>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include "core/editor/user_interface.h"
#include "gui/gcode_dialog.h"
#include "gui_bench_runner.h"
#include "text_project.h"

namespace {

// Every file chooser answers with the target at once; any warning ends the run.
class AnsweringUi final : public vexo::UserInterface {
public:
    explicit AnsweringUi(std::string target) : target_(std::move(target)) {}
    vexo::Answer AskYesNoCancel(std::string_view, std::string_view) override {
        return vexo::Answer::Yes;
    }
    std::optional<std::string> ChooseFileToOpen(std::string_view,
                                                const std::vector<vexo::FileFilter>&,
                                                std::string_view) override {
        return target_;
    }
    std::optional<std::string> ChooseFileToSave(std::string_view,
                                                const std::vector<vexo::FileFilter>&,
                                                std::string_view) override {
        return target_;
    }
    std::optional<std::string> AskText(std::string_view, std::string_view,
                                       std::string_view) override {
        return std::nullopt;
    }
    void Warn(std::string_view, std::string_view) override { std::abort(); }

private:
    std::string target_;
};

// passes 1: one walk; passes 3: the default options' multiple Z passes (top 0, step 0.02, depth
// -0.05).
void BM_DialogOkToFile(benchmark::State& state) {
    const vexo::Project& project = vexo::bench::HundredThousandCharacters();
    const std::string target =
        (std::filesystem::temp_directory_path() / "vexo_gcode_dialog_bench.nc").string();
    AnsweringUi ui(target);
    vexo::GCodeSettings settings;
    settings.EnableZStep = state.range(0) > 1 ? vexo::FlagOn : vexo::FlagOff;
    std::string pattern;
    std::string folder;
    vexo::gui::GCodeDialog dialog(
        vexo::GCodeExportContext{settings, project.TextObjects, ui, "bench", pattern, folder},
        nullptr);
    dialog.show();
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    for (auto _ : state) {
        // The dialog closes when the program is on disk.
        QEventLoop written;
        QObject::connect(&dialog, &QDialog::accepted, &written, &QEventLoop::quit);
        ok->click();
        written.exec();
        state.PauseTiming();
        dialog.show();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(target));
    std::filesystem::remove(target);
}
BENCHMARK(BM_DialogOkToFile)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of the one-pass export: the same number of bytes written to a new file beside the
// target, synced and renamed over it, as the atomic writer must do before it reports success.
void BM_WriteAndSyncFloor(benchmark::State& state) {
    const std::string target =
        (std::filesystem::temp_directory_path() / "vexo_gcode_floor_bench.nc").string();
    const std::string temp = target + ".tmp";
    const std::string bytes(static_cast<std::size_t>(state.range(0)), 'X');
    for (auto _ : state) {
        std::FILE* file = std::fopen(temp.c_str(), "wb");
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0 || std::fclose(file) != 0) {
            std::abort();
        }
        std::filesystem::rename(temp, target);
    }
    std::filesystem::remove(target);
}
BENCHMARK(BM_WriteAndSyncFloor)->Arg(28'964'400)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return vexo::bench::RunGuiBenchmarks(argc, argv);
}
