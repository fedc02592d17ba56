#include "core/dxfimport/dxf_text_codes.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/common/cp1252.h"

namespace vexo {
namespace {

constexpr char DegreeSign = '\xB0';
constexpr char DiameterSign = '\xD8';
constexpr char PlusMinusSign = '\xB1';

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<char32_t> HexValue(std::string_view digits) {
    char32_t value = 0;
    for (char c : digits) {
        const char l = Lower(c);
        if (IsDigit(l)) {
            value = value * 16 + static_cast<char32_t>(l - '0');
        } else if (l >= 'a' && l <= 'f') {
            value = value * 16 + static_cast<char32_t>(l - 'a' + 10);
        } else {
            return std::nullopt;
        }
    }
    return value;
}

// True when text holds at least one multi-byte UTF-8 sequence and nothing that is not UTF-8.
bool IsUtf8BeyondAscii(std::string_view text) {
    const bool beyond = std::any_of(text.begin(), text.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return beyond && IsUtf8(text);
}

// Skips a formatting code's argument: up to and including the next ";" (or to the end).
std::size_t SkipToSemicolon(std::string_view text, std::size_t pos) {
    const std::size_t end = text.find(';', pos);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// "\S" stacked text up to ";": numerator and denominator joined by "/".
void AppendStacked(std::string_view stacked, std::string& out) {
    for (std::size_t i = 0; i < stacked.size(); ++i) {
        const char c = stacked[i];
        if (c == '\\' && i + 1 < stacked.size()) {
            out += stacked[++i]; // an escaped "/", "#" or "^"
        } else if (c == '^' || c == '#') {
            out += '/';
        } else {
            out += c;
        }
    }
}

} // namespace

std::string DecodePercentCodes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 2 >= text.size() || text[i + 1] != '%') {
            out += text[i];
            continue;
        }
        const char code = Lower(text[i + 2]);
        if (code == 'd' || code == 'c' || code == 'p' || code == '%') {
            out += code == 'd'   ? DegreeSign
                   : code == 'c' ? DiameterSign
                   : code == 'p' ? PlusMinusSign
                                 : '%';
            i += 2;
        } else if (code == 'u' || code == 'o' || code == 'k') {
            i += 2;
        } else if (i + 4 < text.size() && IsDigit(text[i + 2]) && IsDigit(text[i + 3]) &&
                   IsDigit(text[i + 4])) {
            const int value =
                (text[i + 2] - '0') * 100 + (text[i + 3] - '0') * 10 + (text[i + 4] - '0');
            if (value > 0 && value <= 255) {
                out += static_cast<char>(value);
                i += 4;
            } else {
                out += text[i];
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string PlainMText(std::string_view raw) {
    std::string utf8Read;
    if (IsUtf8BeyondAscii(raw)) {
        utf8Read = Utf8ToCp1252(raw);
        raw = utf8Read;
    }
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '{' || c == '}') {
            continue;
        }
        if (c != '\\' || i + 1 >= raw.size()) {
            out += c;
            continue;
        }
        const char code = raw[++i];
        switch (code) {
        case 'P':
            out += "\r\n";
            break;
        case '~':
            out += ' ';
            break;
        case '\\':
        case '{':
        case '}':
            out += code;
            break;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
        case 'X':
            break;
        case 'U':
            if (i + 5 < raw.size() && raw[i + 1] == '+') {
                if (const std::optional<char32_t> cp = HexValue(raw.substr(i + 2, 4))) {
                    out += Cp1252ByteOf(*cp).value_or('?');
                    i += 5;
                    break;
                }
            }
            out += code;
            break;
        case 'M': // "\M+nxxxx": a character in a double-byte code page
            if (i + 6 < raw.size() && raw[i + 1] == '+') {
                out += '?';
                i += 6;
            }
            break;
        case 'S': {
            const std::size_t end = SkipToSemicolon(raw, i + 1);
            const std::size_t stop = raw[end - 1] == ';' ? end - 1 : end;
            AppendStacked(raw.substr(i + 1, stop - (i + 1)), out);
            i = end - 1;
            break;
        }
        case 'f':
        case 'F':
        case 'H':
        case 'h':
        case 'C':
        case 'c':
        case 'T':
        case 't':
        case 'Q':
        case 'q':
        case 'W':
        case 'w':
        case 'A':
        case 'a':
        case 'p':
            i = SkipToSemicolon(raw, i + 1) - 1;
            break;
        default:
            out += code; // an unknown escape: its character stays
            break;
        }
    }
    return DecodePercentCodes(out);
}

} // namespace vexo
