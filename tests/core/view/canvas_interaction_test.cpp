// The canvas state machine driven by pixel events against an in-memory document.
#include "core/view/canvas_interaction.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace vexo {
namespace {

// Text objects with one horizontal line of length 1 from their insertion point, so that a click
// on the line hits them.
class FakeDocument final : public CanvasDocument {
public:
    // The list the canvas reads through Texts(); tests also inspect and edit it directly to set up
    // cases and check results.
    std::vector<TextObject> texts;
    // Raised by Add, ClearSelectionAndRemoveBlankTexts and DeleteSelectedTexts. The mid-drag
    // list-change test also raises it by hand, and the canvas then ends the drag.
    std::uint64_t version = 1;
    // Counts PlaceTexts calls, so one committed move of any number of objects counts as one step.
    int undoSteps = 0;
    // Counts clears. Tests use it to tell a release taken as a click on empty canvas from one that
    // ended a pan, zoom band or cancelled drag.
    int clearCalls = 0;
    // Holds the 1-based position of the current object, with 0 for none, as ClickText and
    // PlaceTexts receive it.
    int currentIndex = 0;

    // Builds a text at (x, y) with its hit line and raises the version, as a real list change
    // would.
    void Add(double x, double y, bool selected, std::string text = "A") {
        TextObject t;
        t.Text = std::move(text);
        t.Selected = selected ? FlagOn : FlagOff;
        Place(t, x, y);
        texts.push_back(t);
        ++version;
    }

    const std::vector<TextObject>& Texts() const override { return texts; }
    std::uint64_t TextListVersion() const override { return version; }
    // Takes the extents of the texts alone, with no extra geometry.
    DrawingBox Extents() const override { return DrawingExtents(texts, GeometryList{}); }
    // Removes texts that are empty or made only of spaces, since find_first_not_of(' ') gives npos
    // for both. It then deselects the rest, clears the current object and raises the version.
    void ClearSelectionAndRemoveBlankTexts() override {
        ++clearCalls;
        currentIndex = 0;
        std::erase_if(texts, [](const TextObject& t) {
            return t.Text.find_first_not_of(' ') == std::string::npos;
        });
        for (TextObject& t : texts) {
            t.Selected = FlagOff;
        }
        ++version;
    }
    // Position is 1-based. Without keepOthers every text is deselected first, so a plain click
    // always leaves the clicked text selected. With keepOthers it toggles, which is how Ctrl adds
    // or removes.
    void ClickText(int position, bool keepOthers) override {
        if (!keepOthers) {
            for (TextObject& t : texts) {
                t.Selected = FlagOff;
            }
        }
        TextObject& t = texts[static_cast<std::size_t>(position - 1)];
        t.Selected = t.Selected != FlagOff ? FlagOff : FlagOn;
        currentIndex = position;
    }
    // Moves every listed text and records a single undo step for the whole batch.
    void PlaceTexts(const std::vector<TextPlacement>& placements, int current) override {
        for (const TextPlacement& p : placements) {
            Place(texts[static_cast<std::size_t>(p.Position - 1)], p.XLocation, p.YLocation);
        }
        currentIndex = current;
        ++undoSteps;
    }
    // Raising the version here is what lets the canvas see that the list changed during a drag.
    void DeleteSelectedTexts() override {
        std::erase_if(texts, [](const TextObject& t) { return t.Selected != FlagOff; });
        ++version;
    }

private:
    // Rebuilds the line from (x, y) to (x + 1, y) so that hit testing follows the text after a
    // move.
    static void Place(TextObject& t, double x, double y) {
        t.XLocation = x;
        t.YLocation = y;
        t.Elements = {{ElementKind::Line, {x, y, 0}, {x + 1, y, 0}, {}}};
    }
};

// The event's second field carries the buttons held, so a press passes the button's mask and a
// release passes 0.
constexpr std::uint8_t LeftHeld = static_cast<std::uint8_t>(MouseButton::Left);
constexpr std::uint8_t RightHeld = static_cast<std::uint8_t>(MouseButton::Right);

class CanvasInteractionTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so view and doc exist before canvas takes them. The
    // 4 matches the 4-pixel drag distance ZoomWindowRules relies on, and the format string shapes
    // PositionText.
    CanvasInteractionTest() : canvas(view, doc, 4, "#####0.0###") {
        view.SetCanvasSize(1000, 1000);
        // 1000 pixels across 10 units gives 0.01 units per pixel, centred on the origin.
        view.SetViewRect(-5, -5, 10, 10); // 0.01 units per pixel
    }

    // Lets every test speak in drawing units and convert to pixels only at the event.
    ViewPoint Px(double x, double y) const { return view.DrawingToPixel({x, y}); }
    MouseEvent At(MouseButton button, std::uint8_t held, double x, double y,
                  KeyModifiers mods = {}) const {
        return {button, held, Px(x, y), mods};
    }
    void Click(double x, double y, KeyModifiers mods = {}) {
        canvas.MouseDown(At(MouseButton::Left, LeftHeld, x, y, mods));
        canvas.MouseUp(At(MouseButton::Left, 0, x, y, mods));
    }
    // The move names no button but still reports the left button as held, as motion events do
    // here.
    void LeftDrag(double fromX, double fromY, double toX, double toY) {
        canvas.MouseDown(At(MouseButton::Left, LeftHeld, fromX, fromY));
        canvas.MouseMove(At(MouseButton::None, LeftHeld, toX, toY));
        canvas.MouseUp(At(MouseButton::Left, 0, toX, toY));
    }

    ViewTransform view;
    FakeDocument doc;
    CanvasInteraction canvas;
};

// Each click at X 0.5 lands in the middle of a text's line, which runs from X to X + 1.
TEST_F(CanvasInteractionTest, ClicksSelectToggleAndClear) {
    doc.Add(0, 0, false);
    doc.Add(0, 2, false);
    doc.Add(3, 3, false, "  "); // blank: removed by a click on empty canvas
    Click(0.5, 0);
    Click(0.5, 2);
    EXPECT_EQ(CountSelectedText(doc.texts), 1); // a plain click selects exactly the clicked one
    EXPECT_NE(doc.texts[1].Selected, FlagOff);
    Click(0.5, 0, {false, true, false});
    EXPECT_EQ(CountSelectedText(doc.texts), 2); // Ctrl adds
    Click(0.5, 0, {false, true, false});
    EXPECT_EQ(doc.texts[0].Selected, FlagOff); // Ctrl removes, and it stays the current object
    EXPECT_EQ(doc.currentIndex, 1);
    // (-4, -4) is far from every line, so this is a click on empty canvas. It clears the
    // selection, removes the blank text and records no undo step.
    Click(-4, -4);
    EXPECT_EQ(CountSelectedText(doc.texts), 0);
    EXPECT_EQ(doc.texts.size(), 2u);
    EXPECT_EQ(doc.undoSteps, 0);
}

struct SnapDragCase {
    double endX; // where the mouse releases; the object starts at X 1 and is grabbed at X 1.5
    // Expected X after release, with the location snapped to the 0.5 grid.
    double snappedX;
};

class SnapDragTest : public CanvasInteractionTest,
                     public ::testing::WithParamInterface<SnapDragCase> {};

// The press at X 1.5 grabs the text at X 1, so moving the mouse by endX - 1 carries the text to
// endX. The Y of 0.1 snaps back to 0, since 0.1 / 0.5 = 0.2 rounds to 0.
TEST_P(SnapDragTest, ADragMovesSnapsAndRecordsOneUndoStep) {
    doc.Add(1, 0, true);
    doc.Add(-3, 1, true);
    doc.Add(-3, -3, false);
    canvas.SetGrid({false, 0.5, 0.5, true});
    canvas.MouseDown(At(MouseButton::Left, LeftHeld, 1.5, 0));
    EXPECT_EQ(canvas.Message(), TextDragMessage);
    canvas.MouseMove(At(MouseButton::None, LeftHeld, 1.5 + GetParam().endX - 1, 0.1));
    EXPECT_TRUE(canvas.Drag().DragActive);
    EXPECT_NEAR(canvas.Drag().OffsetX, GetParam().endX - 1, 1e-9);
    EXPECT_NEAR(canvas.DraggedLocation()->X, GetParam().endX, 1e-9); // not snapped while dragging
    canvas.MouseUp(At(MouseButton::Left, 0, 1.5 + GetParam().endX - 1, 0.1));
    EXPECT_EQ(doc.undoSteps, 1);
    EXPECT_DOUBLE_EQ(doc.texts[0].XLocation, GetParam().snappedX);
    EXPECT_DOUBLE_EQ(doc.texts[0].YLocation, 0);
    EXPECT_DOUBLE_EQ(doc.texts[2].XLocation, -3); // unselected: stays
    EXPECT_FALSE(canvas.Drag().DragActive);
    EXPECT_EQ(canvas.Drag().OffsetX, 0);
    EXPECT_TRUE(canvas.Message().empty());
    EXPECT_EQ(CountSelectedText(doc.texts), 2); // the selection is kept
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapDragTest,
                         ::testing::Values(SnapDragCase{1.26, 1.5}, SnapDragCase{1.25, 1.0},
                                           SnapDragCase{1.0, 1.0}, // press and release, no move
                                           SnapDragCase{-1.8, -2.0}));

TEST_F(CanvasInteractionTest, APressWithAModifierNeverStartsADrag) {
    doc.Add(0, 0, true);
    // Tries each of the three modifier flags in turn. A release after a modified press must also
    // record no undo step.
    for (KeyModifiers mods : {KeyModifiers{true, false, false}, KeyModifiers{false, true, false},
                              KeyModifiers{false, false, true}}) {
        canvas.MouseDown(At(MouseButton::Left, LeftHeld, 0.5, 0, mods));
        EXPECT_FALSE(canvas.Drag().DragActive);
        canvas.MouseUp(At(MouseButton::Left, 0, 0.5, 0, mods));
    }
    EXPECT_EQ(doc.undoSteps, 0);
}

// Delete or an undo that replaces the list while the button is held: the drag ends, nothing moves.
TEST_F(CanvasInteractionTest, AListChangeDuringADragEndsIt) {
    // Ends the list change once through the Delete key and once through a replacement that
    // imitates an undo.
    for (bool byDelete : {true, false}) {
        doc.texts.clear();
        doc.Add(0, 0, true);
        doc.Add(2, 2, false);
        canvas.MouseDown(At(MouseButton::Left, LeftHeld, 0.5, 0));
        canvas.MouseMove(At(MouseButton::None, LeftHeld, 1.5, 1));
        ASSERT_TRUE(canvas.Drag().DragActive);
        if (byDelete) {
            canvas.KeyDown(CanvasKey::Delete, {});
        } else {
            // The dragged text is deselected and a selected copy is appended, then the version is
            // raised so the canvas sees a new list.
            doc.texts[0].Selected = FlagOff; // an undo restores other objects
            doc.texts.push_back(doc.texts[0]);
            doc.texts.back().Selected = FlagOn;
            ++doc.version;
        }
        EXPECT_FALSE(canvas.Drag().DragActive);
        canvas.MouseMove(At(MouseButton::None, LeftHeld, 2.5, 1));
        canvas.MouseUp(At(MouseButton::Left, 0, 2.5, 1));
        EXPECT_EQ(doc.undoSteps, 0) << byDelete;
        EXPECT_EQ(doc.clearCalls, 0) << byDelete; // the release is not taken for a click
        // After the delete, the last text is the unselected one at X 2. After the replacement it
        // is the copy, still at X 0, so neither moved.
        EXPECT_DOUBLE_EQ(doc.texts.back().XLocation, byDelete ? 2 : 0) << byDelete;
    }
}

TEST_F(CanvasInteractionTest, RightOrMiddleDragPansUntilRelease) {
    for (MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        const std::uint8_t held = static_cast<std::uint8_t>(button);
        const double centerX = view.ViewCenterX();
        canvas.MouseDown(At(button, held, 1, 1));
        EXPECT_EQ(canvas.Cursor(), CanvasCursor::Pan);
        EXPECT_EQ(canvas.Message(), PanDragMessage);
        EXPECT_TRUE(canvas.MouseMove(At(MouseButton::None, held, 0, 1)).Repaint);
        // The mouse moves from X 1 to X 0, so the view centre shifts by +1 and the grabbed point
        // stays under the pointer.
        EXPECT_NEAR(view.ViewCenterX(), centerX + 1, 1e-9); // the grabbed point follows the mouse
        canvas.MouseUp(At(button, 0, 0, 1));
        EXPECT_FALSE(canvas.PanMode());
        EXPECT_EQ(canvas.Cursor(), CanvasCursor::Arrow);
        EXPECT_TRUE(canvas.Message().empty());
    }
    EXPECT_EQ(doc.clearCalls, 0);
}

TEST_F(CanvasInteractionTest, PanCommandPansWithTheLeftButtonOnceAndIsBlockedByZoomWindow) {
    canvas.PanCommand();
    EXPECT_EQ(canvas.Message(), PanModeMessage);
    const double centerY = view.ViewCenterY();
    // Dragging the mouse up by 2 units moves the centre down by 2, and the pan mode ends with that
    // single release.
    LeftDrag(0, 0, 0, 2);
    EXPECT_NEAR(view.ViewCenterY(), centerY - 2, 1e-9);
    EXPECT_FALSE(canvas.PanMode());
    EXPECT_EQ(doc.clearCalls, 0); // the release ended the pan; it was no click
    // While zoom window is active, the pan command is refused.
    canvas.ZoomWindowCommand();
    canvas.PanCommand();
    EXPECT_FALSE(canvas.PanMode());
    EXPECT_TRUE(canvas.ZoomWindowMode());
}

TEST_F(CanvasInteractionTest, ZoomWindowRules) {
    canvas.KeyPress('z');
    EXPECT_TRUE(canvas.ZoomWindowMode());
    EXPECT_EQ(canvas.Cursor(), CanvasCursor::CrossHair);
    EXPECT_EQ(canvas.Message(), ZoomWindowMessage);
    // A right press neither pans nor zooms.
    canvas.MouseDown(At(MouseButton::Right, RightHeld, 0, 0));
    canvas.MouseMove(At(MouseButton::None, RightHeld, 2, 2));
    canvas.MouseUp(At(MouseButton::Right, 0, 2, 2));
    EXPECT_FALSE(canvas.PanMode());
    EXPECT_DOUBLE_EQ(view.ViewWidth(), 10);
    // A band smaller than the drag distance (4 pixels) leaves the view and ends the mode.
    LeftDrag(0, 0, 0.03, 0.03);
    EXPECT_FALSE(canvas.ZoomWindowMode());
    EXPECT_EQ(canvas.Cursor(), CanvasCursor::Arrow);
    EXPECT_DOUBLE_EQ(view.ViewWidth(), 10);
    EXPECT_EQ(doc.clearCalls, 0);
    // A real window zooms; the band is shown while it is dragged.
    canvas.KeyPress('Z');
    // The band runs from (1, 1) to (3, 2), so the view's left edge becomes 1 and its width 2.
    canvas.MouseDown(At(MouseButton::Left, LeftHeld, 1, 1));
    canvas.MouseMove(At(MouseButton::None, LeftHeld, 3, 2));
    ASSERT_TRUE(canvas.RubberBand().has_value());
    EXPECT_EQ(canvas.RubberBand()->second, Px(3, 2));
    canvas.MouseUp(At(MouseButton::Left, 0, 3, 2));
    EXPECT_FALSE(canvas.RubberBand().has_value());
    EXPECT_NEAR(view.ViewLeft(), 1, 1e-9);
    EXPECT_NEAR(view.ViewWidth(), 2, 1e-9);
    // The key toggles the mode off again.
    canvas.KeyPress('z');
    canvas.KeyPress('z');
    EXPECT_FALSE(canvas.ZoomWindowMode());
}

TEST_F(CanvasInteractionTest, ZoomKeysWorkAboutThePointer) {
    doc.Add(0, 0, false);
    canvas.MouseMove(At(MouseButton::None, 0, 2, 1));
    const ViewPoint pixel = Px(2, 1);
    // Each zoom keeps the drawing point (2, 1) on the same pixel. 'c' divides the width by 1.1,
    // 'V' divides it by 0.91, and an unbound key asks for no repaint.
    canvas.KeyPress('c');
    EXPECT_NEAR(view.ViewWidth(), 10 / 1.1, 1e-9);
    EXPECT_NEAR(view.DrawingToPixel({2, 1}).X, pixel.X, 1e-6);
    canvas.KeyPress('V');
    EXPECT_NEAR(view.ViewWidth(), 10 / 1.1 / 0.91, 1e-9);
    EXPECT_FALSE(canvas.KeyPress('q').Repaint);
    // The only text spans X 0 to 1, and after 'x' the view is 1.05 wide. The message reports the
    // zoomed extents.
    canvas.KeyPress('x');
    EXPECT_NEAR(view.ViewWidth(), 1.05, 1e-9);
    EXPECT_EQ(canvas.Message(), "X Minus = 0, X Plus = 1.0, Y Minus = 0, Y Plus = 0");
}

TEST_F(CanvasInteractionTest, DeleteKeyWithoutModifiersOnly) {
    doc.Add(0, 0, true);
    // Delete with a modifier held removes nothing.
    canvas.KeyDown(CanvasKey::Delete, {true, false, false});
    EXPECT_EQ(doc.texts.size(), 1u);
    canvas.KeyDown(CanvasKey::Delete, {});
    EXPECT_TRUE(doc.texts.empty());
}

TEST_F(CanvasInteractionTest, WheelZoomsPerNotchAboutThePointer) {
    const ViewPoint pixel{700, 200};
    const ViewPoint p = view.PixelToDrawing(pixel);
    // A delta of 0 changes nothing. One full notch of 120 divides the width by 1.333.
    EXPECT_FALSE(canvas.Wheel(0, pixel).Repaint);
    EXPECT_TRUE(canvas.Wheel(120, pixel).Repaint);
    EXPECT_NEAR(view.ViewWidth(), 10 / 1.333, 1e-9);
    EXPECT_NEAR(view.DrawingToPixel(p).X, pixel.X, 1e-6);
    EXPECT_NEAR(view.DrawingToPixel(p).Y, pixel.Y, 1e-6);
    // A touchpad: eight events of 15 units make one step.
    const double width = view.ViewWidth();
    // -15 eight times adds up to -120, one notch out, which divides the width by 0.75. Only the
    // eighth event repaints.
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(canvas.Wheel(-15, pixel).Repaint);
    }
    EXPECT_TRUE(canvas.Wheel(-15, pixel).Repaint);
    EXPECT_NEAR(view.ViewWidth(), width / 0.75, 1e-9);
}

TEST_F(CanvasInteractionTest, PositionTextFollowsTheMouse) {
    canvas.MouseMove(At(MouseButton::None, 0, 1.25, 0));
    // X is formatted with the canvas's number format, and Y reads "0".
    EXPECT_EQ(canvas.PositionText(), "    1.25, 0");
    EXPECT_NEAR(canvas.LastMousePos().X, 1.25, 1e-12);
}

TEST_F(CanvasInteractionTest, ArrowKeysNudgeByAGridStepAsOneUndoStep) {
    doc.Add(1, 1, true);
    doc.Add(2, 2, true);
    doc.Add(3, 3, false);
    // Right moves the first text from X 1 to 1.5, one step of 0.5. Shift+Up lifts the second
    // text's Y from 2 to 4.5, ten steps of 0.25. Each key press is its own undo step.
    canvas.SetGrid({true, 0.5, -0.25, false});
    canvas.KeyDown(CanvasKey::Right, {});
    canvas.KeyDown(CanvasKey::Up, {true, false, false}); // Shift: ten steps
    EXPECT_EQ(doc.undoSteps, 2);
    EXPECT_DOUBLE_EQ(doc.texts[0].XLocation, 1.5);
    EXPECT_DOUBLE_EQ(doc.texts[1].YLocation, 4.5);
    EXPECT_DOUBLE_EQ(doc.texts[2].XLocation, 3);
    canvas.KeyDown(CanvasKey::Left, {false, true, false}); // Ctrl: not a nudge
    EXPECT_EQ(doc.undoSteps, 2);
}

} // namespace
} // namespace vexo
