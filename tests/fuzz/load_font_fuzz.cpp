// Fuzz target: loading arbitrary bytes as a CHR font, then reading every definition into strokes
// and writing each character back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "core/fonts/char_geometry.h"
#include "core/fonts/char_writer.h"
#include "core/fonts/stroke_font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char path[] = "/tmp/vexo-font-fuzz-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) {
        return 0;
    }
    const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
    ::close(fd);
    vexo::StrokeFont font;
    if (written) {
        static_cast<void>(vexo::LoadFont(font, path));
    }
    std::remove(path);
    for (int code = 0; code < 256; ++code) {
        vexo::ParsedGlyph glyph =
            vexo::ParseCharDefinition(font.Definitions[static_cast<std::size_t>(code)]);
        try {
            (void)vexo::WriteCharLine(code, glyph.Elements, glyph.Width);
        } catch (const std::domain_error&) {
            // Coordinates too large for a double are refused by the writer, never written.
        }
    }
    return 0;
}
