// A user interface for tests: answers questions, file choosers and text prompts from scripts and
// records every call, so no test ever waits in a modal dialog.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/user_interface.h"

namespace vexo::test {

// A question, chooser or prompt without a scripted answer fails the test (and cancels).
class ScriptedUi final : public UserInterface {
public:
    struct Call {
        std::string Kind; // "ask", "open", "save", "text", "warn"
        std::string Title;
        std::string Text; // the question, the warning, the prompt or the chooser's initial name
    };

    Answer AskYesNoCancel(std::string_view title, std::string_view text) override;
    std::optional<std::string> ChooseFileToOpen(std::string_view title,
                                                const std::vector<FileFilter>& filters,
                                                std::string_view initialName) override;
    std::optional<std::string> ChooseFileToSave(std::string_view title,
                                                const std::vector<FileFilter>& filters,
                                                std::string_view initialName) override;
    // Takes its answer from Files, like the choosers.
    std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                       std::string_view defaultText) override;
    void Warn(std::string_view title, std::string_view text) override;

    std::vector<Call> CallsOf(std::string_view kind) const;
    int Count(std::string_view kind) const { return static_cast<int>(CallsOf(kind).size()); }

    std::deque<Answer> Answers;
    std::deque<std::optional<std::string>> Files; // nothing = the user cancels
    std::vector<Call> Calls;

private:
    std::optional<std::string> NextFile(std::string_view kind, std::string_view title,
                                        std::string_view initialName);
};

} // namespace vexo::test
