// The scene passes. Lines are gathered into batches so that a surface can draw many at once.
#include "core/view/scene_passes.h"

#include "core/geometry/geometry_ops.h"
#include "core/view/arc_drawing.h"

namespace vexo {
namespace {

constexpr std::size_t LineBatchPoints = 1 << 16;

constexpr double CullMarginPixels = 4; // more than half the widest pen

// Whether the box from (x1, y1) to (x2, y2), in any order, misses the visible box.
bool Outside(const std::optional<VisibleBox>& visible, double x1, double y1, double x2, double y2) {
    if (!visible) {
        return false;
    }
    const VisibleBox& v = *visible;
    return (x1 < v.Left && x2 < v.Left) || (x1 > v.Right && x2 > v.Right) ||
           (y1 < v.Bottom && y2 < v.Bottom) || (y1 > v.Top && y2 > v.Top);
}

bool Outside(const std::optional<VisibleBox>& visible, const GeoElement& e) {
    if (IsLine(e)) {
        return Outside(visible, e.StartPt.X, e.StartPt.Y, e.EndPt.X, e.EndPt.Y);
    }
    // The whole circle's box: cheap, and never drops an arc that shows.
    const double r = Distance(e.CenterPt, e.StartPt);
    return Outside(visible, e.CenterPt.X - r, e.CenterPt.Y - r, e.CenterPt.X + r, e.CenterPt.Y + r);
}

// Gathers straight lines of one colour and hands them to the surface in batches; arcs are drawn
// at once as polylines. Elements wholly outside the visible box are skipped.
class ElementBatch {
public:
    ElementBatch(DrawSurface& surface, SceneColor color, const std::optional<VisibleBox>& visible)
        : surface_(surface), color_(color), visible_(visible) {}
    ~ElementBatch() { Flush(); }
    ElementBatch(const ElementBatch&) = delete;
    ElementBatch& operator=(const ElementBatch&) = delete;

    void Add(const GeoElement& e) {
        if (Outside(visible_, e)) {
            return;
        }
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
    const std::optional<VisibleBox>& visible_;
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

bool OutsideVisibleBox(const std::optional<VisibleBox>& visible, const GeoElement& e) {
    return Outside(visible, e);
}

VisibleBox VisibleBoxOf(const ViewTransform& view, double marginPixels) {
    const double margin = marginPixels * view.PixelSize();
    return {view.ViewLeft() - margin, view.ViewBottom() - margin,
            view.ViewLeft() + view.ViewWidth() + margin,
            view.ViewBottom() + view.ViewHeight() + margin};
}

SceneOptions SceneOptions::ForPrint(const SceneColors& colors, bool blackAndWhite) {
    SceneOptions options{colors, false, false, false, std::nullopt};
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
    DrawBackgroundElements(surface, background, options);
}

void DrawBackgroundElements(DrawSurface& surface, std::span<const GeoElement> elements,
                            const SceneOptions& options) {
    if (elements.empty()) {
        return;
    }
    surface.SetPen(1, LineStyle::Solid);
    ElementBatch batch(surface, options.Colors.Dxf, options.Visible);
    for (const GeoElement& e : elements) {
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
        ElementBatch batch(surface, selected ? options.Colors.SelectedText : options.Colors.Text,
                           options.Visible);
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

void DrawMissingGlyphMarks(DrawSurface& surface, const std::vector<TextObject>& texts,
                           const SceneOptions& options, const DragDisplay& drag) {
    if (!options.ShowMissingGlyphs) {
        return;
    }
    const Point3 offset{drag.OffsetX, drag.OffsetY, 0};
    bool penSet = false;
    for (const TextObject& text : texts) {
        if (text.MissingGlyphMarks.empty()) {
            continue;
        }
        if (!penSet) {
            surface.SetPen(1, LineStyle::Solid);
            penSet = true;
        }
        ElementBatch batch(surface, options.Colors.MissingGlyph, options.Visible);
        const bool moved = drag.DragActive && text.Selected != FlagOff;
        for (const GeoElement& e : text.MissingGlyphMarks) {
            batch.Add(moved ? OffsetElement(e, offset) : e);
        }
    }
}

void DrawScene(DrawSurface& surface, const ViewTransform& view, const GridSettings& grid,
               const std::vector<TextObject>& texts, const GeometryList& background,
               const SceneOptions& options, const DragDisplay& drag) {
    if (view.CanvasEmpty()) {
        return;
    }
    SceneOptions culled = options;
    if (!culled.Visible) {
        culled.Visible = VisibleBoxOf(view, CullMarginPixels);
    }
    DrawCanvasBackground(surface, options);
    DrawGridPass(surface, grid, view, options);
    DrawZeroLines(surface, options);
    DrawBackgroundDrawing(surface, background, culled);
    DrawTextObjects(surface, texts, culled, drag, TextFilter::Unselected);
    DrawTextObjects(surface, texts, culled, drag, TextFilter::Selected);
    DrawMissingGlyphMarks(surface, texts, culled, drag);
    DrawLocationMarkers(surface, texts, options, drag, view.PixelSize());
}

} // namespace vexo
