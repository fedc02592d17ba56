// Where a streaming writer sends its finished bytes (a file being written, or a string in tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace vexo {

// Receives the bytes in order, in chunks of whole lines.
using ByteSink = std::function<void(std::string_view)>;

// Reads back `size` bytes that a sink received, starting `offset` bytes after the first one it
// received; false when they cannot be read.
using ByteSource = std::function<bool(std::uint64_t offset, char* data, std::size_t size)>;

} // namespace vexo
