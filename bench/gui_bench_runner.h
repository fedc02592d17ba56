// The main of the benchmarks that run through real widgets: the offscreen platform unless the
// caller chose another, one QApplication, then every selected benchmark.
#pragma once

namespace vexo::bench {

int RunGuiBenchmarks(int argc, char** argv);

} // namespace vexo::bench
