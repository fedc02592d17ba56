// Rules for what the user may type or paste into the settings panel. Length limits apply to
// typing and pasting only, never to text the program puts into a control (a 5,000-character text
// from a file stays whole). Characters that Windows-1252 cannot hold, and control characters other
// than line breaks, are refused with a message instead of being saved as "?".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr std::size_t MaxTextLength = 1024; // the text box
inline constexpr std::size_t MaxNumberLength = 9;  // each number box

// An edit that makes the text longer than limit is refused; one that shortens an over-long text
// (or keeps it within the limit) is allowed.
bool WithinTypingLimit(std::size_t oldLength, std::size_t newLength, std::size_t limit);

// The first character of UTF-8 text that may not be typed (unrepresentable in Windows-1252, a
// control character other than CR and LF, or invalid UTF-8 as U+FFFD); nothing when all may.
std::optional<char32_t> FirstRefusedCharacter(std::string_view utf8);

// The same for Windows-1252 bytes.
std::optional<char32_t> FirstRefusedByte(std::string_view bytes);

// The status-bar message for a refused character.
std::string RefusedCharacterMessage(char32_t character);

} // namespace vexo
