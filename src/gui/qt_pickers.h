// The font, colour and folder choosers, owned by the main window: Qt's standard colour and folder
// dialogs, and the TrueType conversion's own font chooser.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/editor/pickers.h"

namespace vexo::gui {

class QtPickers final : public Pickers {
public:
    explicit QtPickers(QWidget* owner) : owner_(owner) {}

    std::optional<FontPick> ChooseFont(const FontPick& preset) override;
    std::optional<std::int32_t> ChooseColour(std::int32_t preset) override;
    std::optional<std::string> ChooseFolder(std::string_view prompt) override;

private:
    QPointer<QWidget> owner_;
};

} // namespace vexo::gui
