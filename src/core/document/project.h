// The open document: text objects in drawing, file and output order, and the background drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/geometry/shared_geometry_list.h"
#include "core/geometry/text_object.h"

namespace vexo {

struct Project {
    std::vector<TextObject> TextObjects;
    // Imported from DXF; drawn behind the text, never engraved. Replaced whole, never changed.
    SharedGeometryList BackgroundDrawing;
    std::string ProjectPath; // file last read or written; empty when untitled
    bool ProjectModified = false;
    std::int32_t CurrentIndex = 0; // 1-based position shown in the settings panel; 0 = none
};

} // namespace vexo
