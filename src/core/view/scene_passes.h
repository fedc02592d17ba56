// The picture of the drawing, pass by pass, on any drawing surface: the canvas background, the
// grid, the zero lines, the imported background drawing, the text objects and the location
// markers of the selected ones. The canvas keeps some passes as cached layers and draws the rest
// on top; the print preview and the printer draw the same passes with print options.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/geometry/geometry_types.h"
#include "core/geometry/text_object.h"
#include "core/view/draw_surface.h"
#include "core/view/grid.h"
#include "core/view/view_transform.h"

namespace vexo {

struct SceneColors {
    SceneColor Background{255, 255, 255};
    SceneColor Grid;
    SceneColor ZeroLines;
    SceneColor Dxf;
    SceneColor Text;
    SceneColor SelectedText;
    SceneColor LocationMarker;
    // The G-code preview's own colours, apart from every colour the user sets.
    SceneColor ToolpathCut{255, 128, 0};
    SceneColor ToolpathRapid{128, 0, 160};
    // Not a preference: the boxes must stand out from the text in any colour scheme.
    SceneColor MissingGlyph{0, 160, 160};
};

// The part of the drawing plane a surface shows, in drawing units, for skipping elements that
// lie wholly outside it.
struct VisibleBox {
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
    double Top = 0;
};

// Whether an element lies wholly outside the visible box (never when there is none).
bool OutsideVisibleBox(const std::optional<VisibleBox>& visible, const GeoElement& e);

// The view's rectangle widened by marginPixels on each side, so that the pen of an element just
// outside the edge still reaches its pixels.
VisibleBox VisibleBoxOf(const ViewTransform& view, double marginPixels);

// What a surface shows. The canvas shows everything; a printout has no canvas background, no
// grid, no selection colours and no markers, and in black and white draws everything black.
struct SceneOptions {
    SceneColors Colors;
    bool PaintBackground = true;
    bool ShowGrid = true;      // still only when the grid settings say GridOn
    bool ShowSelection = true; // selected text in its colour and pen, with location markers
    // Elements wholly outside are not drawn; none means everything is drawn.
    std::optional<VisibleBox> Visible;
    // Boxes where characters the fonts lack stand: a hint for the editor's user, never printed.
    bool ShowMissingGlyphs = false;

    static SceneOptions ForCanvas(const SceneColors& colors) {
        return {colors, true, true, true, std::nullopt, true};
    }
    static SceneOptions ForPrint(const SceneColors& colors, bool blackAndWhite);
};

// The selected text objects being dragged: drawn moved by the offset (drawing units).
struct DragDisplay {
    bool DragActive = false;
    double OffsetX = 0;
    double OffsetY = 0;
};

inline constexpr double ZeroLineReach = 100; // drawing units each way from the origin
inline constexpr double MarkerPixels = 10;   // the location marker's arms
inline constexpr double SelectedPenWidth = 2;

// Which text objects a text pass draws.
enum class TextFilter { All, Unselected, Selected };

void DrawCanvasBackground(DrawSurface& surface, const SceneOptions& options);
void DrawGridPass(DrawSurface& surface, const GridSettings& grid, const ViewTransform& view,
                  const SceneOptions& options);
void DrawZeroLines(DrawSurface& surface, const SceneOptions& options);
void DrawBackgroundDrawing(DrawSurface& surface, const GeometryList& background,
                           const SceneOptions& options);
// Part of the background drawing, for a surface that draws it in chunks and may stop between
// them; the pen is set as for the whole drawing.
void DrawBackgroundElements(DrawSurface& surface, std::span<const GeoElement> elements,
                            const SceneOptions& options);
// Text objects in list order. With ShowSelection, selected ones have the selected colour and pen
// and, while a drag is active, are drawn moved by its offset.
void DrawTextObjects(DrawSurface& surface, const std::vector<TextObject>& texts,
                     const SceneOptions& options, const DragDisplay& drag, TextFilter filter);
// A cross of MarkerPixels each way at every selected object's insertion point (moved with a
// drag), with the selected pen.
void DrawLocationMarkers(DrawSurface& surface, const std::vector<TextObject>& texts,
                         const SceneOptions& options, const DragDisplay& drag, double pixelSize);

// With ShowMissingGlyphs, the boxes of every text object's MissingGlyphMarks, thin and in their
// own colour; those of selected objects move with a drag.
void DrawMissingGlyphMarks(DrawSurface& surface, const std::vector<TextObject>& texts,
                           const SceneOptions& options, const DragDisplay& drag);

// Every pass in order, for a surface without cached layers. Nothing is drawn on an empty canvas.
// Without a visible box in the options, the view's (with a margin of a few pixels) is used.
void DrawScene(DrawSurface& surface, const ViewTransform& view, const GridSettings& grid,
               const std::vector<TextObject>& texts, const GeometryList& background,
               const SceneOptions& options, const DragDisplay& drag);

} // namespace vexo
