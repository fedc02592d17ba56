// Converts the stroke fonts of other programs into CHR fonts: Hershey ".jhf" files (glyphs for
// the codes 32 to 126 in file order) and LibreCAD ".lff" files (glyphs by Unicode code point,
// taken for every Windows-1252 character they define). Every coordinate and advance is scaled so
// that the capital A is 21 units tall, as in the outline-font conversion.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace vexo {

enum class StrokeFontFormat { Hershey, LibreCad };

// By the file's extension (".jhf" or ".lff", any letter case); nothing for any other.
std::optional<StrokeFontFormat> StrokeFontFormatOf(const std::string& path);

// The CHR file (one CR LF line per defined code, ascending) for a font text; Input when the text
// is malformed or defines no character.
[[nodiscard]] Result<std::string> StrokeFontToChr(std::string_view text, StrokeFontFormat format);

// Reads the font file at inputPath and converts it. Failures name the file: Unsupported for an
// unknown extension, NotFound or Input for the font.
[[nodiscard]] Result<std::string> StrokeFontFileToChr(const std::string& inputPath);

// Reads inputPath, converts it and writes outputPath atomically. Failures name their file:
// Unsupported for an unknown extension, NotFound or Input for the font, Output for the CHR file
// (which is then left as it was).
[[nodiscard]] Status ConvertStrokeFont(const std::string& inputPath, const std::string& outputPath);

} // namespace vexo
