/*
 * Looks up a command id in a fixed table and returns the desktop theme's icon when the table names
 * one that the theme has. Otherwise it returns an icon drawn from the program's SVG resource by a
 * custom icon engine. The engine keeps only the resource path and renders the SVG afresh on every
 * paint, dimmed for the disabled mode. The application icon comes from the same engine.
 */
#include "gui/command_icons.h"

#include <array>

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// Resources of a static library are registered by name, outside any namespace.
static void RegisterIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace vexo::gui {

namespace {

struct IconName {
    std::string_view Id;
    const char* Theme; // freedesktop icon name; empty when the theme has none for this command
    const char* File;  // under :/icons
};

// Searched from the front by CommandIcon, so an id listed twice would take its first entry. An id
// that is not listed gets a null icon.
constexpr std::array Icons = {
    IconName{"tlFileNew", "document-new", "file-new.svg"},
    IconName{"tlFileOpen", "document-open", "file-open.svg"},
    IconName{"tlFileSave", "document-save", "file-save.svg"},
    IconName{"tlFileSaveAs", "document-save-as", "file-save-as.svg"},
    IconName{"tlEditUndo", "edit-undo", "edit-undo.svg"},
    IconName{"tlEditRedo", "edit-redo", "edit-redo.svg"},
    IconName{"tlEditNew", "", "text-new.svg"},
    IconName{"tlEditDuplicate", "", "text-duplicate.svg"},
    IconName{"tlEditDelete", "edit-delete", "text-delete.svg"},
    IconName{"tlEditSelectAll", "edit-select-all", "select-all.svg"},
    IconName{"tlViewZoomWindow", "", "zoom-window.svg"},
    IconName{"tlViewZoomExtents", "zoom-fit-best", "zoom-extents.svg"},
    IconName{"tlViewZoomIn", "zoom-in", "zoom-in.svg"},
    IconName{"tlViewZoomOut", "zoom-out", "zoom-out.svg"},
    IconName{"tlViewPan", "", "pan.svg"},
};

// Draws the SVG at whatever size and device pixel ratio is asked for, so icons stay sharp on
// high-DPI screens without depending on Qt's SVG image plugins.
class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(const QString& file) : file_(file) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QSvgRenderer renderer(file_);
        if (mode == QIcon::Disabled) {
            painter->save();
            // A disabled icon is the same drawing at 35% opacity. Saving and restoring around the
            // render keeps that opacity from staying on the caller's painter.
            painter->setOpacity(0.35);
            renderer.render(painter, rect);
            painter->restore();
            return;
        }
        renderer.render(painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The pixmap has size × scale device pixels but reports the logical size through its
        // device pixel ratio, so the painter works in logical coordinates. For example, 16×16 at
        // scale 2 gives a 32×32 pixmap painted through a 16×16 rect. The transparent fill keeps
        // the parts the SVG leaves blank see-through.
        QPixmap image(size * scale);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return image;
    }

    // Qt copies an icon by cloning its engine; the path is the engine's only state.
    QIconEngine* clone() const override { return new SvgIconEngine(file_); }

private:
    QString file_;
};

QIcon SvgIcon(const char* file) {
    RegisterIcons();
    return QIcon(new SvgIconEngine(QStringLiteral(":/icons/") + QLatin1String(file)));
}

} // namespace

QIcon CommandIcon(std::string_view id) {
    for (const IconName& icon : Icons) {
        if (icon.Id == id) {
            // An empty theme name skips the theme lookup. hasThemeIcon keeps a name the current
            // theme lacks from giving an empty icon, falling back to the SVG.
            if (*icon.Theme != '\0' && QIcon::hasThemeIcon(QLatin1String(icon.Theme))) {
                return QIcon::fromTheme(QLatin1String(icon.Theme));
            }
            return SvgIcon(icon.File);
        }
    }
    return {};
}

QIcon ApplicationIcon() {
    return SvgIcon("vexograph.svg");
}

} // namespace vexo::gui
