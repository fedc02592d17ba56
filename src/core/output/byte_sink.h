// Where a streaming writer sends its finished bytes (a file being written, or a string in tests).
#pragma once

#include <functional>
#include <string_view>

namespace vexo {

// Receives the bytes in order, in chunks of whole lines.
using ByteSink = std::function<void(std::string_view)>;

} // namespace vexo
