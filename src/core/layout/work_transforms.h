// Whole-list transforms that the text layout applies to a character or a laid-out line. Every
// point of an element moves, the centre of lines included, so the lists stay comparable value for
// value. Degrees turn counter-clockwise with Y up.
#pragma once

#include "core/geometry/geometry_types.h"

namespace vexo {

// Adds offset.X and offset.Y to all three points of every element.
void TranslateWork(GeometryList& work, const Point3& offset);

// Replaces all three points by RotatePoint(center, point, degrees); runs even for 0 degrees and
// sets every Z to 0.
void RotateWork(GeometryList& work, const Point3& center, double degrees);

// Left-right mirror about x = 0: negates X of the ends, and of the centre of arcs, whose direction
// swaps (2 becomes 3, any other arc kind becomes 2).
void MirrorX(GeometryList& work);

// Up-down mirror about y = y0, swapping arc directions as MirrorX does.
void MirrorY(GeometryList& work, double y0);

// Scales X about x = 0 by f. At exactly 1 nothing changes; otherwise lines keep their kind and
// every arc becomes kind-0 segments (tolerance 0.001) first, because a scaled arc is no arc.
void WidthScale(GeometryList& work, double f);

// Moves a character's geometry to its origin p and, unless degrees is 0, turns it about p.
void PlaceChar(GeometryList& charGeometry, const Point3& p, double degrees);

} // namespace vexo
