// The editor's user interface and canvas for benchmarks that drive the editor model: every
// question is answered No and every chooser cancelled, so no run ever waits for a person.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/user_interface.h"

namespace vexo::bench {

class SilentUi final : public UserInterface {
public:
    Answer AskYesNoCancel(std::string_view, std::string_view) override { return Answer::No; }
    std::optional<std::string> ChooseFileToOpen(std::string_view, const std::vector<FileFilter>&,
                                                std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFileToSave(std::string_view, const std::vector<FileFilter>&,
                                                std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> AskText(std::string_view, std::string_view,
                                       std::string_view) override {
        return std::nullopt;
    }
    void Warn(std::string_view, std::string_view) override {}
};

// Stands in for the canvas where only the model's costs are measured.
class NoCanvas final : public CanvasView {
public:
    void Invalidate() override {}
    void ZoomToExtents() override {}
    void CenterOn(double, double) override {}
    void ShowStartView() override {}
};

} // namespace vexo::bench
