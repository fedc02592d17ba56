#include "core/editor/typed_text.h"

#include "core/common/cp1252.h"

namespace vexo {

namespace {

constexpr char32_t Invalid = 0xFFFD;

bool IsControl(char32_t c) {
    return (c < 0x20 && c != '\r' && c != '\n') || (c >= 0x7F && c <= 0x9F);
}

// One code point from the front of utf8; Invalid for a malformed sequence, which is then skipped
// one byte at a time.
char32_t NextCodePoint(std::string_view utf8, std::size_t& i) {
    if (const std::optional<char32_t> cp = NextUtf8CodePoint(utf8, i)) {
        return *cp;
    }
    ++i;
    return Invalid;
}

} // namespace

bool WithinTypingLimit(std::size_t oldLength, std::size_t newLength, std::size_t limit) {
    return newLength <= limit || newLength <= oldLength;
}

std::optional<char32_t> FirstRefusedCharacter(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp == Invalid || IsControl(cp)) {
            return cp;
        }
        // Representable exactly when the character survives the trip through Windows-1252.
        const std::string_view one = utf8.substr(start, i - start);
        if (Cp1252ToUtf8(Utf8ToCp1252(one)) != one) {
            return cp;
        }
    }
    return std::nullopt;
}

std::optional<char32_t> FirstRefusedByte(std::string_view bytes) {
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        if ((b < 0x20 && b != '\r' && b != '\n') || b == 0x7F || undefined) {
            return b;
        }
    }
    return std::nullopt;
}

std::string RefusedCharacterMessage(char32_t character) {
    return "Character " + CodePointName(character) +
           " refused: texts hold Windows-1252 characters and line breaks only";
}

} // namespace vexo
