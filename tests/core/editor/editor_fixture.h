// An editor on the shipped fonts with a scripted user interface, a recording canvas and an
// in-memory settings store, for the editor's tests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/editor/editor.h"
#include "core/layout/text_layout.h"
#include "core/settings/settings_store.h"
#include "support/scripted_ui.h"

namespace vexo::test {

class RecordingCanvas final : public CanvasView {
public:
    void Invalidate() override { ++Invalidated; }
    void ZoomToExtents() override { ++ZoomedToExtents; }
    void CenterOn(double, double) override { ++Centered; }
    void ShowStartView() override { ++StartViews; }
    int Invalidated = 0;
    int ZoomedToExtents = 0;
    int Centered = 0;
    int StartViews = 0;
};

// The shipped default font and the fonts of the build's program folder.
AppSettings ShippedFontSettings();

class EditorTest : public ::testing::Test {
protected:
    explicit EditorTest(std::size_t undoMemoryLimit = UndoHistory::DefaultMemoryLimit);

    const std::vector<TextObject>& Objects() const { return editor.Document().TextObjects; }
    const TextObject& Object(std::size_t position) const { return Objects().at(position - 1); }
    // Inserts n new texts and selects those at the given positions (1-based); the last one
    // selected is current.
    void InsertTexts(int n);
    void Select(std::initializer_list<std::size_t> positions);
    // The geometry a fresh layout gives the object's properties.
    GeometryList FreshLayout(const TextObject& object);

    AppSettings settings;
    StrokeFont font;
    MessageQueue messages;
    TextLayout layout{font, messages};
    MemorySettingsStore store;
    ScriptedUi ui;
    RecordingCanvas canvas;
    Editor editor;

private:
    StrokeFont checkFont_;
    NullMessageSink checkMessages_;
    TextLayout checkLayout_{checkFont_, checkMessages_};
};

} // namespace vexo::test
