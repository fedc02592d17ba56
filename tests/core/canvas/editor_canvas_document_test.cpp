// Canvas events through the real editor: clicks, Ctrl-clicks and drags end in the editor's
// selection, panel, status bar and undo history.
#include "core/canvas/editor_canvas_document.h"

#include <gtest/gtest.h>

#include "core/view/canvas_interaction.h"
#include "editor_fixture.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

constexpr std::uint8_t LeftHeld = static_cast<std::uint8_t>(MouseButton::Left);
constexpr KeyModifiers Ctrl{false, true, false};

// Three texts of height 1 at Y 0, 3 and 6, nothing selected, the project saved (no EDIT).
class CanvasOnEditor : public EditorTest {
protected:
    CanvasOnEditor() : canvas(view, document, 4, "#####0.0###") {
        view.SetCanvasSize(1000, 1000);
        view.SetViewRect(-5, -5, 20, 20); // 0.02 units per pixel
        InsertTexts(3);
        editor.PlaceTexts({{2, 0, 3}, {3, 0, 6}}, 0);
        editor.ClearSelection();
        ui.Files.push_back(dir.File("p.vxp"));
        EXPECT_TRUE(editor.SaveProjectAs());
    }

    // A point on the first stroke of the object's first letter.
    ViewPoint On(std::size_t position) const {
        const GeoElement& e = Object(position).Elements.at(0);
        return {e.StartPt.X, e.StartPt.Y};
    }
    MouseEvent At(MouseButton button, std::uint8_t held, ViewPoint p, KeyModifiers mods = {}) {
        return {button, held, view.DrawingToPixel(p), mods};
    }
    void Click(ViewPoint p, KeyModifiers mods = {}) {
        canvas.MouseDown(At(MouseButton::Left, LeftHeld, p, mods));
        canvas.MouseUp(At(MouseButton::Left, 0, p, mods));
    }
    void Press(ViewPoint p) { canvas.MouseDown(At(MouseButton::Left, LeftHeld, p)); }
    void MoveTo(ViewPoint p) { canvas.MouseMove(At(MouseButton::None, LeftHeld, p)); }
    void Release(ViewPoint p) { canvas.MouseUp(At(MouseButton::Left, 0, p)); }

    TempDir dir;
    ViewTransform view;
    EditorCanvasDocument document{editor};
    CanvasInteraction canvas;
};

TEST_F(CanvasOnEditor, ClicksSelectCtrlTogglesAndEmptySpaceClears) {
    Click(On(1));
    Click(On(2));
    EXPECT_EQ(Object(1).Selected, FlagOff);
    EXPECT_NE(Object(2).Selected, FlagOff);
    EXPECT_EQ(editor.Document().CurrentIndex, 2);
    EXPECT_EQ(editor.Panel().Text, Object(2).Text);

    Click(On(3), Ctrl);
    EXPECT_EQ(CountSelectedText(Objects()), 2);
    EXPECT_EQ(editor.Document().CurrentIndex, 3);
    Click(On(2), Ctrl);
    EXPECT_EQ(Object(2).Selected, FlagOff);
    EXPECT_NE(Object(3).Selected, FlagOff);
    EXPECT_EQ(editor.Document().CurrentIndex, 2);

    // A blank text has no strokes to hit; a click on empty canvas removes it.
    editor.TextEdited("   ");
    Click({12, -4});
    EXPECT_EQ(Objects().size(), 2u);
    EXPECT_EQ(CountSelectedText(Objects()), 0);
    EXPECT_EQ(editor.Document().CurrentIndex, 0);
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
}

TEST_F(CanvasOnEditor, ADragWithSnapIsOneUndoStepAndShowsEdit) {
    canvas.SetGrid({true, 0.5, 0.5, true});
    Click(On(1));
    Click(On(3), Ctrl);
    const ViewPoint grab = On(3);
    Press(grab);
    MoveTo({grab.X + 1.3, grab.Y + 0.1});
    EXPECT_EQ(Object(3).XLocation, 0); // nothing moves before the release
    Release({grab.X + 1.3, grab.Y + 0.1});

    EXPECT_DOUBLE_EQ(Object(1).XLocation, 1.5);
    EXPECT_DOUBLE_EQ(Object(1).YLocation, 0);
    EXPECT_DOUBLE_EQ(Object(3).XLocation, 1.5);
    EXPECT_DOUBLE_EQ(Object(3).YLocation, 6);
    EXPECT_EQ(Object(2).XLocation, 0);
    EXPECT_EQ(Object(3).Elements, FreshLayout(Object(3)));
    EXPECT_EQ(editor.Document().CurrentIndex, 3);
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");

    editor.Undo();
    EXPECT_EQ(Object(1).XLocation, 0);
    EXPECT_EQ(Object(3).XLocation, 0);
    EXPECT_EQ(editor.StatusBar().Edit, "");
}

TEST_F(CanvasOnEditor, PressingASelectedTextWithoutMovingRecordsNothing) {
    Click(On(2));
    Click(On(2));
    EXPECT_NE(Object(2).Selected, FlagOff);
    EXPECT_EQ(editor.StatusBar().Edit, "");
}

// The list changes under a held drag; the release must neither move an object nor read past the
// end of the list.
TEST_F(CanvasOnEditor, DeleteOrUndoDuringAHeldDragMovesNothing) {
    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "undo" : "delete");
        Click(On(3));
        const ViewPoint grab = On(3);
        Press(grab);
        MoveTo({grab.X + 2, grab.Y});
        const std::uint64_t before = document.TextListVersion();
        if (undo) {
            editor.Undo();
        } else {
            canvas.KeyDown(CanvasKey::Delete, {});
        }
        ASSERT_NE(document.TextListVersion(), before);
        std::vector<double> xs;
        for (const TextObject& object : Objects()) {
            xs.push_back(object.XLocation);
        }
        MoveTo({grab.X + 3, grab.Y});
        Release({grab.X + 3, grab.Y});
        for (std::size_t i = 0; i < Objects().size(); ++i) {
            EXPECT_EQ(Objects()[i].XLocation, xs[i]);
        }
        EXPECT_FALSE(canvas.Drag().DragActive);
        if (!undo) {
            editor.Undo(); // brings the third text back for the second round
        }
    }
}

} // namespace
} // namespace vexo::test
