// The settings panel's handlers. Each writes exactly the property the user changed, into the
// current object and, when several objects are selected, into every selected one; the other
// properties are never read back from the controls, so nothing the user did not touch is rounded,
// clamped or cut.
#include <algorithm>
#include <exception>

#include "core/common/number_format.h"
#include "core/editor/editor.h"
#include "core/editor/typed_text.h"
#include "core/fonts/font_library.h"
#include "core/geometry/text_queries.h"

namespace vexo {

std::vector<std::size_t> Editor::EditTargets() const {
    std::vector<std::size_t> targets;
    const auto current = static_cast<std::size_t>(project_.CurrentIndex);
    if (current < 1 || current > project_.TextObjects.size()) {
        return targets;
    }
    if (CountSelectedText(project_.TextObjects) > 1) {
        for (std::size_t i = 0; i < project_.TextObjects.size(); ++i) {
            if (project_.TextObjects[i].Selected != FlagOff || i + 1 == current) {
                targets.push_back(i);
            }
        }
    } else {
        targets.push_back(current - 1);
    }
    return targets;
}

template <typename Change> void Editor::ApplyToTargets(Change change) {
    const std::vector<std::size_t> targets = EditTargets();
    if (targets.empty()) {
        return;
    }
    for (std::size_t i : targets) {
        TextObject& object = project_.TextObjects[i];
        change(object);
        LayOut(object);
    }
    env_.Canvas.Invalidate();
    unrecordedEdit_ = true;
}

bool Editor::TypingAllowed(std::string_view insertedUtf8) {
    Action action(*this);
    if (const auto refused = FirstRefusedCharacter(insertedUtf8)) {
        ShowMessage(RefusedCharacterMessage(*refused));
        return false;
    }
    return true;
}

void Editor::TextEdited(std::string_view text) {
    Action action(*this);
    TextObject* current = Current();
    if (current == nullptr) {
        return;
    }
    // Only what was inserted is checked, so a character the file already held stays editable.
    const std::string& old = current->Text;
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < text.size() && old[prefix] == text[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < old.size() - prefix && suffix < text.size() - prefix &&
           old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix]) {
        ++suffix;
    }
    if (const auto refused = FirstRefusedByte(text.substr(prefix, text.size() - prefix - suffix))) {
        ShowMessage(RefusedCharacterMessage(*refused));
        ++panel_.FillSerial; // the view shows the kept text again
        return;
    }
    panel_.Text = text;
    current->Text = text;
    LayOut(*current);
    env_.Canvas.Invalidate();
    unrecordedEdit_ = true;
}

void Editor::KeyTyped(unsigned char code) {
    Action action(*this);
    ShowMessage(FormatInteger(code));
}

void Editor::NumberEdited(NumberField field, std::string_view text) {
    Action action(*this);
    if (Current() == nullptr) {
        return;
    }
    panel_.Numbers[static_cast<std::size_t>(field)] = text;
    double value = 0;
    try {
        value = ParseNumber(text);
    } catch (const std::exception&) {
        return; // too large for any number ("1e999"): the objects keep their value
    }
    ApplyToTargets([field, value](TextObject& o) {
        switch (field) {
        case NumberField::Height:
            o.Height = value;
            break;
        case NumberField::XLocation:
            o.XLocation = value;
            break;
        case NumberField::YLocation:
            o.YLocation = value;
            break;
        case NumberField::Angle:
            o.Angle = value;
            break;
        case NumberField::Radius:
            o.Radius = value;
            break;
        }
    });
}

void Editor::OnArcClicked(bool checked) {
    Action action(*this);
    if (Current() == nullptr) {
        return;
    }
    panel_.OnArc = checked;
    UpdateArcControls(panel_);
    ApplyToTargets([checked](TextObject& o) { o.OnArc = checked ? FlagOn : FlagOff; });
}

void Editor::ArcCCWClicked(bool checked) {
    Action action(*this);
    if (Current() == nullptr) {
        return;
    }
    panel_.ArcCCW = checked;
    ApplyToTargets([checked](TextObject& o) { o.ArcCCW = checked ? FlagOn : FlagOff; });
}

void Editor::AlignClicked(int option) {
    Action action(*this);
    if (Current() == nullptr || option < 0 || option > 8) {
        return;
    }
    panel_.AlignOption = option;
    ApplyToTargets([option](TextObject& o) { o.Align = option + 1; });
    RecordPendingChange();
}

void Editor::MirrorClicked(std::int32_t mirror) {
    Action action(*this);
    if (Current() == nullptr || mirror < 0 || mirror > 2) {
        return;
    }
    panel_.Mirror = mirror;
    ApplyToTargets([mirror](TextObject& o) { o.Mirror = static_cast<TextMirror>(mirror); });
    RecordPendingChange();
}

void Editor::SliderMoved(Slider slider, int value) {
    Action action(*this);
    if (Current() == nullptr) {
        return;
    }
    value = std::clamp(value, 0, 100);
    const auto s = static_cast<std::size_t>(slider);
    panel_.Sliders[s] = value;
    panel_.SliderLabels[s] = SliderLabel(slider, value);
    ApplyToTargets([slider, value](TextObject& o) {
        switch (slider) {
        case Slider::Spacing:
            o.Spacing = value;
            break;
        case Slider::Scaling:
            o.Scaling = value;
            break;
        case Slider::vSpacing:
            o.vSpacing = value;
            break;
        }
    });
}

void Editor::SliderLabelDoubleClicked(Slider slider) {
    Action action(*this);
    SliderMoved(slider, 50);
    ++panel_.FillSerial; // the slider itself moves to 50
}

void Editor::FontChosen(int entry) {
    Action action(*this);
    if (Current() == nullptr || entry < 0 ||
        static_cast<std::size_t>(entry) >= panel_.Fonts.size()) {
        return;
    }
    const std::string path = panel_.Fonts[static_cast<std::size_t>(entry)].Path;
    if (path.empty()) {
        return; // "No Fonts Loaded"
    }
    panel_.FontIndex = entry;
    // A font chosen by the user replaces the one the project named but this machine lacks.
    ApplyToTargets([&path](TextObject& o) {
        o.Font = path;
        o.MissingFont.clear();
    });
}

void Editor::RefreshFontList() {
    Action action(*this);
    SortFontFiles(env_.Settings.FontFiles);
    panel_.Fonts = FontEntriesFor(env_.Settings.FontFiles);
    if (env_.Settings.FontFiles.empty()) {
        panel_.FontIndex = 0;
    } else if (const TextObject* current = Current()) {
        panel_.FontIndex = FindFontIndex(env_.Settings.FontFiles, current->Font) - 1;
    } else {
        panel_.FontIndex = FindFontIndex(env_.Settings.FontFiles, env_.Font.Path) - 1;
    }
    ++panel_.FillSerial;
}

} // namespace vexo
