// The editor's widgets live in this library; the main window arrives with the editor work.
#include <QtGlobal>

namespace vexo::gui {
int LinkedQtMajorVersion() {
    return QT_VERSION_MAJOR;
}
} // namespace vexo::gui
