// The scene passes. Lines are gathered into batches so that a surface can draw many at once.
#include "core/view/scene_passes.h"

#include "core/geometry/geometry_ops.h"
#include "core/view/arc_drawing.h"

namespace vexo {
namespace {

constexpr std::size_t LineBatchPoints = 1 << 16;

// Gathers straight lines of one colour and hands them to the surface in batches; arcs are drawn
// at once as polylines.
class ElementBatch {
public:
    ElementBatch(DrawSurface& surface, SceneColor color) : surface_(surface), color_(color) {}
    ~ElementBatch() { Flush(); }
    ElementBatch(const ElementBatch&) = delete;
    ElementBatch& operator=(const ElementBatch&) = delete;

    void Add(const GeoElement& e) {
        if (IsArc(e)) {
            DrawArcElement(ToArcElement(e), surface_, color_);
            return;
        }
        points_.push_back({e.StartPt.X, e.StartPt.Y});
        points_.push_back({e.EndPt.X, e.EndPt.Y});
        if (points_.size() >= LineBatchPoints) {
            Flush();
        }
    }

    void Flush() {
        if (!points_.empty()) {
            surface_.DrawLines(points_, color_);
            points_.clear();
        }
    }

private:
    DrawSurface& surface_;
    SceneColor color_;
    std::vector<ViewPoint> points_;
};

bool Drawn(const TextObject& text, TextFilter filter) {
    switch (filter) {
    case TextFilter::All:
        return true;
    case TextFilter::Unselected:
        return text.Selected == FlagOff;
    case TextFilter::Selected:
        return text.Selected != FlagOff;
    }
    return true;
}

} // namespace

SceneOptions SceneOptions::ForPrint(const SceneColors& colors, bool blackAndWhite) {
    SceneOptions options{colors, false, false, false};
    if (blackAndWhite) {
        options.Colors.ZeroLines = {};
        options.Colors.Dxf = {};
        options.Colors.Text = {};
    }
    return options;
}

void DrawCanvasBackground(DrawSurface& surface, const SceneOptions& options) {
    if (options.PaintBackground) {
        surface.Clear(options.Colors.Background);
    }
}

void DrawGridPass(DrawSurface& surface, const GridSettings& grid, const ViewTransform& view,
                  const SceneOptions& options) {
    if (!options.ShowGrid || !grid.GridOn) {
        return;
    }
    const std::vector<ViewPoint> dots = GridDots(grid, view);
    if (dots.empty()) {
        return;
    }
    surface.SetPen(2, LineStyle::Solid);
    surface.DrawDots(dots, options.Colors.Grid);
}

void DrawZeroLines(DrawSurface& surface, const SceneOptions& options) {
    const ViewPoint lines[] = {
        {-ZeroLineReach, 0}, {ZeroLineReach, 0}, {0, ZeroLineReach}, {0, -ZeroLineReach}};
    surface.SetPen(1, LineStyle::DashDot);
    surface.DrawLines(lines, options.Colors.ZeroLines);
    surface.SetPen(1, LineStyle::Solid);
}

void DrawBackgroundDrawing(DrawSurface& surface, const GeometryList& background,
                           const SceneOptions& options) {
    if (background.empty()) {
        return;
    }
    surface.SetPen(1, LineStyle::Solid);
    ElementBatch batch(surface, options.Colors.Dxf);
    for (const GeoElement& e : background) {
        batch.Add(e);
    }
}

void DrawTextObjects(DrawSurface& surface, const std::vector<TextObject>& texts,
                     const SceneOptions& options, const DragDisplay& drag, TextFilter filter) {
    double pen = 0;
    const Point3 offset{drag.OffsetX, drag.OffsetY, 0};
    for (const TextObject& text : texts) {
        if (!Drawn(text, filter) || text.Elements.empty()) {
            continue;
        }
        const bool selected = options.ShowSelection && text.Selected != FlagOff;
        const double width = selected ? SelectedPenWidth : 1;
        if (width != pen) {
            surface.SetPen(width, LineStyle::Solid);
            pen = width;
        }
        ElementBatch batch(surface, selected ? options.Colors.SelectedText : options.Colors.Text);
        const bool moved = selected && drag.DragActive;
        for (const GeoElement& e : text.Elements) {
            batch.Add(moved ? OffsetElement(e, offset) : e);
        }
    }
}

void DrawLocationMarkers(DrawSurface& surface, const std::vector<TextObject>& texts,
                         const SceneOptions& options, const DragDisplay& drag, double pixelSize) {
    if (!options.ShowSelection) {
        return;
    }
    const double d = MarkerPixels * pixelSize;
    std::vector<ViewPoint> lines;
    for (const TextObject& text : texts) {
        if (text.Selected == FlagOff) {
            continue;
        }
        double x = text.XLocation;
        double y = text.YLocation;
        if (drag.DragActive) {
            x += drag.OffsetX;
            y += drag.OffsetY;
        }
        lines.insert(lines.end(), {{x - d, y}, {x + d, y}, {x, y - d}, {x, y + d}});
    }
    if (lines.empty()) {
        return;
    }
    surface.SetPen(SelectedPenWidth, LineStyle::Solid);
    surface.DrawLines(lines, options.Colors.LocationMarker);
}

void DrawScene(DrawSurface& surface, const ViewTransform& view, const GridSettings& grid,
               const std::vector<TextObject>& texts, const GeometryList& background,
               const SceneOptions& options, const DragDisplay& drag) {
    if (view.CanvasEmpty()) {
        return;
    }
    DrawCanvasBackground(surface, options);
    DrawGridPass(surface, grid, view, options);
    DrawZeroLines(surface, options);
    DrawBackgroundDrawing(surface, background, options);
    DrawTextObjects(surface, texts, options, drag, TextFilter::Unselected);
    DrawTextObjects(surface, texts, options, drag, TextFilter::Selected);
    DrawLocationMarkers(surface, texts, options, drag, view.PixelSize());
}

} // namespace vexo
