/*
 * Adapts the editor to the canvas document interface by forwarding each call to the editor's own
 * actions, and reads the text list and the extents from the editor's current project. Positions
 * arrive as ints and are passed to the editor as size_t.
 */
#include "core/canvas/editor_canvas_document.h"

namespace vexo {

const std::vector<TextObject>& EditorCanvasDocument::Texts() const {
    return editor_.Document().TextObjects;
}

std::uint64_t EditorCanvasDocument::TextListVersion() const {
    return editor_.TextListVersion();
}

DrawingBox EditorCanvasDocument::Extents() const {
    const Project& project = editor_.Document();
    return DrawingExtents(project.TextObjects, project.BackgroundDrawing);
}

void EditorCanvasDocument::ClearSelectionAndRemoveBlankTexts() {
    editor_.ClearSelection();
}

void EditorCanvasDocument::ClickText(int position, bool keepOthers) {
    // Positions below 1 are ignored; any other position goes to the editor unchanged, not shifted
    // down by one.
    if (position < 1) {
        return;
    }
    const auto at = static_cast<std::size_t>(position);
    if (keepOthers) {
        editor_.ToggleTextSelection(at);
    } else {
        editor_.SelectText(at, false);
    }
}

void EditorCanvasDocument::PlaceTexts(const std::vector<TextPlacement>& placements, int current) {
    // A current position below 1 is passed to the editor as 0.
    editor_.PlaceTexts(placements, current < 1 ? 0 : static_cast<std::size_t>(current));
}

void EditorCanvasDocument::DeleteSelectedTexts() {
    editor_.DeleteSelectedText();
}

} // namespace vexo
