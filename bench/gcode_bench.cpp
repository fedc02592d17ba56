// G-code output speed on a project of 100,000 characters of the shipped default font in 1,000
// objects: generation (three-axis, absolute and incremental, one pass and five passes) against a
// floor that only formats the same number of coordinate pairs with std::to_chars; the project
// file written and read back; and the whole command-line conversion as a process.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_folder.h"
#include "child_process.h"
#include "core/common/messages.h"
#include "core/document/project_file.h"
#include "core/document/project_layout.h"
#include "core/fonts/stroke_font.h"
#include "core/layout/text_layout.h"
#include "core/output/gcode_program.h"
#include "core/output/gcode_settings_file.h"
#include "core/settings/app_settings.h"
#include "text_project.h"

extern char** environ;

namespace vexo {
namespace {

using bench::CharsPerObject;
using bench::HundredThousandCharacters;
using bench::ObjectCount;
using bench::TempFolder;

const std::string ProgramFolder = VEXO_BUILD_PROGRAM_DIR;

// Both the generator and the floor write their bytes to the null device.
struct NullFile {
    std::FILE* File = std::fopen("/dev/null", "wb");
    ~NullFile() { std::fclose(File); }
};

AppSettings Settings(bool incremental, int passes) {
    AppSettings s;
    s.GCode.ThreeAxisOutput = FlagOn;
    s.GCode.IncrementalOutput = incremental ? FlagOn : FlagOff;
    s.GCode.EnableZStep = passes > 1 ? FlagOn : FlagOff;
    s.GCode.ZTopOfMaterial = 0;
    s.GCode.ZDepth = -0.05;
    s.GCode.ZStep = 0.05 / passes;
    return s;
}

// Coordinate pairs (X and Y words) in a body: one per element line and one per pen-up.
std::size_t CountPairs(const std::string& body) {
    std::size_t pairs = 0;
    for (char c : body) {
        pairs += c == 'Y' ? 1 : 0;
    }
    return pairs;
}

void BM_GCodeGeneration(benchmark::State& state) {
    const Project& project = HundredThousandCharacters();
    AppSettings settings = Settings(state.range(0) != 0, static_cast<int>(state.range(1)));
    const Result<std::string> body = GeometryToGCodeText(project.TextObjects, settings.GCode);
    if (!body) {
        state.SkipWithError("cannot generate the program");
        return;
    }
    const std::size_t pairs = CountPairs(body.Value());
    NullFile out;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // No read-back source: every pass is walked, so this is the generator's own speed.
        const Status generated =
            GeometryToGCode(project.TextObjects, settings.GCode, [&](std::string_view b) {
                bytes += b.size();
                std::fwrite(b.data(), 1, b.size(), out.File);
            });
        benchmark::DoNotOptimize(generated);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(pairs * state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_GCodeGeneration)
    ->ArgNames({"incremental", "passes"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 5})
    ->Args({1, 5})
    ->Unit(benchmark::kMillisecond);

// The floor: the same number of coordinate pairs, each "X" + to_chars + "Y" + to_chars + CR LF
// into a buffer that is written out in 64 KiB chunks. No pattern rules, no modal state.
void BM_FormatFloor(benchmark::State& state) {
    const Project& project = HundredThousandCharacters();
    std::vector<Point3> points;
    for (const TextObject& o : project.TextObjects) {
        for (const GeoElement& e : o.Elements) {
            points.push_back(e.EndPt);
        }
    }
    const auto passes = static_cast<std::size_t>(state.range(0));
    NullFile out;
    std::string buffer;
    buffer.reserve(1 << 17);
    for (auto _ : state) {
        for (std::size_t pass = 0; pass < passes; ++pass) {
            for (const Point3& p : points) {
                char text[64];
                char* end = text;
                *end++ = 'X';
                end = std::to_chars(end, text + 30, p.X, std::chars_format::fixed, 4).ptr;
                *end++ = 'Y';
                end = std::to_chars(end, text + 60, p.Y, std::chars_format::fixed, 4).ptr;
                *end++ = '\r';
                *end++ = '\n';
                buffer.append(text, end);
                if (buffer.size() >= (1 << 16)) {
                    std::fwrite(buffer.data(), 1, buffer.size(), out.File);
                    buffer.clear();
                }
            }
        }
        std::fwrite(buffer.data(), 1, buffer.size(), out.File);
        buffer.clear();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(points.size() * passes * state.iterations()));
}
BENCHMARK(BM_FormatFloor)->ArgNames({"passes"})->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ProjectFileWriteAndRead(benchmark::State& state) {
    const Project& project = HundredThousandCharacters();
    const std::string path = TempFolder() + "/bench.vxp";
    StrokeFont font;
    NullMessageSink messages;
    TextLayout layout(font, messages);
    AppSettings settings;
    settings.ProgramFolder = ProgramFolder;
    const ProjectReadContext context{settings.FontFiles, settings.ProgramFolder, messages};
    NoProgress unwatched;
    for (auto _ : state) {
        if (!WriteProjectFile(path, project, settings.NumberPattern).Ok()) {
            state.SkipWithError("cannot write the project file");
            break;
        }
        Result<Project> read = ReadProjectFile(path, context);
        if (!read || !LayOutProject(read.Value(), layout, unwatched)) {
            state.SkipWithError("cannot read the project file");
            break;
        }
        benchmark::DoNotOptimize(read.Value().TextObjects.data());
    }
    state.SetItemsProcessed(
        static_cast<std::int64_t>(ObjectCount * CharsPerObject * state.iterations()));
}
BENCHMARK(BM_ProjectFileWriteAndRead)->Unit(benchmark::kMillisecond);

// vexograph -QUIETCONVERT on the project: with the stored default settings (three passes of
// 0.02 down to -0.05), and with a settings file for a single pass.
void BM_CommandLineConversion(benchmark::State& state) {
    const std::string folder = TempFolder();
    const std::string project = folder + "/convert.vxp";
    if (!WriteProjectFile(project, HundredThousandCharacters(), "#####0.0###").Ok()) {
        state.SkipWithError("cannot write the project file");
        return;
    }
    const bool singlePass = state.range(0) == 1;
    std::string settingsFile = folder + "/single.stg";
    GCodeSettings single;
    single.EnableZStep = FlagOff;
    if (!SaveGCodeSettings(settingsFile, single).Ok()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    std::vector<std::string> words = {VEXOGRAPH_EXE, "-QUIETCONVERT", project,
                                      folder + "/convert.nc"};
    if (singlePass) {
        words.push_back(settingsFile);
    }
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + folder, "HOME=" + folder,
                                                  "PATH=/usr/bin:/bin"};
    double childSeconds = 0;
    for (auto _ : state) {
        const std::optional<double> seconds = bench::ChildCpuSeconds(words, environment);
        if (!seconds) {
            state.SkipWithError("the conversion failed");
            break;
        }
        childSeconds += *seconds;
    }
    state.SetItemsProcessed(
        static_cast<std::int64_t>(ObjectCount * CharsPerObject * state.iterations()));
    // The conversion's own processor time (user and system): unlike the real time, it hardly
    // grows when other work shares the machine.
    state.counters["child_cpu_ms"] =
        1000 * childSeconds /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_CommandLineConversion)
    ->ArgNames({"passes"})
    ->Arg(3)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace vexo
