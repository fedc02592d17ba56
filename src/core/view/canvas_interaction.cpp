// The canvas interaction. Mouse presses are decided in a fixed order: the zoom window first, then
// pan mode, then a pan with the right or middle button, then a text drag; selection happens on
// release, so a plain press on a selected object always starts a drag.
#include "core/view/canvas_interaction.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "core/common/number_format.h"

namespace vexo {
namespace {

// The mask is the set of buttons held after the event, so a move with the left button down carries
// bit 1 and a move after its release does not.
bool Holds(std::uint8_t held, MouseButton button) {
    return (held & static_cast<std::uint8_t>(button)) != 0;
}

bool IsPanButton(MouseButton button) {
    return button == MouseButton::Right || button == MouseButton::Middle;
}

constexpr double NudgeMultiple = 10; // with Shift

} // namespace

// The view and the document are held by reference, so both must outlive this object.
CanvasInteraction::CanvasInteraction(ViewTransform& view, CanvasDocument& document,
                                     double dragDistance, std::string numberPattern)
    : view_(view), document_(document), dragDistance_(dragDistance),
      numberPattern_(std::move(numberPattern)) {}

// Any change to the view asks for a repaint; only Reset also raises ViewReset, for the canvas to
// show ViewResetMessage.
CanvasResponse CanvasInteraction::FromView(ViewChange change) const {
    return {change != ViewChange::Unchanged, change == ViewChange::Reset};
}

// A new press clears dragAbandoned_, so the flag only swallows the release that belongs to the
// press that began the abandoned drag.
CanvasResponse CanvasInteraction::MouseDown(const MouseEvent& event) {
    AbandonDragIfListChanged();
    dragAbandoned_ = false;
    const ViewPoint p = ToDrawing(event.Pixel);
    // The band is kept in pixels, not drawing units, because ZoomToWindow takes the two corner
    // pixels.
    if (event.Button == MouseButton::Left && zoomWindowMode_ && !panMode_) {
        rubberBandActive_ = true;
        rubberStart_ = event.Pixel;
        rubberEnd_ = event.Pixel;
        return {true, false};
    }
    // In pan mode a press only sets the anchor; the view moves on the following mouse moves.
    if (panMode_ && (event.Button == MouseButton::Left || IsPanButton(event.Button))) {
        panStart_ = p;
        return {};
    }
    // Right or middle outside zoom window mode turns pan mode on for this press only, because
    // MouseUp turns it off again.
    if (IsPanButton(event.Button) && !zoomWindowMode_) {
        panMode_ = true;
        cursor_ = CanvasCursor::Pan;
        panStart_ = p;
        message_ = PanDragMessage;
        return {};
    }
    // A press with any modifier never starts a drag; Ctrl still takes effect on release, where it
    // keeps the other selections.
    if (event.Button != MouseButton::Left || event.Modifiers.Any()) {
        return {};
    }
    const std::vector<TextObject>& texts = document_.Texts();
    // A hit is a position counted from 1, and 0 or less means none; the bounds check guards the
    // index before Selected is read.
    const int hit = HitTestText(texts, {p.X, p.Y, 0}, view_.PixelSize());
    if (hit > 0 && static_cast<std::size_t>(hit) <= texts.size() &&
        texts[static_cast<std::size_t>(hit - 1)].Selected != FlagOff) {
        // The list version is recorded so that a drag begun on this list is abandoned if the list
        // changes before the release.
        dragActive_ = true;
        dragStart_ = p;
        dragOffset_ = {};
        dragIndex_ = hit;
        dragListVersion_ = document_.TextListVersion();
        message_ = TextDragMessage;
    }
    return {};
}

CanvasResponse CanvasInteraction::MouseMove(const MouseEvent& event) {
    AbandonDragIfListChanged();
    const ViewPoint p = ToDrawing(event.Pixel);
    lastMousePos_ = p;
    // A non-finite point leaves the previous position text showing.
    if (std::isfinite(p.X) && std::isfinite(p.Y)) {
        positionText_ =
            "    " + FormatNumber(p.X, numberPattern_) + ", " + FormatNumber(p.Y, numberPattern_);
    }
    // The offset is measured from the press point in drawing units and only while the left button
    // is still held; otherwise the event falls through to the band and pan cases.
    if (dragActive_ && Holds(event.Held, MouseButton::Left)) {
        dragOffset_ = {p.X - dragStart_.X, p.Y - dragStart_.Y};
        return {true, false};
    }
    if (rubberBandActive_) {
        rubberEnd_ = event.Pixel;
        return {true, false};
    }
    // panStart_ is not moved here, so every move pans from the same anchor to the current pointer.
    if (event.Held != 0 && panMode_) {
        return FromView(view_.PanView(panStart_, p));
    }
    return {};
}

CanvasResponse CanvasInteraction::MouseUp(const MouseEvent& event) {
    AbandonDragIfListChanged();
    // Any release clears the status message, whichever branch follows.
    message_.clear();
    if (event.Button == MouseButton::Left && dragActive_) {
        return EndDrag();
    }
    if (event.Button == MouseButton::Left && dragAbandoned_) {
        dragAbandoned_ = false; // the press belonged to a drag, so its release is no click
        return {true, false};
    }
    if (event.Button == MouseButton::Left && rubberBandActive_) {
        zoomWindowMode_ = false;
        rubberBandActive_ = false;
        cursor_ = CanvasCursor::Arrow;
        const double dx = std::abs(event.Pixel.X - rubberStart_.X);
        const double dy = std::abs(event.Pixel.Y - rubberStart_.Y);
        // Both sides must be under the distance to cancel: with dragDistance 4, a band 3 by 10
        // pixels still zooms.
        if (dx < dragDistance_ && dy < dragDistance_) {
            return {true, false}; // a slip of the hand, not a window: only the band goes
        }
        CanvasResponse response = FromView(view_.ZoomToWindow(rubberStart_, event.Pixel));
        // Forced because the band must be erased even when the view did not change.
        response.Repaint = true;
        return response;
    }
    // This also ends pan mode set by PanCommand, so that command covers one press and release.
    if (panMode_) {
        panMode_ = false;
        cursor_ = CanvasCursor::Arrow;
        return {};
    }
    if (event.Button != MouseButton::Left) {
        return {};
    }
    // Selection happens here, at the release point, after every other mode has declined the
    // release.
    const ViewPoint p = ToDrawing(event.Pixel);
    const int hit = HitTestText(document_.Texts(), {p.X, p.Y, 0}, view_.PixelSize());
    if (hit <= 0) {
        document_.ClearSelectionAndRemoveBlankTexts();
    } else {
        document_.ClickText(hit, event.Modifiers.Ctrl);
    }
    return {true, false};
}

// Every selected text moves by the same offset and is snapped on its own, then the pressed object
// becomes current. For example, offset (2.3, -1) on a text at (1, 1) with snap on and spacing 1
// gives (3.3, 0), which snaps to (3, 0).
CanvasResponse CanvasInteraction::EndDrag() {
    dragActive_ = false;
    const ViewPoint offset = dragOffset_;
    dragOffset_ = {};
    std::vector<TextPlacement> placements;
    const std::vector<TextObject>& texts = document_.Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].Selected == FlagOff) {
            continue;
        }
        double x = texts[i].XLocation + offset.X;
        double y = texts[i].YLocation + offset.Y;
        SnapToGrid(x, y, grid_);
        placements.push_back({static_cast<int>(i + 1), x, y});
    }
    // With nothing selected PlaceTexts is not called, so no empty undo step is recorded.
    if (!placements.empty()) {
        document_.PlaceTexts(placements, dragIndex_);
    }
    return {true, false};
}

void CanvasInteraction::AbandonDragIfListChanged() {
    if (dragActive_ && document_.TextListVersion() != dragListVersion_) {
        TextListChanged();
    }
}

// Only an active drag is affected; dragAbandoned_ makes the next left release repaint instead of
// acting as a click.
void CanvasInteraction::TextListChanged() {
    if (dragActive_) {
        dragActive_ = false;
        dragAbandoned_ = true;
        dragOffset_ = {};
        dragIndex_ = 0;
        message_.clear();
    }
}

CanvasResponse CanvasInteraction::Wheel(int angleDelta, ViewPoint pixel) {
    if (angleDelta == 0) {
        return {};
    }
    // Touchpads send many small deltas: one zoom step per whole notch, in either direction.
    if ((wheelRemainder_ > 0) != (angleDelta > 0)) {
        wheelRemainder_ = 0;
    }
    wheelRemainder_ += angleDelta;
    const ViewPoint p = ToDrawing(pixel);
    lastMousePos_ = p;
    CanvasResponse response;
    // A single delta of 360 gives three zoom steps about the same point.
    while (std::abs(wheelRemainder_) >= WheelNotch) {
        const bool forwards = wheelRemainder_ > 0;
        wheelRemainder_ -= forwards ? WheelNotch : -WheelNotch;
        const CanvasResponse step =
            FromView(view_.CalcZoom(forwards ? WheelZoomIn : WheelZoomOut, p.X, p.Y));
        // The step results are combined with or, so a reset in any step is still reported.
        response.Repaint = response.Repaint || step.Repaint;
        response.ViewReset = response.ViewReset || step.ViewReset;
    }
    return response;
}

CanvasResponse CanvasInteraction::KeyDown(CanvasKey key, KeyModifiers modifiers) {
    AbandonDragIfListChanged();
    if (key == CanvasKey::Delete) {
        // After the delete, TextListChanged ends any drag, because the positions it refers to have
        // shifted.
        if (modifiers.Any() || CountSelectedText(document_.Texts()) == 0) {
            return {};
        }
        document_.DeleteSelectedTexts();
        TextListChanged();
        return {true, false};
    }
    // Arrows do nothing with Ctrl or Alt held or while a drag is in progress.
    if (modifiers.Ctrl || modifiers.Alt || dragActive_) {
        return {};
    }
    // The nudge step is the corrected grid spacing, times 10 with Shift: GridX -0.5 gives 0.5, or
    // 5 with Shift. Up adds to Y because the drawing's Y grows upwards.
    const double times = modifiers.Shift ? NudgeMultiple : 1;
    const double stepX = CorrectedSpacing(grid_.GridX) * times;
    const double stepY = CorrectedSpacing(grid_.GridY) * times;
    switch (key) {
    case CanvasKey::Left:
        return Nudge(-stepX, 0);
    case CanvasKey::Right:
        return Nudge(stepX, 0);
    case CanvasKey::Up:
        return Nudge(0, stepY);
    case CanvasKey::Down:
        return Nudge(0, -stepY);
    case CanvasKey::Delete:
        break;
    }
    return {};
}

// A nudge is not snapped, and the first selected text becomes current. If any new location is not
// finite, no text moves.
CanvasResponse CanvasInteraction::Nudge(double dx, double dy) {
    std::vector<TextPlacement> placements;
    const std::vector<TextObject>& texts = document_.Texts();
    int current = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].Selected == FlagOff) {
            continue;
        }
        const double x = texts[i].XLocation + dx;
        const double y = texts[i].YLocation + dy;
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return {}; // the whole nudge or nothing
        }
        placements.push_back({static_cast<int>(i + 1), x, y});
        current = current == 0 ? static_cast<int>(i + 1) : current;
    }
    if (placements.empty()) {
        return {};
    }
    document_.PlaceTexts(placements, current);
    return {true, false};
}

CanvasResponse CanvasInteraction::KeyPress(char character) {
    // The cast to unsigned char keeps toupper defined for negative chars, so both cases of each
    // letter act alike.
    switch (std::toupper(static_cast<unsigned char>(character))) {
    case 'C':
        // lastMousePos_ comes from moves and wheel events, and is (0, 0) before either.
        return FromView(view_.CalcZoom(KeyZoomIn, lastMousePos_.X, lastMousePos_.Y));
    case 'V':
        return FromView(view_.CalcZoom(KeyZoomOut, lastMousePos_.X, lastMousePos_.Y));
    case 'X':
        return ZoomExtents();
    case 'Z':
        return ZoomWindowCommand();
    default:
        return {};
    }
}

CanvasResponse CanvasInteraction::ZoomIn() {
    return FromView(view_.CalcZoom(KeyZoomIn, 0, 0));
}

CanvasResponse CanvasInteraction::ZoomOut() {
    return FromView(view_.CalcZoom(KeyZoomOut, 0, 0));
}

CanvasResponse CanvasInteraction::ZoomExtents() {
    const DrawingBox box = document_.Extents();
    const Point3& lo = box.ExtentsMin;
    const Point3& hi = box.ExtentsMax;
    // The extents message is set only when all four bounds are finite; the zoom and the repaint
    // happen either way.
    if (std::isfinite(lo.X) && std::isfinite(lo.Y) && std::isfinite(hi.X) && std::isfinite(hi.Y)) {
        const auto n = [&](double v) { return FormatNumber(v, numberPattern_); };
        message_ = "X Minus = " + n(lo.X) + ", X Plus = " + n(hi.X) + ", Y Minus = " + n(lo.Y) +
                   ", Y Plus = " + n(hi.Y);
    }
    CanvasResponse response = FromView(view_.ZoomToExtents(box));
    response.Repaint = true;
    return response;
}

CanvasResponse CanvasInteraction::PanCommand() {
    if (panMode_) {
        panMode_ = false;
        cursor_ = CanvasCursor::Arrow;
        message_.clear();
    } else if (!zoomWindowMode_) {
        panMode_ = true;
        cursor_ = CanvasCursor::Pan;
        message_ = PanModeMessage;
    }
    return {};
}

CanvasResponse CanvasInteraction::ZoomWindowCommand() {
    // Pan mode always ends, whether the zoom window mode turns on or off, and both directions show
    // the same message.
    panMode_ = false;
    if (zoomWindowMode_) {
        zoomWindowMode_ = false;
        rubberBandActive_ = false;
        cursor_ = CanvasCursor::Arrow;
    } else {
        zoomWindowMode_ = true;
        cursor_ = CanvasCursor::CrossHair;
    }
    message_ = ZoomWindowMessage;
    return {true, false};
}

std::optional<std::pair<ViewPoint, ViewPoint>> CanvasInteraction::RubberBand() const {
    if (!rubberBandActive_) {
        return std::nullopt;
    }
    return std::pair{rubberStart_, rubberEnd_};
}

DragDisplay CanvasInteraction::Drag() const {
    // Drag is const and cannot abandon the drag itself, so it checks the version again; a stale
    // drag shows no offset until the next event abandons it.
    if (!dragActive_ || document_.TextListVersion() != dragListVersion_) {
        return {}; // a drag begun on another list shows nothing moved
    }
    return {true, dragOffset_.X, dragOffset_.Y};
}

std::optional<ViewPoint> CanvasInteraction::DraggedLocation() const {
    const std::vector<TextObject>& texts = document_.Texts();
    // This goes through Drag() so that a stale drag gives no location, and dragIndex_ is checked
    // against the current list size.
    if (!Drag().DragActive || dragIndex_ < 1 ||
        static_cast<std::size_t>(dragIndex_) > texts.size()) {
        return std::nullopt;
    }
    const TextObject& text = texts[static_cast<std::size_t>(dragIndex_ - 1)];
    return ViewPoint{text.XLocation + dragOffset_.X, text.YLocation + dragOffset_.Y};
}

} // namespace vexo
