#include "core/fonts/stroke_font.h"

#include <string_view>

#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text_file.h"

namespace vexo {
namespace {

// The code field is read as "&H" + its two characters by the leading-number rule: a blank is
// skipped, an invalid digit ends the number early and no valid digit gives 0.
int ReadCodeField(std::string_view field) {
    return static_cast<int>(ParseNumber("&H" + std::string(field)));
}

bool StoreLine(StrokeFont& font, std::string_view line) {
    std::size_t prefix = 0;
    if (line.starts_with("CHR_")) {
        prefix = 4;
    } else if (line.starts_with("NCHR_")) {
        prefix = 5;
    } else {
        return false;
    }
    std::string_view field = line.substr(prefix, 2);
    int code = ReadCodeField(field);
    if (code < 0 || code > 255) {
        return false;
    }
    font.Definitions[static_cast<std::size_t>(code)] =
        std::string(line.size() > prefix + 2 ? line.substr(prefix + 2) : std::string_view());
    return true;
}

} // namespace

Status LoadFont(StrokeFont& font, const std::string& path) {
    ++font.Generation;
    LineReader reader(path);
    if (!reader.IsOpen()) {
        font.Definitions.fill(std::string());
        return PathExists(path) ? Status::Fail(StatusKind::Input, "cannot open the file", path)
                                : Status::Fail(StatusKind::NotFound, "no such file", path);
    }
    std::string line;
    while (reader.Next(line)) {
        StoreLine(font, line);
    }
    if (reader.Failed()) {
        font.Definitions.fill(std::string());
        return Status::Fail(StatusKind::Input, "the file cannot be read", path);
    }
    return Status::Success();
}

} // namespace vexo
