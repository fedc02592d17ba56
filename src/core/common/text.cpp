#include "core/common/text.h"

namespace vexo {

std::string EnsureTrailingCRLF(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > 2 && text.substr(text.size() - 2) == CRLF) {
        return std::string(text);
    }
    std::string out(text);
    out += CRLF;
    return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) {
            out.append(text.substr(pos));
            return out;
        }
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
}

std::string EncodeCaretM(std::string_view text) {
    return ReplaceAll(text, CRLF, "^M");
}

std::string DecodeCaretM(std::string_view text) {
    return ReplaceAll(text, "^M", CRLF);
}

std::string_view TrimSpaces(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ') {
        ++first;
    }
    while (last > first && text[last - 1] == ' ') {
        --last;
    }
    return text.substr(first, last - first);
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

} // namespace vexo
