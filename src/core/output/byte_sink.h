// Where a streaming writer sends its finished bytes (a file being written, or a string in tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vexo {

// Receives the bytes in order, in chunks of whole lines.
using ByteSink = std::function<void(std::string_view)>;

// Reads back `size` bytes that a sink received, starting `offset` bytes after the first one it
// received; false when they cannot be read.
using ByteSource = std::function<bool(std::uint64_t offset, char* data, std::size_t size)>;

// A sink that appends to text.
inline ByteSink AppendingTo(std::string& text) {
    return [&text](std::string_view bytes) { text += bytes; };
}

// A source that reads back from text what an AppendingTo sink put there.
inline ByteSource ReadingBackFrom(const std::string& text) {
    return [&text](std::uint64_t offset, char* data, std::size_t size) {
        if (offset > text.size() || size > text.size() - offset) {
            return false;
        }
        text.copy(data, size, static_cast<std::size_t>(offset));
        return true;
    };
}

} // namespace vexo
