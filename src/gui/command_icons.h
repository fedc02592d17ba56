// Icons of the toolbar commands and of the program: the desktop theme's icon where it has one,
// otherwise the program's own SVG drawing, rendered sharp at every size and screen scale.
#pragma once

#include <string_view>

#include <QIcon>

namespace vexo::gui {

// The icon of a command id (menu or toolbar); a null icon for commands without one.
QIcon CommandIcon(std::string_view id);

QIcon ApplicationIcon();

} // namespace vexo::gui
