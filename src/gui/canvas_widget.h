// The canvas of the main window (Pic1): paints the drawing through the scene passes and forwards
// mouse, wheel and keys to the canvas interaction over the editor. The background drawing and the
// unselected text are cached images at device-pixel size; the selected text, the markers, the
// drag and the rubber band are drawn over them on every paint, so a drag frame redraws little.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QImage>
#include <QWidget>

#include "core/editor/user_interface.h"
#include "core/settings/app_settings.h"
#include "core/view/canvas_interaction.h"
#include "core/view/view_transform.h"
#include "gui/background_layer.h"
#include "gui/toolpath_worker.h"

namespace vexo {
class Editor;
class EditorCanvasDocument;
} // namespace vexo

namespace vexo::gui {

class CanvasWidget final : public QWidget, public CanvasView {
    Q_OBJECT

public:
    // Runs one user event against the model (the window catches and shows the result there).
    using Runner = std::function<void(const std::function<void()>&)>;

    CanvasWidget(AppSettings& settings, QWidget* parent);
    ~CanvasWidget() override;

    // Binds the canvas to the editor it shows and edits; until then it shows the background
    // colour only.
    void Attach(Editor& editor, UserInterface& ui, Runner run);

    // "Invalidate" is remembered until the next paint, however many arrive meanwhile.
    void Invalidate() override;
    void ZoomToExtents() override;
    void CenterOn(double x, double y) override;
    void ShowStartView() override;
    // The zoom and pan commands of the View menu and toolbar; false for any other id.
    bool RunViewCommand(std::string_view id);

    const ViewTransform& View() const { return view_; }
    // Shows texts instead of the project's (the Batch dialog's first record) until EndPreview;
    // the project is not touched.
    void ShowPreview(std::vector<TextObject> texts);
    void EndPreview();
    // The texts drawn: the preview's while there is one, else the project's.
    const std::vector<TextObject>& ShownTexts() const;
    // Whether the background layer shown was drawn for the current view and drawing.
    bool BackgroundCurrent() const { return shownBackground_ == requestedBackground_; }
    // While the toolpath is shown: a repaint when the G-code settings changed since it was made.
    void CheckToolpathSettings();
    // Whether the toolpath shown was made from the current text objects and settings.
    bool ToolpathCurrent() const {
        return toolpath_ != nullptr && shownToolpath_ == toolpathSerial_;
    }

signals:
    // A background layer rendered off the user-interface thread has arrived and is shown.
    void backgroundRendered();
    // A toolpath computed off the user-interface thread has arrived and is shown.
    void toolpathComputed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The view a layer was drawn for, with the screen's device pixel ratio.
    struct ViewKey {
        double Left = 0, Bottom = 0, Width = 0, Height = 0;
        int CanvasWidth = 0, CanvasHeight = 0;
        double Ratio = 0;
        bool operator==(const ViewKey&) const = default;
    };
    // What the background layer is drawn from; a different key means it is out of date.
    struct BackgroundKey {
        ViewKey View;
        bool GridOn = false;
        double GridX = 0, GridY = 0;
        SceneColor Background, GridColor, ZeroLines, Dxf;
        std::uint64_t Version = 0;
        const void* Data = nullptr; // also catches a drawing replaced without a new version
        std::size_t Count = 0;
        bool operator==(const BackgroundKey&) const = default;
    };
    struct TextKey {
        ViewKey View;
        SceneColor Text;
        std::uint64_t Serial = 0;
        bool operator==(const TextKey&) const = default;
    };
    struct ToolpathLayerKey {
        ViewKey View;
        std::uint64_t Serial = 0;
        bool operator==(const ToolpathLayerKey&) const = default;
    };

    // Runs an interaction step as a user event and shows its outcome.
    void Handle(const std::function<CanvasResponse()>& step, bool showMessage = false);
    void ShowCursor();
    GridSettings Grid();
    SceneColors Colors() const;
    ViewKey CurrentView() const;
    BackgroundKey CurrentBackgroundKey(const GridSettings& grid, const SceneColors& colors) const;
    void RequestBackground(const BackgroundKey& key, const GridSettings& grid,
                           const SceneColors& colors);
    void PaintBackground(QPainter& painter, const SceneColors& colors);
    void PaintStaleBackground(QPainter& painter);
    void RefreshTextLayer(const SceneColors& colors);
    void BackgroundArrived(quint64 serial, const QImage& image);
    // Asks for a new toolpath when the text objects' geometry or the settings changed.
    void RefreshToolpath();
    void ToolpathArrived(std::uint64_t serial, ToolpathOutcome outcome);
    void PaintToolpath(QPainter& painter, const SceneColors& colors);

    AppSettings& settings_;
    Editor* editor_ = nullptr;
    UserInterface* ui_ = nullptr;
    Runner run_;
    ViewTransform view_;
    std::unique_ptr<EditorCanvasDocument> document_;
    std::unique_ptr<CanvasInteraction> interaction_;

    BackgroundLayerWorker* worker_ = nullptr;
    BackgroundKey requestedBackground_;
    BackgroundKey shownBackground_;
    std::uint64_t backgroundSerial_ = 0;
    ViewTransform requestedView_; // the view of the request the worker has
    QImage backgroundImage_;
    ViewTransform backgroundView_; // the view backgroundImage_ was drawn for

    // The toolpath preview: the inputs of the latest request, the toolpath shown and its layer.
    ToolpathWorker* toolpathWorker_ = nullptr;
    std::shared_ptr<const std::vector<TextObject>> toolpathObjects_;
    GCodeSettings toolpathSettings_;
    std::uint64_t toolpathCheckedText_ = 0; // textSerial_ when the inputs were last compared
    std::uint64_t toolpathSerial_ = 0;      // the latest request
    std::uint64_t shownToolpath_ = 0;       // the request toolpath_ came from
    std::shared_ptr<const Toolpath> toolpath_;
    QImage toolpathLayer_;
    ToolpathLayerKey shownToolpathLayer_;

    QImage textLayer_;
    std::uint64_t textSerial_ = 1; // bumped by every invalidation
    std::optional<std::vector<TextObject>> preview_;
    TextKey shownText_;
};

} // namespace vexo::gui
