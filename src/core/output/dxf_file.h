// DXF drawings of the text objects' geometry: a minimal ASCII DXF with one layer table, the
// entities and the end-of-file marker (no HEADER, no BLOCKS).
#pragma once

#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/geometry/text_object.h"

namespace vexo {

// Writes the drawing to path; does nothing (and succeeds) when path is empty. The file is
// replaced only when complete: a failure leaves any previous file as it was. Fails with Output
// when the file cannot be written and Generator when a number cannot be (a non-finite
// coordinate); the status names path.
Status WriteDXFFile(const std::string& path, const std::vector<TextObject>& objects,
                    const std::string& numberPattern);

} // namespace vexo
