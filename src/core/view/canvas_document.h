// What the canvas interaction asks of the document it edits. The editor model implements it;
// tests use a small in-memory one. Positions of text objects count from 1.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/text_object.h"
#include "core/geometry/text_queries.h"

namespace vexo {

// The new insertion point of one text object.
struct TextPlacement {
    int Position = 0; // from 1
    double XLocation = 0;
    double YLocation = 0;
};

class CanvasDocument {
public:
    virtual ~CanvasDocument() = default;
    virtual const std::vector<TextObject>& Texts() const = 0;
    // Changes whenever a text object is added, removed or replaced (delete, undo, open, ...),
    // so that a drag begun on the old list is never applied to the new one.
    virtual std::uint64_t TextListVersion() const = 0;
    // The box around every text object and the background drawing.
    virtual DrawingBox Extents() const = 0;

    // A click on empty canvas: every selection cleared, no current object, blank texts removed.
    virtual void ClearSelectionAndRemoveBlankTexts() = 0;
    // A click on the object at position: without keepOthers the others are deselected first;
    // then its selection is toggled and it becomes the current object.
    virtual void ClickText(int position, bool keepOthers) = 0;
    // Moves the objects to their new insertion points, rebuilds them and records one undo step;
    // current is the object whose location the panel shows.
    virtual void PlaceTexts(const std::vector<TextPlacement>& placements, int current) = 0;
    virtual void DeleteSelectedTexts() = 0;
};

} // namespace vexo
