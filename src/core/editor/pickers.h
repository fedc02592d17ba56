// The font, colour and folder choosers of the supporting dialogs, as an interface the core owns:
// the Qt layer shows the platform's dialogs, tests script the answers. Nothing means the user
// cancelled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// A font as the font chooser gives and takes it; names and paths are UTF-8. A chooser that knows
// the file of the chosen face gives it, so that exactly that face is converted.
struct FontPick {
    std::string FaceName;
    bool Bold = false;
    bool Italic = false;
    int PointSize = 12;
    std::string Style{}; // the face's own name, e.g. "Condensed Bold"; may be empty
    std::string FilePath{};
    int FaceIndex = 0;
};

class Pickers {
public:
    virtual ~Pickers() = default;
    // The installed fonts the TrueType conversion can read, preset with a font.
    virtual std::optional<FontPick> ChooseFont(const FontPick& preset) = 0;
    // Preset with a colour; colours have red in the low byte.
    virtual std::optional<std::int32_t> ChooseColour(std::int32_t preset) = 0;
    // An existing folder; the prompt is the chooser's title.
    virtual std::optional<std::string> ChooseFolder(std::string_view prompt) = 0;
};

} // namespace vexo
