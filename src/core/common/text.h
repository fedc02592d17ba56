// Small text conventions shared by every file format: CR LF line ends and the "^M" coding that
// lets a multi-line text stand on one line.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

inline constexpr std::string_view CRLF = "\r\n";

// An empty text stays empty; a text longer than two characters that already ends in CR LF is
// unchanged; any other text gets CR LF appended (so a lone CR LF becomes two line breaks).
std::string EnsureTrailingCRLF(std::string_view text);

// Every CR LF becomes the two characters "^M".
std::string EncodeCaretM(std::string_view text);

// Every "^M" becomes CR LF.
std::string DecodeCaretM(std::string_view text);

// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Leading and trailing blanks (spaces) removed.
std::string_view TrimSpaces(std::string_view text);

// ASCII upper case; bytes above 127 are left alone.
std::string ToUpperAscii(std::string_view text);

} // namespace vexo
