// The stroke font held in memory: the definition text of each character code 0-255 as read from a
// CHR file, and the path of the file last loaded.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/common/result.h"

namespace vexo {

struct StrokeFont {
    std::array<std::string, 256> Definitions; // empty when undefined
    std::string Path;                         // the font's file (CurrentFontPath)
    // Bumped whenever Definitions change, so caches of parsed glyphs know when to drop them.
    std::uint64_t Generation = 0;
};

// Reads a CHR file into font.Definitions ("CHR_" + 2 hex digits + definition, or "NCHR_" + 2 hex
// digits + definition; a later line for a code replaces an earlier one). Entries the file does not
// define keep what they held. On any failure every entry is emptied and the status says why
// (NotFound: no such file; Input: it cannot be opened or read); nothing is reported. Does not
// change font.Path: callers set it first.
[[nodiscard]] Status LoadFont(StrokeFont& font, const std::string& path);

} // namespace vexo
