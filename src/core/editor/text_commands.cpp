// The commands that create, remove and select text objects. Each first records a pending panel
// edit, so that edit stays a step of its own, and records its own step when it changed the list.
#include <algorithm>
#include <cmath>

#include "core/common/number_format.h"
#include "core/common/text.h"
#include "core/editor/editor.h"

namespace vexo {

namespace {

// A count is made plural by adding s unless it is exactly one: 0 gives "Deleted 0 text objects"
// and 1 gives "Deleted 1 text object".
std::string CountMessage(std::string_view before, long long count, std::string_view noun) {
    std::string text(before);
    text += FormatInteger(count);
    text += ' ';
    text += noun;
    if (count != 1) {
        text += 's';
    }
    return text;
}

} // namespace

void Editor::InsertNewText() {
    Action action(*this);
    RecordPendingChange();
    for (TextObject& object : project_.TextObjects) {
        object.Selected = FlagOff;
    }
    // Incremented before use and never lowered here, so each new text is numbered one past the
    // last: after New Text 2 comes New Text 3.
    ++newTextCounter_;
    TextObject object;
    object.Text = "New Text " + FormatInteger(newTextCounter_);
    // The environment's font is the fallback when the list has no usable entry selected.
    object.Font = env_.Font.Path;
    // The font selected in the list, when it is a listed font.
    if (panel_.FontIndex >= 0 && static_cast<std::size_t>(panel_.FontIndex) < panel_.Fonts.size() &&
        !panel_.Fonts[static_cast<std::size_t>(panel_.FontIndex)].Path.empty()) {
        object.Font = panel_.Fonts[static_cast<std::size_t>(panel_.FontIndex)].Path;
    }
    // These values match the defaults of TextProperties.
    object.Height = 1;
    object.XLocation = 0;
    object.YLocation = 0;
    object.Angle = 0;
    object.OnArc = FlagOff;
    object.ArcCCW = FlagOff;
    object.Radius = 1;
    object.Align = 3;
    object.Spacing = object.Scaling = object.vSpacing = 50;
    object.Mirror = TextMirror::None;
    object.Selected = FlagOn;
    // Laid out before it joins the list, so the object carries its geometry from the start.
    LayOut(object);
    project_.TextObjects.push_back(std::move(object));
    ++textListVersion_;
    // CurrentIndex counts from 1, so the list's new size is the position of the object just
    // appended.
    project_.CurrentIndex = static_cast<std::int32_t>(project_.TextObjects.size());
    ShowCurrentText();
    // A new text's boxes read as typed by hand rather than in the number pattern.
    panel_.Numbers = {"1.0", "0.0", "0.0", "0.0", "1.0"};
    env_.Canvas.Invalidate();
    // One step covers the deselection and the new object together.
    Record();
}

void Editor::DuplicateSelectedText() {
    Action action(*this);
    RecordPendingChange();
    std::vector<TextObject>& objects = project_.TextObjects;
    const std::size_t count = objects.size();
    long long created = 0;
    // The bound is the count taken before copying, so the copies appended to the same vector are
    // never visited and copied again.
    for (std::size_t j = 0; j < count; ++j) {
        if (objects[j].Selected == FlagOff) {
            continue;
        }
        // The original is deselected and the copy selected, so the selection moves onto the
        // copies.
        objects[j].Selected = FlagOff;
        TextObject copy = objects[j];
        copy.Selected = FlagOn;
        objects.push_back(std::move(copy));
        ++created;
    }
    if (created > 0) {
        ++textListVersion_;
    }
    // The message is shown even when nothing was selected ("Created 0 new objects"); no undo step
    // is recorded then.
    ShowMessage(CountMessage("Created ", created, "new object"));
    if (created > 0) {
        env_.Canvas.Invalidate();
        Record();
    }
}

void Editor::DeleteSelectedText() {
    Action action(*this);
    RecordPendingChange();
    std::vector<TextObject>& objects = project_.TextObjects;
    const std::size_t before = objects.size();
    // Any Selected value other than FlagOff counts as selected.
    std::erase_if(objects, [](const TextObject& o) { return o.Selected != FlagOff; });
    const auto deleted = static_cast<long long>(before - objects.size());
    if (deleted > 0) {
        ++textListVersion_;
    }
    env_.Canvas.Invalidate();
    // The panel is cleared even when nothing was deleted.
    ClearTextPanel();
    ShowMessage(CountMessage("Deleted ", deleted, "text object"));
    if (deleted > 0) {
        Record();
    }
}

void Editor::SelectAllText() {
    Action action(*this);
    // An empty list returns before the pending panel edit is recorded.
    if (project_.TextObjects.empty()) {
        return;
    }
    RecordPendingChange();
    for (TextObject& object : project_.TextObjects) {
        object.Selected = FlagOn;
    }
    // The last object becomes current. There is no Record, since selection is not among the
    // properties the history compares.
    project_.CurrentIndex = static_cast<std::int32_t>(project_.TextObjects.size());
    ShowCurrentText();
    env_.Canvas.Invalidate();
}

void Editor::SelectText(std::size_t position, bool addToSelection) {
    Action action(*this);
    // Positions count from 1; 0 or anything past the end is ignored without recording anything.
    if (position < 1 || position > project_.TextObjects.size()) {
        return;
    }
    RecordPendingChange();
    if (!addToSelection) {
        for (TextObject& object : project_.TextObjects) {
            object.Selected = FlagOff;
        }
    }
    project_.TextObjects[position - 1].Selected = FlagOn;
    project_.CurrentIndex = static_cast<std::int32_t>(position);
    ShowCurrentText();
    env_.Canvas.Invalidate();
}

void Editor::RemoveEmptyTexts() {
    Action action(*this);
    RecordPendingChange();
    const bool removed = EraseBlankTexts();
    env_.Canvas.Invalidate();
    ClearTextPanel();
    if (removed) {
        Record();
    }
}

bool Editor::EraseBlankTexts() {
    // A text of line breaks only is kept: only blanks count as empty.
    const auto removed = std::erase_if(
        project_.TextObjects, [](const TextObject& o) { return TrimSpaces(o.Text).empty(); });
    if (removed == 0) {
        return false;
    }
    ++textListVersion_;
    return true;
}

void Editor::ClearSelection() {
    Action action(*this);
    RecordPendingChange();
    for (TextObject& object : project_.TextObjects) {
        object.Selected = FlagOff;
    }
    ClearTextPanel();
    // Clearing the selection also drops texts left blank; only that removal is an undo step.
    if (EraseBlankTexts()) {
        Record();
    }
    env_.Canvas.Invalidate();
}

void Editor::ToggleTextSelection(std::size_t position) {
    Action action(*this);
    if (position < 1 || position > project_.TextObjects.size()) {
        return;
    }
    RecordPendingChange();
    TextObject& object = project_.TextObjects[position - 1];
    // The toggled position becomes current even when it was just deselected.
    object.Selected = object.Selected != FlagOff ? FlagOff : FlagOn;
    project_.CurrentIndex = static_cast<std::int32_t>(position);
    ShowCurrentText();
    env_.Canvas.Invalidate();
}

void Editor::PlaceTexts(const std::vector<TextPlacement>& placements, std::size_t current) {
    Action action(*this);
    RecordPendingChange();
    std::vector<TextObject>& objects = project_.TextObjects;
    bool moved = false;
    for (const TextPlacement& placement : placements) {
        // A bad position or a non-finite coordinate skips that placement alone; the others still
        // apply.
        if (placement.Position < 1 ||
            static_cast<std::size_t>(placement.Position) > objects.size() ||
            !std::isfinite(placement.XLocation) || !std::isfinite(placement.YLocation)) {
            continue;
        }
        TextObject& object = objects[static_cast<std::size_t>(placement.Position) - 1];
        // A press and release without a move places the object where it was: no undo step.
        if (object.XLocation == placement.XLocation && object.YLocation == placement.YLocation) {
            continue;
        }
        object.XLocation = placement.XLocation;
        object.YLocation = placement.YLocation;
        // The geometry depends on the location, so the moved object is laid out again.
        LayOut(object);
        moved = true;
    }
    if (current >= 1 && current <= objects.size()) {
        project_.CurrentIndex = static_cast<std::int32_t>(current);
        ShowCurrentText();
    }
    env_.Canvas.Invalidate();
    if (moved) {
        // There is one Record for every object moved, so a drag of several texts undoes in one
        // step.
        Record();
    }
}

} // namespace vexo
