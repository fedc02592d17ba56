// Breaking the lines of an MTEXT at spaces to its reference width (group 41), measured as the
// layout sets the text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/layout/text_layout.h"

namespace vexo {

// The extents of each character of one line, as TextLayout::LineExtents gives them.
using LineMeasure = std::function<std::vector<CharExtent>(std::string_view line)>;

// Breaks each line of text (CR LF between lines) at spaces so that no line is wider than `width`
// where a space allows it: a word wider than the width stands on a line of its own, and the
// spaces at a break are dropped. Measures each line once.
std::string WrapLines(std::string_view text, double width, const LineMeasure& measure);

} // namespace vexo
