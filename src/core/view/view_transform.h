// The part of the drawing plane that the canvas shows, and the mapping between drawing units
// (Y up) and canvas pixels (row 0 at the top). All values are doubles: large DXF coordinates and
// small drags near them must neither overflow nor be quantised.
#pragma once

#include "core/geometry/geometry_types.h"
#include "core/geometry/text_queries.h"

namespace vexo {

// A position in canvas pixels (column from the left, row from the top) or in drawing units.
struct ViewPoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

// What a view operation did, so that the caller knows whether to repaint and whether to show the
// reset message ("The view window has been reset due to an internal error").
enum class ViewChange {
    Unchanged,
    Changed,
    Reset, // a result was not finite: the view fell back to (-10, -10)-(10, 10)
};

inline constexpr double PanBorder = 100000; // the least range of the view's corner, each way
inline constexpr double LargestViewSize = 16383;
inline constexpr double SmallestViewSize = 0.02;

// Drawing positions to pixels with the scales worked out once, for drawing many points: the same
// mapping as ViewTransform::DrawingToPixel with a multiplication per axis instead of a division.
struct PixelMapping {
    double Left = 0;
    double Top = 0; // the drawing Y of pixel row 0
    double ScaleX = 1;
    double ScaleY = 1;
    ViewPoint ToPixel(ViewPoint drawing) const {
        return {(drawing.X - Left) * ScaleX, (Top - drawing.Y) * ScaleY};
    }
};

class ViewTransform {
public:
    // The canvas size in pixels. A zero or negative size is an empty canvas (not yet shown,
    // collapsed, minimised): nothing is drawn, and the maths use a canvas of 1 pixel so that no
    // value becomes infinite. The first non-empty size shows the origin in the middle, 20 units
    // across; later sizes keep the centre and the pixel size, so the scales stay equal.
    void SetCanvasSize(int widthPixels, int heightPixels);
    bool CanvasEmpty() const { return canvasWidth_ <= 0 || canvasHeight_ <= 0; }
    int CanvasWidth() const { return canvasWidth_; }
    int CanvasHeight() const { return canvasHeight_; }

    double ViewLeft() const { return left_; }
    double ViewBottom() const { return bottom_; }
    double ViewWidth() const { return width_; }
    double ViewHeight() const { return height_; }
    double ViewCenterX() const { return left_ + width_ / 2; }
    double ViewCenterY() const { return bottom_ + height_ / 2; }
    double PixelSize() const { return width_ / EffectiveWidth(); } // drawing units per pixel

    // The drawing extents that bound zooming and panning, as last computed by DrawingExtents.
    const DrawingBox& Extents() const { return extents_; }
    void SetExtents(const DrawingBox& box) { extents_ = box; }

    // Shows at least that rectangle, centred, at equal scales. Both sizes 0: nothing happens.
    ViewChange SetViewRect(double left, double bottom, double width, double height);
    // Puts (x, y) in the middle; refused when the view's corner would leave the pan border.
    ViewChange CenterViewOn(double x, double y);
    // Zooms by factor (above 1 zooms in) about (x, y), or about the middle when x or y is 0,
    // within the limits set by the drawing's diagonal. A zoom out never makes the view smaller
    // and a zoom in never makes it larger.
    ViewChange CalcZoom(double factor, double x, double y);
    // Sets the extents and fits them with a margin of 2.5 % each side; an empty drawing (or a
    // single point) shows (-10, -10)-(10, 10).
    ViewChange ZoomToExtents(const DrawingBox& box);
    // Zooms to the rectangle between two pixel positions. A rectangle of zero width or height
    // leaves the view; a rectangle below the smallest view size is widened to it.
    ViewChange ZoomToWindow(ViewPoint cornerPixel1, ViewPoint cornerPixel2);
    // Moves the view so that the drawing point grabbed at start lies under current.
    ViewChange PanView(ViewPoint start, ViewPoint current);
    // The fallback view: extents (-10, -10)-(10, 10), that square shown.
    void ResetView();
    // The view a window starts with: extents (-10, -10)-(10, 10), the origin in the middle, 20
    // units across.
    void ShowStartView();

    // The largest and smallest view size allowed by the drawing's diagonal.
    double LargestSize() const;
    double SmallestSize() const;
    // How far the view's corner may move each way: at least PanBorder, and far enough to show
    // all of the drawing with one view size to spare.
    double PanLow(bool vertical) const;
    double PanHigh(bool vertical) const;

    ViewPoint PixelToDrawing(ViewPoint pixel) const;
    ViewPoint DrawingToPixel(ViewPoint drawing) const;
    PixelMapping Mapping() const;

private:
    double EffectiveWidth() const { return canvasWidth_ > 0 ? canvasWidth_ : 1; }
    double EffectiveHeight() const { return canvasHeight_ > 0 ? canvasHeight_ : 1; }
    bool Finite() const;
    void ClampToPanBorder();
    // Resets the view when the last operation left a value that is not finite or not positive.
    ViewChange Checked();

    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    bool shown_ = false; // the canvas has had a non-empty size
    double left_ = -10;
    double bottom_ = -10;
    double width_ = 20;
    double height_ = 20;
    DrawingBox extents_{{-10, -10, 0}, {10, 10, 0}};
};

} // namespace vexo
