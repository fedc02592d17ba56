// Lays text objects out into geometry. One TextLayout owns the layout state that the program keeps
// between runs (the working geometry list, the busy and cancel flags) and uses the one font in
// memory, loading another when an object names a different font.
#pragma once

#include <functional>
#include <vector>

#include "core/common/messages.h"
#include "core/fonts/stroke_font.h"
#include "core/geometry/geometry_types.h"
#include "core/geometry/text_object.h"

namespace vexo {

class TextLayout {
public:
    TextLayout(StrokeFont& font, MessageSink& messages);

    // Lays obj out into WorkGeometry(). Returns at once, leaving WorkGeometry unchanged, while
    // another layout is running (LayoutBusy). Loads obj.Font when it differs from the font's Path.
    void BuildTextGeometry(const TextObject& obj);

    GeometryList& WorkGeometry() { return work_; }
    const GeometryList& WorkGeometry() const { return work_; }
    bool LayoutBusy() const { return busy_; }
    // Asks a running multi-line layout to stop after the current character.
    void SetLayoutCancel() { cancel_ = true; }
    bool LayoutCancel() const { return cancel_; }
    // Called after each line of a multi-line text so the user interface can process events.
    void SetProcessEvents(std::function<void()> callback) { processEvents_ = std::move(callback); }

    StrokeFont& Font() { return font_; }
    MessageSink& Messages() { return messages_; }

private:
    StrokeFont& font_;
    MessageSink& messages_;
    GeometryList work_;
    bool busy_ = false;
    bool cancel_ = false;
    std::function<void()> processEvents_ = [] {};
};

// Lays obj out and stores the result as its Elements.
void RebuildElements(TextLayout& layout, TextObject& obj);

} // namespace vexo
