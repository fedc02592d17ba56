// Writes one character back as a line of the CHR format, in the stroke-command form.
#pragma once

#include <string>

#include "core/geometry/geometry_types.h"

namespace vexo {

// The line for character `code` (0-255) from its geometry in font units and its advance, without
// a line ending: "NCHR_" + two upper-case hex digits + " " + advance ("##0.000") + strokes.
// Throws std::invalid_argument for a code outside 0-255 and std::domain_error for a coordinate
// that is not finite (such a value must never reach a file).
std::string WriteCharLine(int code, const GeometryList& geometry, double charAdvance);

} // namespace vexo
