#include "core/dxfimport/mtext_wrap.h"

#include "core/common/text.h"

namespace vexo {

namespace {

constexpr std::size_t None = std::string_view::npos;

void WrapLine(std::string_view line, double width, const LineMeasure& measure, std::string& out) {
    const std::vector<CharExtent> extents = measure(line);
    if (extents.size() != line.size()) {
        out += line; // not measured: kept whole
        return;
    }
    std::size_t start = 0;        // the first character of the line being filled
    std::size_t breakEnd = None;  // where the words before the last run of spaces end
    std::size_t nextStart = None; // the character after that run
    bool word = false;            // a word stands on the line being filled
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            if (word && line[i - 1] != ' ') {
                breakEnd = i;
            }
            nextStart = i + 1;
            continue;
        }
        word = true;
        if (breakEnd != None && extents[i].End - extents[start].Start > width) {
            out.append(line.substr(start, breakEnd - start));
            out += CRLF;
            start = nextStart;
            breakEnd = None;
        }
    }
    out.append(line.substr(start));
}

} // namespace

std::string WrapLines(std::string_view text, double width, const LineMeasure& measure) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find(CRLF, from);
        WrapLine(text.substr(from, end == None ? None : end - from), width, measure, out);
        if (end == None) {
            return out;
        }
        out += CRLF;
        from = end + CRLF.size();
    }
}

} // namespace vexo
