// Layout speed on the shipped default font: 100,000 characters as 1,000 one-line objects of 100
// characters and as 100 objects of 10 lines x 100 characters, straight and on an arc, at width
// scaling 50 and 70; and 100 one-line objects of 1,000 characters to show that the time grows
// linearly with the length of a text. Reports characters per second.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/common/messages.h"
#include "core/fonts/stroke_font.h"
#include "core/layout/text_layout.h"

namespace vexo {
namespace {

const std::string FontPath = std::string(VEXO_BUILD_PROGRAM_DIR) + "/default.chr";

// A deterministic line of printable characters, different for each object.
std::string SampleLine(std::size_t length, std::size_t seed) {
    static const std::string alphabet =
        "The quick brown fox jumps over the lazy dog 0123456789 PACK MY BOX WITH FIVE DOZEN JUGS";
    std::string line;
    line.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        line += alphabet[(i * 7 + seed * 13) % alphabet.size()];
    }
    return line;
}

std::vector<TextObject> Objects(std::size_t count, std::size_t lines, std::size_t length,
                                bool onArc, std::int32_t scaling) {
    std::vector<TextObject> objects(count);
    for (std::size_t i = 0; i < count; ++i) {
        TextObject& obj = objects[i];
        obj.Font = FontPath;
        obj.Height = 5;
        obj.Scaling = scaling;
        obj.XLocation = static_cast<double>(i % 10) * 40;
        obj.YLocation = static_cast<double>(i / 10) * 30;
        obj.OnArc = onArc ? FlagOn : FlagOff;
        obj.Radius = 400; // clockwise arc text: width scaling applies
        obj.Text.clear();
        for (std::size_t line = 0; line < lines; ++line) {
            if (line > 0) {
                obj.Text += "\r\n";
            }
            obj.Text += SampleLine(length, i * lines + line);
        }
    }
    return objects;
}

void LayOut(benchmark::State& state, std::size_t count, std::size_t lines, std::size_t length,
            bool onArc) {
    const auto scaling = static_cast<std::int32_t>(state.range(0));
    const std::vector<TextObject> objects = Objects(count, lines, length, onArc, scaling);
    StrokeFont font;
    NullMessageSink messages;
    TextLayout layout(font, messages);
    std::size_t elements = 0;
    for (auto _ : state) {
        for (const TextObject& obj : objects) {
            layout.BuildTextGeometry(obj);
            elements += layout.WorkGeometry().size();
        }
        benchmark::DoNotOptimize(elements);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count * lines * length));
    state.counters["elements"] =
        static_cast<double>(elements) / static_cast<double>(state.iterations());
}

void Straight1000x100(benchmark::State& state) {
    LayOut(state, 1000, 1, 100, false);
}
void Straight100x10x100(benchmark::State& state) {
    LayOut(state, 100, 10, 100, false);
}
void Arc1000x100(benchmark::State& state) {
    LayOut(state, 1000, 1, 100, true);
}
void Arc100x10x100(benchmark::State& state) {
    LayOut(state, 100, 10, 100, true);
}
void Straight100x1000(benchmark::State& state) {
    LayOut(state, 100, 1, 1000, false);
}

BENCHMARK(Straight1000x100)->Arg(50)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK(Straight100x10x100)->Arg(50)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK(Arc1000x100)->Arg(50)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK(Arc100x10x100)->Arg(50)->Arg(70)->Unit(benchmark::kMillisecond);
BENCHMARK(Straight100x1000)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vexo
