// The Background menu on the editor's project. Every change of the drawing is an undo step, so
// Undo brings back a drawing deleted or replaced by mistake; the steps share the drawings, which
// never change once built.
#include <utility>

#include "core/dxfimport/background_operations.h"
#include "core/editor/editor.h"

namespace vexo {

namespace {

constexpr std::string_view DeleteQuestion = "Do you want to delete the background drawing?";
constexpr std::string_view ShiftOutOfRange =
    "The background drawing cannot be shifted that far: its coordinates would be out of range. "
    "Nothing was changed.";
constexpr std::string_view ScaleOutOfRange =
    "The background drawing cannot be scaled: its coordinates would be out of range. Nothing was "
    "changed.";

} // namespace

void Editor::ReplaceBackground(SharedGeometryList drawing) {
    RecordPendingChange();
    // The old list lives on in the history and in any holder that still draws it (the canvas's
    // render thread).
    project_.BackgroundDrawing = std::move(drawing);
    history_.Push(project_.TextObjects, project_.BackgroundDrawing);
    BackgroundReplaced();
}

void Editor::BackgroundReplaced() {
    ++backgroundVersion_;
    env_.Canvas.Invalidate();
}

void Editor::FlipBackground(bool horizontal) {
    Action action(*this);
    if (!project_.BackgroundDrawing.empty()) {
        GeometryList drawing = project_.BackgroundDrawing;
        horizontal ? FlipBackgroundHorizontal(drawing) : FlipBackgroundVertical(drawing);
        ReplaceBackground(std::move(drawing));
    }
    env_.Canvas.Invalidate();
}

void Editor::ShiftBackgroundByPrompts() {
    Action action(*this);
    // Both questions are always asked: cancelling the first moves nothing along X only.
    ShiftBackgroundAlong("Shift X", "Enter X shift amount", true);
    ShiftBackgroundAlong("Shift Y", "Enter Y shift amount", false);
}

void Editor::ShiftBackgroundAlong(std::string_view title, std::string_view prompt, bool alongX) {
    const auto answer = env_.Ui.AskText(title, prompt, "");
    const double amount = ShiftAmountFromAnswer(answer.value_or(""));
    if (amount == 0) {
        return;
    }
    if (!project_.BackgroundDrawing.empty()) {
        GeometryList drawing = project_.BackgroundDrawing;
        if (!ShiftBackground(drawing, alongX ? amount : 0, alongX ? 0 : amount)) {
            env_.Messages.Warning(env_.Settings.AppTitle, ShiftOutOfRange);
            return;
        }
        ReplaceBackground(std::move(drawing));
    }
    env_.Canvas.Invalidate();
}

void Editor::ScaleBackground(bool inchToMM) {
    Action action(*this);
    if (!project_.BackgroundDrawing.empty()) {
        GeometryList drawing = project_.BackgroundDrawing;
        const bool scaled =
            inchToMM ? ScaleBackgroundInchToMM(drawing) : ScaleBackgroundMMToInch(drawing);
        if (!scaled) {
            env_.Messages.Warning(env_.Settings.AppTitle, ScaleOutOfRange);
            return;
        }
        ReplaceBackground(std::move(drawing));
    }
    env_.Canvas.Invalidate();
}

void Editor::DeleteBackgroundDrawing() {
    Action action(*this);
    if (!project_.BackgroundDrawing.empty()) {
        if (env_.Ui.AskYesNo(env_.Settings.AppTitle, DeleteQuestion) != Answer::Yes) {
            return;
        }
        ReplaceBackground({});
    }
    env_.Canvas.Invalidate();
}

} // namespace vexo
