// Questions the editor and the view ask about the text objects of a project: the extents of the
// whole drawing, which object lies under the mouse, how many objects are selected.
#pragma once

#include <vector>

#include "core/geometry/geometry_types.h"
#include "core/geometry/shared_geometry_list.h"
#include "core/geometry/text_object.h"

namespace vexo {

struct DrawingBox {
    Point3 ExtentsMin;
    Point3 ExtentsMax;
};

// The box around every element of every text object and of the background drawing. It is seeded
// by the first element of text object 1 or, when that object has none, by the origin; without
// text objects by the first background element, else the origin.
DrawingBox DrawingExtents(const std::vector<TextObject>& objects, const GeometryList& background);
// The same box, with the background's part taken from the box it measured when it was built.
DrawingBox DrawingExtents(const std::vector<TextObject>& objects,
                          const SharedGeometryList& background);

// The position (from 1) of the text object with the element nearest to p, the later one on a tie;
// -1 when that element is farther than 8 pixels (pixelSize drawing units each); 0 when no object
// has any element.
int HitTestText(const std::vector<TextObject>& objects, const Point3& p, double pixelSize);

// The number of text objects whose Selected flag is on.
int CountSelectedText(const std::vector<TextObject>& objects);

} // namespace vexo
