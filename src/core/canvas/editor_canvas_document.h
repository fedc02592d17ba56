// The editor model as the document the canvas interaction edits: clicks, drags and the Delete
// key become the editor's own actions, so they show in the panel, the status bar and the undo
// history exactly like the menu commands.
#pragma once

#include <cstdint>
#include <vector>

#include "core/editor/editor.h"
#include "core/view/canvas_document.h"

namespace vexo {

class EditorCanvasDocument final : public CanvasDocument {
public:
    explicit EditorCanvasDocument(Editor& editor) : editor_(editor) {}

    const std::vector<TextObject>& Texts() const override;
    std::uint64_t TextListVersion() const override;
    DrawingBox Extents() const override;
    void ClearSelectionAndRemoveBlankTexts() override;
    void ClickText(int position, bool keepOthers) override;
    void PlaceTexts(const std::vector<TextPlacement>& placements, int current) override;
    void DeleteSelectedTexts() override;

private:
    Editor& editor_;
};

} // namespace vexo
