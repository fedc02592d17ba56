// The canvas's mouse, wheel and keyboard as a state machine: selecting, dragging the selected
// text (snapped on release), panning with the right or middle button or in pan mode, the zoom
// window, the wheel and the zoom keys. It changes the view and the document and says what the
// canvas must show: the cursor, the rubber band, the drag offset and the status texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/view/canvas_document.h"
#include "core/view/grid.h"
#include "core/view/scene_passes.h"
#include "core/view/view_transform.h"

namespace vexo {

enum class MouseButton : std::uint8_t { None = 0, Left = 1, Right = 2, Middle = 4, Other = 8 };

struct KeyModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Any() const { return Shift || Ctrl || Alt; }
};

// Button is the one pressed or released (None for a move); Held is the set of buttons held
// after the event, as a mask of MouseButton values. Positions are canvas pixels.
struct MouseEvent {
    MouseButton Button = MouseButton::None;
    std::uint8_t Held = 0;
    ViewPoint Pixel;
    KeyModifiers Modifiers;
};

enum class CanvasKey { Delete, Left, Right, Up, Down };

enum class CanvasCursor { Arrow, CrossHair, Pan };

// What the canvas must do after an event.
struct CanvasResponse {
    bool Repaint = false;
    bool ViewReset = false; // show "The view window has been reset due to an internal error"
};

inline constexpr const char* PanDragMessage = "Drag the mouse to pan";
inline constexpr const char* TextDragMessage = "Drag the mouse to move the selected text";
inline constexpr const char* PanModeMessage = "Click and drag the viewport to pan";
inline constexpr const char* ZoomWindowMessage = "Drag a window around the desired view area";
inline constexpr const char* ViewResetMessage =
    "The view window has been reset due to an internal error";

inline constexpr int WheelNotch = 120; // wheel units of one zoom step
inline constexpr double WheelZoomIn = 1.333;
inline constexpr double WheelZoomOut = 0.75;
inline constexpr double KeyZoomIn = 1.1;
inline constexpr double KeyZoomOut = 0.91;

class CanvasInteraction {
public:
    // dragDistance is the platform's least drag, in pixels, below which a zoom window does
    // nothing; numberPattern formats the position and extents texts until SetNumberPattern.
    CanvasInteraction(ViewTransform& view, CanvasDocument& document, double dragDistance,
                      std::string numberPattern);

    void SetGrid(const GridSettings& grid) { grid_ = grid; }
    const GridSettings& Grid() const { return grid_; }
    void SetNumberPattern(std::string numberPattern) { numberPattern_ = std::move(numberPattern); }

    CanvasResponse MouseDown(const MouseEvent& event);
    CanvasResponse MouseMove(const MouseEvent& event);
    CanvasResponse MouseUp(const MouseEvent& event);
    // angleDelta: the vertical wheel distance in units of 1/8 degree (120 a notch).
    CanvasResponse Wheel(int angleDelta, ViewPoint pixel);
    CanvasResponse KeyDown(CanvasKey key, KeyModifiers modifiers);
    // A typed character: c and v zoom about the pointer, x zooms to the extents, z toggles the
    // zoom window; others do nothing.
    CanvasResponse KeyPress(char character);

    // Menu and toolbar commands.
    CanvasResponse ZoomIn();  // 1.1 about the middle
    CanvasResponse ZoomOut(); // 0.91 about the middle
    CanvasResponse ZoomExtents();
    CanvasResponse PanCommand();
    CanvasResponse ZoomWindowCommand();
    // The text list changed outside a canvas event (undo, open, delete from a menu): a drag in
    // progress ends without moving anything.
    void TextListChanged();

    CanvasCursor Cursor() const { return cursor_; }
    bool PanMode() const { return panMode_; }
    bool ZoomWindowMode() const { return zoomWindowMode_; }
    // The zoom rectangle being dragged, in pixels, when there is one.
    std::optional<std::pair<ViewPoint, ViewPoint>> RubberBand() const;
    // The drag display state for the scene passes.
    DragDisplay Drag() const;
    // The dragged object's insertion point moved by the drag, for the panel's location boxes.
    std::optional<ViewPoint> DraggedLocation() const;
    const std::string& Message() const { return message_; }
    const std::string& PositionText() const { return positionText_; }
    ViewPoint LastMousePos() const { return lastMousePos_; }

private:
    ViewPoint ToDrawing(ViewPoint pixel) const { return view_.PixelToDrawing(pixel); }
    CanvasResponse FromView(ViewChange change) const;
    CanvasResponse EndDrag(); // places the dragged text
    void AbandonDragIfListChanged();
    CanvasResponse Nudge(double dx, double dy);

    ViewTransform& view_;
    CanvasDocument& document_;
    double dragDistance_;
    std::string numberPattern_;
    GridSettings grid_;

    bool panMode_ = false;
    bool zoomWindowMode_ = false;
    bool rubberBandActive_ = false;
    ViewPoint rubberStart_; // pixels
    ViewPoint rubberEnd_;
    ViewPoint panStart_; // drawing units
    bool dragActive_ = false;
    ViewPoint dragStart_;
    int dragIndex_ = 0;
    std::uint64_t dragListVersion_ = 0;
    bool dragAbandoned_ = false; // the list changed under a held drag
    ViewPoint dragOffset_;
    ViewPoint lastMousePos_;
    int wheelRemainder_ = 0;
    CanvasCursor cursor_ = CanvasCursor::Arrow;
    std::string message_;
    std::string positionText_;
};

} // namespace vexo
