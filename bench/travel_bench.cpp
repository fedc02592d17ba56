// The shorter-travel stroke order: rapid length with the list order and with the order per
// object and over all objects (counters "rapid_list", "rapid_objects", "rapid_global") on the
// example nameplate, 100,000 characters of the default font in 1,000 objects, and 200 objects
// placed at random; and the time to plan the order of the 100,000 characters, beside the time of
// one walk over their elements.
#include <cstdlib>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "core/common/messages.h"
#include "core/common/number_format.h"
#include "core/document/project_file.h"
#include "core/document/project_layout.h"
#include "core/fonts/stroke_font.h"
#include "core/layout/text_layout.h"
#include "core/output/toolpath_stats.h"
#include "core/output/travel_order.h"

namespace vexo {
namespace {

const std::string ProgramFolder = VEXO_BUILD_PROGRAM_DIR;

void LayOut(Project& p) {
    StrokeFont font;
    NullMessageSink messages;
    TextLayout layout(font, messages);
    NoProgress unwatched;
    if (!LayOutProject(p, layout, unwatched)) {
        std::abort();
    }
}

TextObject TextAt(std::string text, double x, double y, double height) {
    TextObject o;
    o.Font = ProgramFolder + "/default.chr";
    o.Height = height;
    o.XLocation = x;
    o.YLocation = y;
    o.Text = std::move(text);
    return o;
}

const Project& Nameplate() {
    static const Project project = [] {
        NullMessageSink quiet;
        const std::vector<std::string> fonts;
        const ProjectReadContext context{fonts, ProgramFolder, quiet};
        Result<Project> p = ReadProjectFile(VEXO_SOURCE_DIR "/examples/nameplate.vxp", context);
        if (!p) {
            std::abort();
        }
        LayOut(p.Value());
        return p.Value();
    }();
    return project;
}

// As the G-code benchmark: 1,000 objects of 100 printable characters in rows.
const Project& HundredThousandCharacters() {
    static const Project project = [] {
        Project p;
        for (std::size_t i = 0; i < 1000; ++i) {
            std::string text;
            for (std::size_t c = 0; c < 100; ++c) {
                text += static_cast<char>(33 + (i * 31 + c * 17) % 94);
            }
            p.TextObjects.push_back(TextAt(std::move(text), static_cast<double>(i % 20) * 30.0,
                                           static_cast<double>(i / 20) * 0.5, 0.25));
        }
        LayOut(p);
        return p;
    }();
    return project;
}

// 200 short texts at random places on a 500 x 300 sheet, in the order they were placed.
const Project& RandomObjects() {
    static const Project project = [] {
        std::mt19937 random(14);
        std::uniform_real_distribution<double> x(0, 500);
        std::uniform_real_distribution<double> y(0, 300);
        Project p;
        for (int i = 0; i < 200; ++i) {
            p.TextObjects.push_back(TextAt("PLATE " + FormatInteger(i), x(random), y(random), 5));
        }
        LayOut(p);
        return p;
    }();
    return project;
}

double Rapid(const Project& p, Flag16 shortTravel, Flag16 global) {
    GCodeSettings s;
    s.EnableZStep = FlagOff;
    s.ShortTravel = shortTravel;
    s.GlobalTravelOrder = global;
    const Result<ToolpathStats> stats = MeasureToolpath(p.TextObjects, s);
    return stats ? stats.Value().RapidLength : -1;
}

// Times planning the order of the project's strokes (what the G-code writer walks); reports the
// rapid length of each order.
void Order(benchmark::State& state, const Project& p) {
    const bool global = state.range(0) != 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanShortTravel(p.TextObjects, global));
    }
    state.counters["rapid_list"] = Rapid(p, FlagOff, FlagOff);
    state.counters["rapid_objects"] = Rapid(p, FlagOn, FlagOff);
    state.counters["rapid_global"] = Rapid(p, FlagOn, FlagOn);
}

void BM_OrderNameplate(benchmark::State& state) {
    Order(state, Nameplate());
}
void BM_OrderHundredThousandCharacters(benchmark::State& state) {
    Order(state, HundredThousandCharacters());
}
void BM_OrderRandomObjects(benchmark::State& state) {
    Order(state, RandomObjects());
}
// The floor for the ordering time: one walk over the elements in list order, measuring the air
// moves between them as splitting them into strokes must. Compare against this in the same run,
// as the machine's speed varies.
void BM_WalkHundredThousandCharacters(benchmark::State& state) {
    const std::vector<TextObject>& objects = HundredThousandCharacters().TextObjects;
    std::size_t elements = 0;
    for (const TextObject& o : objects) {
        elements += o.Elements.size();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(MeasureTravel(objects));
    }
    state.counters["elements"] = static_cast<double>(elements);
}

BENCHMARK(BM_OrderNameplate)->ArgName("global")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderHundredThousandCharacters)
    ->ArgName("global")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkHundredThousandCharacters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderRandomObjects)->ArgName("global")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vexo
