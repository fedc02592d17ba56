// The grid of dots behind the drawing and the snapping of positions to it. The spacings are the
// user's settings in drawing units; the displayed step grows with the zoom so that dots stay at
// least 20 pixels apart.
#pragma once

#include <vector>

#include "core/view/view_transform.h"

namespace vexo {

struct GridSettings {
    bool GridOn = false;
    double GridX = 1; // drawing units; zero or negative until corrected
    double GridY = 1;
    bool SnapOn = false;
};

inline constexpr double GridMinimumPixels = 20;

// The spacing as the grid and the snap use it: the absolute value, and 1 for 0 (or a value that
// is not a number).
double CorrectedSpacing(double spacing);

// Corrects both spacings in the settings when the grid is shown, so that the stored values are
// the ones drawn; with the grid off the settings stay as they are.
void CorrectGridSettings(GridSettings& settings);

// The spacing doubled until it is at least 20 pixels of pixelSize each; 0 when no such step is a
// finite number.
double DisplayedGridStep(double spacing, double pixelSize);

// One axis of dots: first + i * step for i in [0, count).
struct GridAxis {
    double First = 0;
    double Step = 0;
    long long Count = 0;
};

// The dots covering [low, low + size] with about one step to spare on each side. Positions come
// from an integer count, so they advance however far from the origin the view is; an axis whose
// step is below the resolution of its coordinates, or that would need more dots than
// maxCount, has none.
GridAxis GridAxisFor(double low, double size, double step, long long maxCount);

// Every grid dot of the view in drawing units, at most (visible pixels / 20) per axis plus the
// margins; none when the grid is off or the canvas is empty.
std::vector<ViewPoint> GridDots(const GridSettings& settings, const ViewTransform& view);

// Moves x and y to the nearest multiples of the (corrected) spacings when snapping is on; a value
// exactly half-way goes to the multiple nearer to zero. A coordinate whose snapped value is not
// finite stays unchanged.
void SnapToGrid(double& x, double& y, const GridSettings& settings);
double SnapCoordinate(double value, double spacing);

} // namespace vexo
