// The folder the command-line benchmarks write their files into (tens of megabytes of G-code,
// thousands of batch programs): made once per process under the temporary folder and removed
// with everything in it when the process ends.
#pragma once

#include <string>

namespace vexo::bench {

const std::string& TempFolder();

} // namespace vexo::bench
