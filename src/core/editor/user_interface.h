// What the editor needs from the window system, as interfaces the core owns: questions, file
// choosers, a text prompt and warnings reach the user through UserInterface; the drawing area is a
// CanvasView. The Qt layer implements both; tests script them, so nothing ever blocks in a modal
// dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

enum class Answer { Yes, No, Cancel };

// One entry of a file chooser's type list, e.g. "Projects" with "*.vxp" and "*.VXP" (dialogs on
// case-sensitive systems match patterns by case).
struct FileFilter {
    std::string Name;
    std::vector<std::string> Patterns;
};

// Texts are Windows-1252 bytes with CR LF line breaks; paths are file-system paths.
class UserInterface {
public:
    virtual ~UserInterface() = default;
    // A Yes/No/Cancel question with a warning icon.
    virtual Answer AskYesNoCancel(std::string_view title, std::string_view text) = 0;
    // A Yes/No question with a warning icon; never Cancel. Implementations show a box with the
    // two buttons; this fallback takes a cancelled Yes/No/Cancel question as No.
    virtual Answer AskYesNo(std::string_view title, std::string_view text) {
        return AskYesNoCancel(title, text) == Answer::Yes ? Answer::Yes : Answer::No;
    }
    // The chosen path, or nothing when the user cancelled. initialName is the name to show.
    virtual std::optional<std::string> ChooseFileToOpen(std::string_view title,
                                                        const std::vector<FileFilter>& filters,
                                                        std::string_view initialName) = 0;
    // As above; the chooser asks before replacing an existing file.
    virtual std::optional<std::string> ChooseFileToSave(std::string_view title,
                                                        const std::vector<FileFilter>& filters,
                                                        std::string_view initialName) = 0;
    // An OK/Cancel text prompt; nothing when cancelled.
    virtual std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                               std::string_view defaultText) = 0;
    // A message box with a warning icon.
    virtual void Warn(std::string_view title, std::string_view text) = 0;
};

// The drawing area as the editor sees it. Y points up in drawing units.
class CanvasView {
public:
    virtual ~CanvasView() = default;
    // The drawing changed: repaint when the event loop next runs.
    virtual void Invalidate() = 0;
    // Show everything drawn.
    virtual void ZoomToExtents() = 0;
    // Keep the scale and put (x, y) in the middle.
    virtual void CenterOn(double x, double y) = 0;
    // The view the window started with: the origin in the middle, 20 drawing units across.
    virtual void ShowStartView() = 0;
};

} // namespace vexo
