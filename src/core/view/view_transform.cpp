// The view rectangle, its zoom, pan and fallback, and the pixel mapping.
#include "core/view/view_transform.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/geometry_ops.h"

namespace vexo {
namespace {

constexpr double InitialViewWidth = 20;
constexpr double ExtentsMargin = 0.025; // of the drawing's size, on each side

} // namespace

void ViewTransform::SetCanvasSize(int widthPixels, int heightPixels) {
    const double centerX = ViewCenterX();
    const double centerY = ViewCenterY();
    const double pixel = PixelSize();
    canvasWidth_ = widthPixels;
    canvasHeight_ = heightPixels;
    if (!shown_ && !CanvasEmpty()) {
        shown_ = true;
        ShowStartView();
        return;
    }
    // One pixel size for both directions: the picture is neither stretched nor squeezed.
    width_ = pixel * EffectiveWidth();
    height_ = pixel * EffectiveHeight();
    left_ = centerX - width_ / 2;
    bottom_ = centerY - height_ / 2;
    Checked();
}

ViewChange ViewTransform::SetViewRect(double left, double bottom, double width, double height) {
    if (width == 0 && height == 0) {
        return ViewChange::Unchanged;
    }
    if (width == 0) {
        width = 0.001;
    }
    if (height == 0) {
        height = 0.001;
    }
    const double w = EffectiveWidth();
    const double h = EffectiveHeight();
    width_ = width;
    height_ = width * h / w;
    left_ = left;
    bottom_ = bottom - (width * h / w - height) / 2;
    if (height > height_) { // the rectangle is taller than the canvas's shape
        height_ = height;
        width_ = height * w / h;
        left_ = left - (height * w / h - width) / 2;
        bottom_ = bottom;
    }
    return Checked();
}

ViewChange ViewTransform::CenterViewOn(double x, double y) {
    const double left = x - width_ / 2;
    const double bottom = y - height_ / 2;
    if (!(left >= PanLow(false) && left <= PanHigh(false) && bottom >= PanLow(true) &&
          bottom <= PanHigh(true))) {
        return ViewChange::Unchanged; // also refuses a position that is not a number
    }
    if (left == left_ && bottom == bottom_) {
        return ViewChange::Unchanged;
    }
    left_ = left;
    bottom_ = bottom;
    return Checked();
}

double ViewTransform::LargestSize() const {
    const double d = Distance(extents_.ExtentsMin, extents_.ExtentsMax);
    return d == 0 ? LargestViewSize : std::min(20 * d, LargestViewSize);
}

double ViewTransform::SmallestSize() const {
    const double d = Distance(extents_.ExtentsMin, extents_.ExtentsMax);
    return std::max(d / 200, SmallestViewSize);
}

double ViewTransform::PanLow(bool vertical) const {
    const double min = vertical ? extents_.ExtentsMin.Y : extents_.ExtentsMin.X;
    const double size = vertical ? height_ : width_;
    return std::min(-PanBorder, min - size);
}

double ViewTransform::PanHigh(bool vertical) const {
    const double max = vertical ? extents_.ExtentsMax.Y : extents_.ExtentsMax.X;
    const double size = vertical ? height_ : width_;
    return std::max(PanBorder, max + size);
}

ViewChange ViewTransform::CalcZoom(double factor, double x, double y) {
    const double fx = (x - left_) / width_;
    const double fy = (y - bottom_) / height_;
    const double wanted = width_ / factor;
    double nw = wanted;
    double nh = height_ / factor;
    const double largest = LargestSize();
    const double smallest = SmallestSize();
    const double r = height_ / width_;
    if (nw < smallest) {
        nw = smallest;
        nh = smallest * r;
    }
    if (nw > largest) {
        nw = largest;
        nh = largest * r;
    }
    if (nh < smallest) {
        nw = smallest / r;
        nh = smallest;
    }
    if (nh > largest) {
        nw = largest / r;
        nh = largest;
    }
    // A limit may lessen a zoom but never reverse or exceed it: a view already wider than the
    // largest size (a drawing in real-world units) is not shrunk by a zoom out, and a zoom in
    // from there goes by the factor, not down to the limit in one jump.
    const bool zoomIn = factor > 1;
    const double least = zoomIn ? wanted : width_;
    const double most = zoomIn ? width_ : wanted;
    if (!(nw >= least)) {
        nw = least;
        nh = least * r;
    }
    if (!(nw <= most)) {
        nw = most;
        nh = most * r;
    }
    if (nw == width_) {
        return std::isfinite(factor) && factor > 0 ? ViewChange::Unchanged : Checked();
    }
    if (x != 0 && y != 0) {
        left_ = x - nw * fx; // the point stays where it was on the screen
        bottom_ = y - nh * fy;
    } else {
        left_ = ViewCenterX() - nw / 2;
        bottom_ = ViewCenterY() - nh / 2;
    }
    width_ = nw;
    height_ = nh;
    // Zooming about points near the border must not carry the view past it step by step.
    ClampToPanBorder();
    return Checked();
}

ViewChange ViewTransform::ZoomToExtents(const DrawingBox& box) {
    extents_ = box;
    const double w = std::abs(box.ExtentsMax.X - box.ExtentsMin.X);
    const double h = std::abs(box.ExtentsMax.Y - box.ExtentsMin.Y);
    const double left = box.ExtentsMin.X - ExtentsMargin * w;
    const double bottom = box.ExtentsMin.Y - ExtentsMargin * h;
    if (w == 0 && h == 0) {
        SetViewRect(-10, -10, 20, 20);
        CenterViewOn(0, 0);
        return Checked();
    }
    return SetViewRect(left, bottom, (1 + 2 * ExtentsMargin) * w, (1 + 2 * ExtentsMargin) * h);
}

ViewChange ViewTransform::ZoomToWindow(ViewPoint cornerPixel1, ViewPoint cornerPixel2) {
    const ViewPoint a = PixelToDrawing(cornerPixel1);
    const ViewPoint b = PixelToDrawing(cornerPixel2);
    const double w = std::abs(b.X - a.X);
    const double h = std::abs(b.Y - a.Y);
    if (w == 0 || h == 0) {
        return ViewChange::Unchanged;
    }
    const ViewChange change = SetViewRect(std::min(a.X, b.X), std::min(a.Y, b.Y), w, h);
    if (change != ViewChange::Changed) {
        return change;
    }
    // A band dragged past the canvas's edge may reach beyond the pan border.
    ClampToPanBorder();
    const double smallest = SmallestSize();
    if (width_ >= smallest) {
        return Checked();
    }
    // Repeated small windows must not zoom into nothing: keep the smallest size, centred.
    const double centerX = ViewCenterX();
    const double centerY = ViewCenterY();
    height_ = height_ * smallest / width_;
    width_ = smallest;
    left_ = centerX - width_ / 2;
    bottom_ = centerY - height_ / 2;
    return Checked();
}

ViewChange ViewTransform::PanView(ViewPoint start, ViewPoint current) {
    return CenterViewOn(ViewCenterX() - (current.X - start.X),
                        ViewCenterY() - (current.Y - start.Y));
}

void ViewTransform::ResetView() {
    extents_ = {{-10, -10, 0}, {10, 10, 0}};
    SetViewRect(-10, -10, 20, 20);
}

void ViewTransform::ShowStartView() {
    extents_ = {{-10, -10, 0}, {10, 10, 0}};
    width_ = InitialViewWidth;
    height_ = InitialViewWidth * EffectiveHeight() / EffectiveWidth();
    left_ = -width_ / 2;
    bottom_ = -height_ / 2;
    Checked();
}

ViewPoint ViewTransform::PixelToDrawing(ViewPoint pixel) const {
    return {left_ + pixel.X * width_ / EffectiveWidth(),
            bottom_ + height_ - pixel.Y * height_ / EffectiveHeight()};
}

ViewPoint ViewTransform::DrawingToPixel(ViewPoint drawing) const {
    return {(drawing.X - left_) * EffectiveWidth() / width_,
            (bottom_ + height_ - drawing.Y) * EffectiveHeight() / height_};
}

PixelMapping ViewTransform::Mapping() const {
    return {left_, bottom_ + height_, EffectiveWidth() / width_, EffectiveHeight() / height_};
}

void ViewTransform::ClampToPanBorder() {
    if (std::isfinite(left_) && std::isfinite(bottom_)) {
        left_ = std::clamp(left_, PanLow(false), PanHigh(false));
        bottom_ = std::clamp(bottom_, PanLow(true), PanHigh(true));
    }
}

bool ViewTransform::Finite() const {
    const double pixel = PixelSize();
    return std::isfinite(left_) && std::isfinite(bottom_) && std::isfinite(width_) &&
           std::isfinite(height_) && std::isfinite(left_ + width_) &&
           std::isfinite(bottom_ + height_) && width_ > 0 && height_ > 0 && pixel > 0 &&
           std::isfinite(EffectiveWidth() / width_) && std::isfinite(EffectiveHeight() / height_);
}

ViewChange ViewTransform::Checked() {
    if (Finite()) {
        return ViewChange::Changed;
    }
    // The fallback rectangle is finite at any canvas size, so this cannot recurse.
    extents_ = {{-10, -10, 0}, {10, 10, 0}};
    const double w = EffectiveWidth();
    const double h = EffectiveHeight();
    width_ = 20;
    height_ = 20 * h / w;
    if (height_ < 20) {
        height_ = 20;
        width_ = 20 * w / h;
    }
    left_ = -width_ / 2;
    bottom_ = -height_ / 2;
    return ViewChange::Reset;
}

} // namespace vexo
