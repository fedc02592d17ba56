#include "core/common/cp1252.h"

#include <array>
#include <cstdint>

#include "core/common/number_format.h"

namespace vexo {
namespace {

// Code points of bytes 0x80-0x9F; 0 where Windows-1252 leaves the byte undefined (those bytes map
// to the C1 control of the same value so that they survive a round trip).
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        char32_t mapped = HighControls[byte - 0x80];
        return mapped != 0 ? mapped : byte;
    }
    return byte;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::optional<char> Cp1252ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        char32_t mapped = HighControls[i] != 0 ? HighControls[i] : static_cast<char32_t>(0x80 + i);
        if (mapped == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (const std::optional<char32_t> cp = NextUtf8CodePoint(utf8, i)) {
            out.push_back(Cp1252ByteOf(*cp).value_or('?'));
        } else {
            out.push_back('?');
            ++i;
        }
    }
    return out;
}

std::optional<char32_t> NextUtf8CodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - i <= extra) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    i += extra + 1;
    return cp;
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!NextUtf8CodePoint(text, i)) {
            return false;
        }
    }
    return true;
}

std::string CodePointName(char32_t cp) {
    std::string hex = FormatHex(static_cast<std::uint32_t>(cp));
    return "U+" + std::string(hex.size() < 4 ? 4 - hex.size() : 0, '0') + hex;
}

namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool IsAsciiAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters that show something on their own: not controls, blanks, format characters,
// surrogates, private use or non-characters.
bool IsVisible(char32_t cp) {
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0xA0) || cp == 0xAD;
    const bool blankOrFormat = cp == 0x034F || (cp >= 0x115F && cp <= 0x1160) || cp == 0x1680 ||
                               (cp >= 0x180B && cp <= 0x180E) || (cp >= 0x2000 && cp <= 0x200F) ||
                               (cp >= 0x2028 && cp <= 0x202F) || (cp >= 0x205F && cp <= 0x206F) ||
                               cp == 0x3000 || cp == 0x3164 || (cp >= 0xFE00 && cp <= 0xFE0F) ||
                               cp == 0xFEFF || (cp >= 0xFFF0 && cp <= 0xFFFF);
    const bool unassignable = (cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0xE000 && cp <= 0xF8FF) ||
                              cp >= 0xF0000 || (cp & 0xFFFE) == 0xFFFE;
    return !control && !blankOrFormat && !unassignable && cp <= 0x10FFFF;
}

} // namespace

std::string ShowNamedCharacters(std::string_view utf8) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = utf8.find("U+"); at != std::string_view::npos;
         at = utf8.find("U+", at + 2)) {
        std::size_t end = at + 2;
        while (end < utf8.size() && end - at < 9 && IsHexDigit(utf8[end])) {
            ++end;
        }
        const std::size_t digits = end - at - 2;
        if (digits < 4 || digits > 6 || (end < utf8.size() && IsAsciiAlphanumeric(utf8[end])) ||
            (at > 0 && IsAsciiAlphanumeric(utf8[at - 1]))) {
            continue;
        }
        char32_t cp = 0;
        for (std::size_t i = at + 2; i < end; ++i) {
            const char c = utf8[i];
            cp = cp * 16 + static_cast<char32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
        }
        if (!IsVisible(cp)) {
            continue;
        }
        std::string shown;
        AppendUtf8(shown, cp);
        const bool inParentheses =
            at > 0 && utf8[at - 1] == '(' && end < utf8.size() && utf8[end] == ')';
        const std::size_t nameStart = inParentheses ? at - 1 : at;
        // Already shown (a message that wrote the character itself).
        if (nameStart >= shown.size() + 1 &&
            utf8.substr(nameStart - shown.size() - 1, shown.size() + 1) == shown + " ") {
            continue;
        }
        out.append(utf8.substr(copied, nameStart - copied));
        out += shown;
        if (inParentheses) {
            out += " ";
            copied = nameStart;
        } else {
            out += " (";
            out.append(utf8.substr(at, end - at));
            out += ")";
            copied = end;
        }
    }
    out.append(utf8.substr(copied));
    return out;
}

char32_t Cp1252CodePoint(unsigned char byte) {
    return CodePointOf(byte);
}

} // namespace vexo
