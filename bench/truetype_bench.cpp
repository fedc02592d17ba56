// Converting DejaVu Sans into a CHR font: lookup, extraction of every character, and the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/common/messages.h"
#include "core/common/paths.h"
#include "core/truetype/freetype_glyph_source.h"
#include "core/truetype/truetype_conversion.h"

namespace {

void BM_ConvertDejaVuSans(benchmark::State& state) {
    const std::string out = vexo::NewTempFilePath("trx");
    for (auto _ : state) {
        if (!vexo::ConvertTrueTypeFont({"DejaVu Sans", "", false, false}, out).Ok()) {
            state.SkipWithError("conversion failed");
            break;
        }
    }
    std::remove(out.c_str());
}
BENCHMARK(BM_ConvertDejaVuSans)->Unit(benchmark::kMillisecond);

// The extraction alone, without the font lookup and the file.
void BM_ExtractDejaVuSans(benchmark::State& state) {
    auto font = vexo::ResolveFont({"DejaVu Sans", "", false, false});
    auto source = vexo::FreeTypeGlyphSource::Open(font.Value());
    for (auto _ : state) {
        auto chars = vexo::ExtractConvertedChars(*source.Value());
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_ExtractDejaVuSans)->Unit(benchmark::kMillisecond);

} // namespace
