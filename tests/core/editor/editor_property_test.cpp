// A scripted random sequence of edits, run through the editor as a user would make them: after
// every action each object's geometry is what a fresh layout of its properties gives, and undoing
// everything returns exactly to the state that was opened.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

// Extends EditorTest with a fixed-seed generator and one random user action drawn from sixteen
// kinds, so each run replays the same sequence and a failing step number repeats.
class EditorProperty : public EditorTest {
protected:
    // Inclusive at both ends, as std::uniform_int_distribution is, and every call advances the one
    // shared generator, so adding a draw anywhere shifts all later actions.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void RandomAction() {
        // Counted before the action: insert and duplicate run only while fewer than 25 objects
        // exist, and selecting needs at least one.
        const std::size_t count = Objects().size();
        switch (Pick(0, 15)) {
        case 0:
            if (count < 25) {
                editor.InsertNewText();
            }
            break;
        case 1:
            if (count < 25) {
                editor.DuplicateSelectedText();
            }
            break;
        case 2:
            // Only one draw in four deletes, so deletion comes on 1 step in 64 and the list keeps
            // objects for the other actions.
            if (Pick(0, 3) == 0) {
                editor.DeleteSelectedText();
            }
            break;
        case 3:
            editor.Undo();
            break;
        case 4:
            editor.Redo();
            break;
        case 5:
            if (count > 0) {
                // The index is 1-based, from 1 to count; the count > 0 guard keeps Pick away from
                // an empty range such as Pick(1, 0).
                editor.SelectText(static_cast<std::size_t>(Pick(1, static_cast<int>(count))),
                                  Pick(0, 1) == 1);
            }
            break;
        case 6:
            editor.SelectAllText();
            break;
        case 7: {
            // Besides valid values the list holds trailing junk, an empty string and an
            // overflowing exponent, each picked as often as the rest.
            static const char* const Numbers[] = {"2", "0.5", "-3.25", "12a", "", "1e999", "7"};
            editor.NumberEdited(static_cast<NumberField>(Pick(0, 4)), Numbers[Pick(0, 6)]);
            break;
        }
        case 8:
            editor.SliderMoved(static_cast<Slider>(Pick(0, 2)), Pick(0, 100));
            break;
        case 9:
            editor.OnArcClicked(Pick(0, 1) == 1);
            break;
        case 10:
            editor.ArcCCWClicked(Pick(0, 1) == 1);
            break;
        case 11:
            editor.AlignClicked(Pick(0, 8));
            break;
        case 12:
            editor.MirrorClicked(Pick(0, 2));
            break;
        case 13: {
            // Starts from the panel's current text so each call is one keystroke: a third of the
            // time the last character goes if there is one, otherwise a letter is added or, one
            // time in five, a line break with a word.
            std::string text = editor.Panel().Text;
            if (Pick(0, 2) == 0 && !text.empty()) {
                text.pop_back();
            } else {
                text += Pick(0, 4) == 0 ? std::string("\r\nline")
                                        : std::string(1, static_cast<char>('a' + Pick(0, 25)));
            }
            editor.TextEdited(text);
            break;
        }
        case 14:
            // Relies on the panel listing at least one font, since an empty list would give
            // Pick(0, -1).
            editor.FontChosen(Pick(0, static_cast<int>(editor.Panel().Fonts.size()) - 1));
            break;
        case 15:
            // Commits pending edits at random points, so undo and redo meet both recorded and
            // unrecorded changes.
            editor.RecordPendingChange();
            break;
        }
    }

    std::mt19937 random_{20261216};
};

TEST_F(EditorProperty, GeometryFollowsThePropertiesAndUndoReturnsToTheOpenedState) {
    TempDir dir;
    InsertTexts(4);
    Select({2});
    editor.TextEdited("two\r\nlines");
    editor.OnArcClicked(true);
    ui.Files.push_back(dir.File("start.vxp"));
    ASSERT_TRUE(editor.SaveProjectAs());
    // Reopening the saved project makes it the base: undoing everything must give these objects
    // and an unmodified project.
    ASSERT_TRUE(editor.OpenProjectFile(dir.File("start.vxp")));
    const std::vector<TextObject> opened = Objects();

    for (int step = 0; step < 600; ++step) {
        RandomAction();
        for (std::size_t i = 0; i < Objects().size(); ++i) {
            // Every object's stored elements must equal a layout computed afresh from its
            // properties, so no action may leave geometry stale.
            ASSERT_EQ(Objects()[i].Elements, FreshLayout(Objects()[i]))
                << "object " << i + 1 << " after step " << step;
        }
        // CurrentIndex runs from 0, meaning none is current, to the object count, and the panel is
        // enabled exactly when one is current.
        ASSERT_LE(static_cast<std::size_t>(editor.Document().CurrentIndex), Objects().size());
        ASSERT_EQ(editor.Panel().Enabled, editor.Document().CurrentIndex > 0);
    }
    ASSERT_TRUE(ui.CallsOf("warn").empty());

    // Commits any last pending edit first, so the snapshot taken next is a recorded step that redo
    // can reach again.
    editor.RecordPendingChange();
    const std::vector<TextObject> last = Objects();
    int undone = 0;
    for (; editor.CanUndoNow(); ++undone) {
        editor.Undo();
    }
    EXPECT_EQ(Objects(), opened);
    EXPECT_FALSE(editor.IsModified());
    // The last state may lie before further redo steps, so redo exactly as often as undone.
    for (int i = 0; i < undone; ++i) {
        editor.Redo();
    }
    // Redo brings back the objects but not their selection, so each expected flag is cleared.
    std::vector<TextObject> deselected = last;
    for (TextObject& o : deselected) {
        o.Selected = FlagOff;
    }
    EXPECT_EQ(Objects(), deselected);
}

} // namespace
} // namespace vexo::test
