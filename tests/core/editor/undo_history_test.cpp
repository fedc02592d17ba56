/*
 * Checks UndoHistory, which records snapshots of a vector of TextObject. Reset sets the starting
 * state and Push adds a step, discarding any redo steps. Undo and Redo copy a step back into the
 * caller's vector and return the positions that changed. DiffersFrom compares properties with the
 * current step, and MarkClean and AtClean track the saved step. Unchanged objects are shared
 * between steps, and a memory limit drops the oldest steps.
 */
#include "core/editor/undo_history.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vexo {
namespace {

// Each object gets its own letter, cycling a to z, and its index as XLocation, so positions can be
// recognised after a restore.
std::vector<TextObject> Objects(std::size_t count, std::size_t textLength = 100) {
    std::vector<TextObject> objects(count);
    for (std::size_t i = 0; i < count; ++i) {
        objects[i].Text = std::string(textLength, static_cast<char>('a' + i % 26));
        objects[i].Font = "/usr/share/vexograph/Fonts/futural.chr";
        objects[i].XLocation = static_cast<double>(i);
    }
    return objects;
}

TEST(UndoHistory, StepsBackAndForthThroughRecordedStates) {
    UndoHistory history;
    std::vector<TextObject> objects = Objects(3);
    history.Reset(objects);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());

    const std::vector<TextObject> first = objects;
    objects[1].Height = 7;
    history.Push(objects);
    objects.push_back(objects[0]);
    objects.back().Text = "four";
    history.Push(objects);
    const std::vector<TextObject> last = objects;

    // Two undos return to the Reset state, which itself cannot be undone.
    history.Undo(objects);
    history.Undo(objects);
    EXPECT_EQ(objects, first);
    EXPECT_FALSE(history.CanUndo());
    history.Redo(objects);
    history.Redo(objects);
    EXPECT_EQ(objects, last);
    EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistory, RestoreDeselectsAndKeepsTheGeometryOfUnchangedObjects) {
    UndoHistory history;
    std::vector<TextObject> objects = Objects(3);
    for (TextObject& o : objects) {
        // One line element per object, all selected; neither elements nor selection count as
        // properties.
        o.Elements.push_back(GeoElement{ElementKind::Line, {o.XLocation, 0, 0}, {1, 1, 0}, {}});
        o.Selected = FlagOn;
    }
    history.Reset(objects);
    objects[2].Angle = 45;
    objects[2].Elements.clear();
    history.Push(objects);

    // Only position 2 differs, so only it is reported. Elements are not restored, so the caller
    // must lay out the reported positions again.
    const std::vector<std::size_t> changed = history.Undo(objects);
    EXPECT_EQ(changed, std::vector<std::size_t>{2});
    EXPECT_EQ(objects[2].Angle, 0);
    EXPECT_EQ(objects[0].Elements.size(), 1u); // kept: the caller lays out only position 2
    EXPECT_TRUE(objects[2].Elements.empty());
    for (const TextObject& o : objects) {
        // A restore clears the selection flag on every object.
        EXPECT_EQ(o.Selected, FlagOff);
    }
}

TEST(UndoHistory, RecordingAfterUndoDropsTheRedoSteps) {
    UndoHistory history;
    std::vector<TextObject> objects = Objects(1);
    history.Reset(objects);
    for (int i = 1; i <= 3; ++i) {
        objects[0].Height = i;
        history.Push(objects);
    }
    history.Undo(objects);
    history.Undo(objects);
    EXPECT_TRUE(history.CanRedo());
    objects[0].Mirror = TextMirror::X;
    // Reset, three pushes and two undos leave the history at step 1. This push discards steps 2
    // and 3, leaving step 1 and the new step, so StepCount is 2.
    history.Push(objects);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.StepCount(), 2u);
}

TEST(UndoHistory, ComparesPropertiesOnlyAndEveryCountChange) {
    UndoHistory history;
    std::vector<TextObject> objects = Objects(2);
    history.Reset(objects);
    objects[0].Selected = FlagOn;
    objects[0].Elements.push_back({});
    // Selection and elements do not count, so the objects still match.
    EXPECT_FALSE(history.DiffersFrom(objects));
    objects[1].Font += "X";
    EXPECT_TRUE(history.DiffersFrom(objects));
    objects[1].Font.pop_back();
    // With the font restored, removing an object alone still counts as a difference.
    objects.pop_back();
    EXPECT_TRUE(history.DiffersFrom(objects));
}

TEST(UndoHistory, TheCleanStateIsFoundAgainByUndoAndRedo) {
    UndoHistory history;
    std::vector<TextObject> objects = Objects(1);
    history.Reset(objects);
    EXPECT_TRUE(history.AtClean());
    objects[0].Height = 2;
    history.Push(objects);
    EXPECT_FALSE(history.AtClean());
    // Step 1 becomes the saved state, which Redo finds again after an Undo.
    history.MarkClean();
    history.Undo(objects);
    EXPECT_FALSE(history.AtClean());
    history.Redo(objects);
    EXPECT_TRUE(history.AtClean());
    // A new branch never reaches the saved state again, even with equal properties.
    history.Undo(objects);
    objects[0].Height = 2;
    history.Push(objects);
    EXPECT_FALSE(history.AtClean());
}

TEST(UndoHistory, SingleObjectEditsShareEverythingElse) {
    UndoHistory history;
    std::vector<TextObject> objects = Objects(1000);
    history.Reset(objects);
    // Size of one full snapshot of the 1000 objects.
    const std::size_t snapshot = history.SnapshotBytes();
    for (std::size_t i = 0; i < 1000; ++i) {
        // Since 37 and 1000 share no factor, i*37 mod 1000 visits every position once, so each
        // step changes exactly one object.
        objects[(i * 37) % objects.size()].Height += 1;
        history.Push(objects);
    }
    EXPECT_EQ(history.StepCount(), 1000u);
    // Under three snapshots for 1000 steps shows that each step shares its 999 unchanged objects.
    EXPECT_LT(history.MemoryBytes(), 3 * snapshot);
}

TEST(UndoHistory, RemovingObjectsInTheMiddleSharesTheOnesThatMoved) {
    UndoHistory history;
    std::vector<TextObject> objects = Objects(1000);
    history.Reset(objects);
    const std::size_t before = history.MemoryBytes();
    objects.erase(objects.begin() + 10);
    // Erasing at 500 after the first erase removes the object that started at 501.
    objects.erase(objects.begin() + 500);
    history.Push(objects);
    // Only the lists of the step grew: no object was copied.
    EXPECT_LT(history.MemoryBytes() - before, 1000 * sizeof(std::shared_ptr<int>) + 1024);
    history.Undo(objects);
    EXPECT_EQ(objects.size(), 1000u);
    EXPECT_EQ(objects[10].XLocation, 10);
    // Undo puts both removed objects back at their original places, 10 and 501.
    EXPECT_EQ(objects[501].XLocation, 501);
}

TEST(UndoHistory, BeyondTheMemoryLimitTheOldestStepsGo) {
    // Each step carries a new 1000-character text for object 0, so 200 steps exceed 64 KiB and the
    // oldest ones must go.
    UndoHistory history(64 * 1024);
    std::vector<TextObject> objects = Objects(10, 1000);
    history.Reset(objects);
    for (int i = 0; i < 200; ++i) {
        objects[0].Text[0] = static_cast<char>('A' + i % 26);
        objects[0].Height = i;
        history.Push(objects);
    }
    EXPECT_LE(history.MemoryBytes(), 64u * 1024u);
    EXPECT_LT(history.StepCount(), 200u);
    EXPECT_TRUE(history.CanUndo());
    // The newest step still matches the current objects.
    EXPECT_FALSE(history.DiffersFrom(objects));
    // The opened state went with the dropped steps, so nothing returns to it.
    while (history.CanUndo()) {
        history.Undo(objects);
        EXPECT_FALSE(history.AtClean());
    }
    // Height is still above 0 at the oldest kept step, so the first pushes and the Reset state
    // were dropped.
    EXPECT_GT(objects[0].Height, 0);
}

} // namespace
} // namespace vexo
