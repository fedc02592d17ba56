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

namespace vexo::test {

// Answers questions and file choosers from scripts and records every call. A question or chooser
// without a scripted answer fails the test (and cancels).
class ScriptedUi final : public UserInterface {
public:
    struct Call {
        std::string Kind; // "ask", "open", "save", "text", "warn"
        std::string Title;
        std::string Text; // the question, the warning, or the chooser's initial name
    };

    Answer AskYesNoCancel(std::string_view title, std::string_view text) override;
    std::optional<std::string> ChooseFileToOpen(std::string_view title,
                                                const std::vector<FileFilter>& filters,
                                                std::string_view initialName) override;
    std::optional<std::string> ChooseFileToSave(std::string_view title,
                                                const std::vector<FileFilter>& filters,
                                                std::string_view initialName) override;
    std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                       std::string_view defaultText) override;
    void Warn(std::string_view title, std::string_view text) override;

    std::vector<Call> CallsOf(std::string_view kind) const;

    std::optional<std::string> NextFile(std::string_view kind, std::string_view title,
                                        std::string_view initialName);

    std::deque<Answer> Answers;
    std::deque<std::optional<std::string>> Files; // nothing = the user cancels
    std::vector<Call> Calls;
};

class RecordingCanvas final : public CanvasView {
public:
    void Invalidate() override { ++Invalidated; }
    void ZoomToExtents() override { ++ZoomedToExtents; }
    void CenterOn(double, double) override { ++Centered; }
    int Invalidated = 0;
    int ZoomedToExtents = 0;
    int Centered = 0;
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
