// Core text is bytes whose values are Windows-1252 character codes; the user interface and the
// terminal speak UTF-8. These two converters are the only crossing between them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

std::string Cp1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold become "?".
std::string Utf8ToCp1252(std::string_view utf8);

// The Windows-1252 byte of a Unicode code point; nothing when the code page cannot hold it.
std::optional<char> Cp1252ByteOf(char32_t cp);

// The code point of one byte (the five bytes Windows-1252 leaves undefined give the C1 control of
// the same value, as in Cp1252ToUtf8).
char32_t Cp1252CodePoint(unsigned char byte);

// The code point of the UTF-8 sequence at text[i], advancing i past it; nothing (i unchanged) for
// a byte that does not start a valid, shortest-form sequence of a Unicode scalar value.
std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& i);

// True when all of text is valid UTF-8 (as NextUtf8CodePoint reads it).
bool IsUtf8(std::string_view text);

// "U+00E9": a code point as people look it up, at least four hexadecimal digits.
std::string CodePointName(char32_t cp);

// Messages name a character by its code point (CodePointName), so that they stay Windows-1252
// whatever the character. The edges that show them in Unicode (the terminal, the windows) pass
// their UTF-8 text through here, which puts the character itself before every name of a visible
// one: "the character U+0141 ..." becomes "the character Ł (U+0141) ...". Names of control,
// blank and format characters stay as they are, since the character would show nothing.
std::string ShowNamedCharacters(std::string_view utf8);

} // namespace vexo
