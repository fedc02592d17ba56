/*
 * Paints the editor's drawing as stacked layers and turns Qt mouse, wheel and key events into
 * canvas-interaction steps that run through the window's runner. On each paint, keys built from
 * the view, grid, colours and data are compared with the keys of the layers shown. The background
 * and the unselected text are redrawn into cached images only when their key differs. Selected
 * text, markers, the toolpath layer and the rubber band go on top every time. Large backgrounds
 * and toolpaths are handed to worker objects, and their results are matched by serial so that only
 * the latest request is shown. Until Attach, paints fill the background colour and input events
 * are ignored.
 */
#include "gui/canvas_widget.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/canvas/editor_canvas_document.h"
#include "core/editor/editor.h"
#include "core/settings/scene_colors_of.h"
#include "core/view/toolpath_pass.h"
#include "gui/qpainter_surface.h"

namespace vexo::gui {

namespace {

// A drawing with more elements than this is rendered off the user-interface thread; a smaller one
// takes less than a frame and is drawn at once.
constexpr std::size_t WorkerThreshold = 20000;
// Passed with the view to VisibleBoxOf to set the box that each layer draws in; the text,
// selection and toolpath layers all use this same margin, so they cull alike.
constexpr double CullMarginPixels = 4;

// Makes a transparent layer over the whole canvas, reusing the image while the size holds.
void ClearOverlay(QImage& layer, const ViewTransform& view, double ratio) {
    // The image is reallocated only when LayerSize changes; otherwise the same buffer is cleared
    // and reused.
    const QSize size = LayerSize(view, ratio);
    if (layer.size() != size) {
        layer = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    // Set even on a reused image, because the painters that draw into the layer map logical
    // coordinates through this ratio.
    layer.setDevicePixelRatio(ratio);
    // A transparent premultiplied fill, so the layer adds only what is later drawn onto it when
    // composed over the layers below.
    layer.fill(Qt::transparent);
}

// Maps the button that caused an event; the back and forward buttons, and any other button, all
// become Other.
MouseButton ToButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::NoButton:
        return MouseButton::None;
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return MouseButton::Other;
    }
}

KeyModifiers ToModifiers(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier)};
}

// Button is the button that caused the event (NoButton for moves). Held ORs the MouseButton value
// of each pressed button, so Back and Forward both add the same Other value.
MouseEvent ToMouseEvent(const QMouseEvent& event, Qt::MouseButton button) {
    MouseEvent result;
    result.Button = ToButton(button);
    for (const Qt::MouseButton held :
         {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
        if (event.buttons().testFlag(held)) {
            result.Held |= static_cast<std::uint8_t>(ToButton(held));
        }
    }
    result.Pixel = {event.position().x(), event.position().y()};
    result.Modifiers = ToModifiers(event.modifiers());
    return result;
}

// Only these keys go to KeyDown; every other key falls through to the character path in
// keyPressEvent.
std::optional<CanvasKey> ToCanvasKey(int key) {
    switch (key) {
    case Qt::Key_Delete:
        return CanvasKey::Delete;
    case Qt::Key_Left:
        return CanvasKey::Left;
    case Qt::Key_Right:
        return CanvasKey::Right;
    case Qt::Key_Up:
        return CanvasKey::Up;
    case Qt::Key_Down:
        return CanvasKey::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

// Click focus means the canvas gets keys only after it is clicked; mouse tracking delivers moves
// with no button held, so the position text can follow the pointer.
CanvasWidget::CanvasWidget(AppSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), worker_(MakeBackgroundLayerWorker(this)) {
    setObjectName(QStringLiteral("Pic1"));
    setMinimumSize(200, 150);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent); // every paint covers the whole canvas
    // Both workers report back through Deliver with the serial of their request, and each arrival
    // handler drops any serial that is not the latest.
    worker_->Deliver(this,
                     [this](quint64 serial, QImage image) { BackgroundArrived(serial, image); });
    // The same ComputeToolpath that RefreshToolpath calls inline for small inputs.
    toolpathWorker_ = new ToolpathWorker(ComputeToolpath, this);
    toolpathWorker_->Deliver(this, [this](quint64 serial, ToolpathOutcome outcome) {
        ToolpathArrived(serial, std::move(outcome));
    });
}

CanvasWidget::~CanvasWidget() {
    // The workers' threads end before anything they could report to is gone.
    delete toolpathWorker_;
    delete worker_;
}

// The interaction keeps view_ and *document_ for its lifetime, so document_ must exist before it
// is built; the drag distance is the platform's start-drag threshold.
void CanvasWidget::Attach(Editor& editor, UserInterface& ui, Runner run) {
    editor_ = &editor;
    ui_ = &ui;
    run_ = std::move(run);
    document_ = std::make_unique<EditorCanvasDocument>(editor);
    interaction_ = std::make_unique<CanvasInteraction>(
        view_, *document_, QApplication::startDragDistance(), settings_.NumberPattern);
}

// Bumping textSerial_ makes the text-layer key differ at the next paint and makes RefreshToolpath
// compare geometry again; update() coalesces, so many calls before a paint cost one redraw.
void CanvasWidget::Invalidate() {
    ++textSerial_;
    update();
}

void CanvasWidget::ZoomToExtents() {
    // Called by the editor inside its own action (after Open): no second user event.
    if (interaction_ == nullptr) {
        return;
    }
    // The grid and number pattern are refreshed here as Handle does, because this path runs
    // outside Handle.
    interaction_->SetGrid(Grid());
    interaction_->SetNumberPattern(settings_.NumberPattern);
    const CanvasResponse response = interaction_->ZoomExtents();
    editor_->ShowMessage(interaction_->Message());
    if (response.ViewReset) {
        ui_->Warn(settings_.AppTitle, ViewResetMessage);
    }
    update();
}

void CanvasWidget::CenterOn(double x, double y) {
    (void)view_.CenterViewOn(x, y);
    update();
}

void CanvasWidget::ShowStartView() {
    view_.ShowStartView();
    update();
}

// Each menu id (mi) and toolbar id (tl) maps to the same step. Window, extents and pan always show
// the message; zoom in and out show it only when it changed.
bool CanvasWidget::RunViewCommand(std::string_view id) {
    if (interaction_ == nullptr) {
        return false;
    }
    CanvasInteraction& canvas = *interaction_;
    if (id == "miZoomWindow" || id == "tlViewZoomWindow") {
        Handle([&] { return canvas.ZoomWindowCommand(); }, true);
    } else if (id == "miZoomExtents" || id == "tlViewZoomExtents") {
        Handle([&] { return canvas.ZoomExtents(); }, true);
    } else if (id == "miZoomIn" || id == "tlViewZoomIn") {
        Handle([&] { return canvas.ZoomIn(); });
    } else if (id == "miZoomOut" || id == "tlViewZoomOut") {
        Handle([&] { return canvas.ZoomOut(); });
    } else if (id == "miPan" || id == "tlViewPan") {
        Handle([&] { return canvas.PanCommand(); }, true);
    } else {
        return false;
    }
    return true;
}

// Takes the message and position before the step, so the editor is told only of what changed,
// unless showMessage forces the message out. The step and its reporting run inside run_; the
// cursor and any repaint follow once it returns.
void CanvasWidget::Handle(const std::function<CanvasResponse()>& step, bool showMessage) {
    if (interaction_ == nullptr) {
        return;
    }
    CanvasResponse response;
    run_([&] {
        interaction_->SetGrid(Grid());
        // The decimal places may have changed since the last event (the G-code dialog sets them).
        interaction_->SetNumberPattern(settings_.NumberPattern);
        const std::string message = interaction_->Message();
        const std::string position = interaction_->PositionText();
        response = step();
        if (showMessage || interaction_->Message() != message) {
            editor_->ShowMessage(interaction_->Message());
        }
        if (interaction_->PositionText() != position) {
            editor_->ShowPosition(interaction_->PositionText());
        }
        // Reported on every step while the interaction has a dragged location, not only when it
        // changes.
        if (const std::optional<ViewPoint> dragged = interaction_->DraggedLocation()) {
            editor_->ShowDraggedLocation(dragged->X, dragged->Y);
        }
        if (response.ViewReset) {
            ui_->Warn(settings_.AppTitle, ViewResetMessage);
        }
    });
    ShowCursor();
    if (response.Repaint) {
        update();
    }
}

void CanvasWidget::ShowCursor() {
    // Arrow clears the widget's own cursor instead of setting one, so the inherited cursor shows.
    switch (interaction_->Cursor()) {
    case CanvasCursor::Arrow:
        unsetCursor();
        break;
    case CanvasCursor::CrossHair:
        setCursor(Qt::CrossCursor);
        break;
    case CanvasCursor::Pan:
        setCursor(Qt::OpenHandCursor);
        break;
    }
}

// Writes the corrected spacings back into settings_, so every paint and event that calls this can
// change the stored settings.
GridSettings CanvasWidget::Grid() {
    GridSettings grid{settings_.GridOn, settings_.GridX, settings_.GridY, settings_.SnapOn};
    CorrectGridSettings(grid); // the grid shown keeps the spacings it is drawn with
    settings_.GridX = grid.GridX;
    settings_.GridY = grid.GridY;
    return grid;
}

SceneColors CanvasWidget::Colors() const {
    return SceneColorsOf(settings_);
}

// The device pixel ratio is part of the key, so moving to a screen with another ratio makes every
// cached layer out of date.
CanvasWidget::ViewKey CanvasWidget::CurrentView() const {
    return {view_.ViewLeft(),    view_.ViewBottom(),   view_.ViewWidth(),  view_.ViewHeight(),
            view_.CanvasWidth(), view_.CanvasHeight(), devicePixelRatioF()};
}

CanvasWidget::BackgroundKey CanvasWidget::CurrentBackgroundKey(const GridSettings& grid,
                                                               const SceneColors& colors) const {
    // The key includes both the editor's version counter and the drawing's data pointer and size,
    // so either a bumped version or a replaced list forces a redraw.
    const SharedGeometryList& background = editor_->Document().BackgroundDrawing;
    BackgroundKey key;
    key.View = CurrentView();
    key.GridOn = grid.GridOn;
    key.GridX = grid.GridX;
    key.GridY = grid.GridY;
    key.Background = colors.Background;
    key.GridColor = colors.Grid;
    key.ZeroLines = colors.ZeroLines;
    key.Dxf = colors.Dxf;
    key.Version = editor_->BackgroundVersion();
    key.Data = background.data();
    key.Count = background.size();
    return key;
}

// requestedBackground_ is set before either path, so while a worker job runs, paints with the same
// key do not ask again.
void CanvasWidget::RequestBackground(const BackgroundKey& key, const GridSettings& grid,
                                     const SceneColors& colors) {
    requestedBackground_ = key;
    // The document's drawing never changes in place, so the worker shares it instead of a copy.
    const SharedGeometryList& background = editor_->Document().BackgroundDrawing;
    // The serial is bumped even for an inline render, so a worker result still pending for an
    // older key is rejected when it arrives.
    BackgroundLayerJob job{background.Share(), view_, grid, colors, key.View.Ratio,
                           ++backgroundSerial_};
    // With the threshold at 20000, a drawing of 19999 elements renders inline at once and one of
    // 20000 goes to the worker.
    if (background.size() < WorkerThreshold) {
        backgroundImage_ = RenderBackgroundLayer(job, nullptr);
        backgroundView_ = view_;
        shownBackground_ = key;
        return;
    }
    // Only the worker path needs requestedView_; BackgroundArrived copies it into backgroundView_
    // together with the image.
    requestedView_ = view_;
    worker_->Request(std::move(job));
}

// Runs on the user-interface thread through Deliver; an image is shown only if its serial equals
// the latest request's.
void CanvasWidget::BackgroundArrived(quint64 serial, const QImage& image) {
    if (serial != backgroundSerial_) {
        return; // a newer picture has been asked for meanwhile
    }
    backgroundImage_ = image;
    backgroundView_ = requestedView_;
    shownBackground_ = requestedBackground_;
    update();
    emit backgroundRendered();
}

// Paints in layers: the background, the cached unselected text, then the selected text,
// missing-glyph marks, location markers, the toolpath and the rubber band.
void CanvasWidget::paintEvent(QPaintEvent*) {
    // A canvas with no size draws nothing at all.
    if (view_.CanvasEmpty()) {
        return;
    }
    QPainter painter(this);
    const SceneColors colors = Colors();
    if (editor_ == nullptr) {
        painter.fillRect(rect(), ToQColor(colors.Background));
        return;
    }
    PaintBackground(painter, colors);
    RefreshTextLayer(colors);
    painter.drawImage(QPointF(0, 0), textLayer_);

    const std::vector<TextObject>& texts = ShownTexts();
    QPainterSurface surface(painter, view_);
    SceneOptions options = SceneOptions::ForCanvas(colors);
    options.Visible = VisibleBoxOf(view_, CullMarginPixels);
    const DragDisplay drag = interaction_->Drag();
    // Only the selected texts are drawn here; the unselected ones are already in textLayer_.
    DrawTextObjects(surface, texts, options, drag, TextFilter::Selected);
    DrawMissingGlyphMarks(surface, texts, options, drag);
    DrawLocationMarkers(surface, texts, options, drag, view_.PixelSize());
    // The toolpath over everything of the drawing, so that no selection hides a cut.
    RefreshToolpath();
    PaintToolpath(painter, colors);

    // The band is in widget pixels; normalized() keeps the rectangle positive when it is dragged
    // up or to the left.
    if (const auto band = interaction_->RubberBand()) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(QPointF(band->first.X, band->first.Y), QPointF(band->second.X, band->second.Y))
                .normalized());
    }
}

// A changed key triggers one request; until the matching image is shown, the old image is
// stretched over the new view on a background-coloured fill.
void CanvasWidget::PaintBackground(QPainter& painter, const SceneColors& colors) {
    const GridSettings grid = Grid();
    const BackgroundKey key = CurrentBackgroundKey(grid, colors);
    if (!(key == requestedBackground_)) {
        RequestBackground(key, grid, colors);
    }
    if (shownBackground_ == key && !backgroundImage_.isNull()) {
        painter.drawImage(QPointF(0, 0), backgroundImage_);
        return;
    }
    painter.fillRect(rect(), ToQColor(colors.Background));
    PaintStaleBackground(painter);
}

// Example: an old view with left 0 and width 100 on a 500-pixel canvas gives toOldX 5. A new view
// with left 50 gives left 250 and right 750, which is clipped to a source of 250 to 500. With a
// 500-pixel widget, scaleX is 1 and the target runs from 0 to 250, so the old right half fills the
// new left half.
void CanvasWidget::PaintStaleBackground(QPainter& painter) {
    // The last complete picture, moved and scaled to where its part of the drawing is now.
    if (backgroundImage_.isNull() || backgroundView_.CanvasEmpty()) {
        return;
    }
    const ViewTransform& old = backgroundView_;
    const double toOldX = old.CanvasWidth() / old.ViewWidth();
    const double toOldY = old.CanvasHeight() / old.ViewHeight();
    // World Y grows upward while image Y grows downward, so vertical edges are measured down from
    // the old view's top.
    const double oldTop = old.ViewBottom() + old.ViewHeight();
    // The current view's edges in the old picture's logical pixels.
    const double left = (view_.ViewLeft() - old.ViewLeft()) * toOldX;
    const double right = (view_.ViewLeft() + view_.ViewWidth() - old.ViewLeft()) * toOldX;
    const double top = (oldTop - (view_.ViewBottom() + view_.ViewHeight())) * toOldY;
    const double bottom = (oldTop - view_.ViewBottom()) * toOldY;
    const QRectF source = QRectF(QPointF(left, top), QPointF(right, bottom))
                              .intersected(QRectF(0, 0, old.CanvasWidth(), old.CanvasHeight()));
    // A zero old view width or height makes the edges infinite or NaN; then the fill alone is
    // shown.
    if (source.isEmpty() || !std::isfinite(right - left) || !std::isfinite(bottom - top)) {
        return;
    }
    const double scaleX = width() / (right - left);
    const double scaleY = height() / (bottom - top);
    const QRectF target(
        QPointF((source.left() - left) * scaleX, (source.top() - top) * scaleY),
        QPointF((source.right() - left) * scaleX, (source.bottom() - top) * scaleY));
    // The source is in logical pixels but the image is indexed in device pixels: at ratio 2,
    // logical 250 to 500 becomes 500 to 1000.
    const double ratio = backgroundImage_.devicePixelRatio();
    painter.drawImage(target, backgroundImage_,
                      QRectF(source.topLeft() * ratio, source.bottomRight() * ratio));
}

// The key holds the view, the text colour and textSerial_, so an Invalidate, a mouse release or a
// handled arrow or Delete key forces a redraw.
void CanvasWidget::RefreshTextLayer(const SceneColors& colors) {
    const TextKey key{CurrentView(), colors.Text, textSerial_};
    if (key == shownText_ && !textLayer_.isNull()) {
        return;
    }
    ClearOverlay(textLayer_, view_, key.View.Ratio);
    QPainter painter(&textLayer_);
    QPainterSurface surface(painter, view_);
    SceneOptions options = SceneOptions::ForCanvas(colors);
    options.Visible = VisibleBoxOf(view_, CullMarginPixels);
    // An empty drag is passed, so the cached layer never depends on the drag in progress.
    DrawTextObjects(surface, ShownTexts(), options, {}, TextFilter::Unselected);
    shownText_ = key;
}

// Only schedules a paint; RefreshToolpath, run inside the paint, notices the changed settings and
// makes a new request.
void CanvasWidget::CheckToolpathSettings() {
    if (editor_ != nullptr && editor_->ToolpathShown() && !(settings_.GCode == toolpathSettings_)) {
        update();
    }
}

void CanvasWidget::RefreshToolpath() {
    if (!editor_->ToolpathShown()) {
        if (toolpathObjects_ != nullptr || toolpath_ != nullptr) {
            // Turned off: the moves are dropped and a late result is not taken.
            toolpathObjects_.reset();
            toolpath_.reset();
            toolpathLayer_ = {};
            ++toolpathSerial_;
        }
        return;
    }
    const std::vector<TextObject>& texts = editor_->Document().TextObjects;
    // A request is needed when none exists yet or the G-code settings differ from those of the
    // last request.
    bool changed = toolpathObjects_ == nullptr || !(settings_.GCode == toolpathSettings_);
    // Element lists are compared only when textSerial_ has moved since the last check, which keeps
    // repeated paints cheap; the four-iterator std::equal also reports a change when the number of
    // texts differs.
    if (!changed && toolpathCheckedText_ != textSerial_) {
        // The program is made from the elements alone: a new selection changes nothing.
        changed = !std::equal(
            texts.begin(), texts.end(), toolpathObjects_->begin(), toolpathObjects_->end(),
            [](const TextObject& a, const TextObject& b) { return a.Elements == b.Elements; });
    }
    toolpathCheckedText_ = textSerial_;
    if (!changed) {
        return;
    }
    // An immutable copy is shared with the job and kept as the reference for later comparisons.
    toolpathObjects_ = std::make_shared<const std::vector<TextObject>>(texts);
    toolpathSettings_ = settings_.GCode;
    ToolpathJob job{toolpathObjects_, toolpathSettings_, ++toolpathSerial_};
    std::size_t elements = 0;
    for (const TextObject& text : texts) {
        elements += text.Elements.size();
    }
    // Elements are summed over all texts: three texts of 8000 elements each give 24000 and go to
    // the worker.
    if (elements >= WorkerThreshold) {
        toolpathWorker_->Request(std::move(job));
        return;
    }
    // If the inline computation yields nothing, toolpath_ keeps its earlier value and
    // ToolpathCurrent reports false, since the serial has already moved on.
    if (std::optional<ToolpathOutcome> outcome = ComputeToolpath(job, nullptr)) {
        ToolpathArrived(job.Serial, std::move(*outcome));
    }
}

void CanvasWidget::ToolpathArrived(std::uint64_t serial, ToolpathOutcome outcome) {
    if (serial != toolpathSerial_) {
        return; // a newer toolpath has been asked for meanwhile, or the preview was turned off
    }
    toolpath_ = std::move(outcome.Path);
    // Matching shownToolpath_ to the serial makes ToolpathCurrent true and changes the layer key,
    // so the layer is redrawn.
    shownToolpath_ = serial;
    update();
    // The figures go to the model as an event of their own, never from inside a paint.
    QMetaObject::invokeMethod(
        this,
        [this, figures = std::move(outcome.Figures)] {
            // Run through run_ like any user event, so the model is updated the same way as for
            // input.
            run_([this, &figures] { editor_->ShowToolpathFigures(figures); });
        },
        Qt::QueuedConnection);
    emit toolpathComputed();
}

void CanvasWidget::PaintToolpath(QPainter& painter, const SceneColors& colors) {
    if (toolpath_ == nullptr) {
        return;
    }
    // The layer is redrawn only when the view or the toolpath shown changes, not on each paint.
    const ToolpathLayerKey key{CurrentView(), shownToolpath_};
    if (!(key == shownToolpathLayer_) || toolpathLayer_.isNull()) {
        ClearOverlay(toolpathLayer_, view_, key.View.Ratio);
        QPainter layer(&toolpathLayer_);
        QPainterSurface surface(layer, view_);
        SceneOptions options = SceneOptions::ForCanvas(colors);
        options.Visible = VisibleBoxOf(view_, CullMarginPixels);
        DrawToolpath(surface, toolpath_->Moves, true, options, view_.PixelSize());
        shownToolpathLayer_ = key;
    }
    painter.drawImage(QPointF(0, 0), toolpathLayer_);
}

void CanvasWidget::ShowPreview(std::vector<TextObject> texts) {
    preview_ = std::move(texts);
    Invalidate();
}

// Invalidates only when a preview was shown, so a repeated call does not force a redraw.
void CanvasWidget::EndPreview() {
    if (preview_) {
        preview_.reset();
        Invalidate();
    }
}

const std::vector<TextObject>& CanvasWidget::ShownTexts() const {
    // A static empty list lets the method return a reference when no editor is attached.
    static const std::vector<TextObject> None;
    if (preview_) {
        return *preview_;
    }
    return editor_ != nullptr ? editor_->Document().TextObjects : None;
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The new canvas size changes every layer key, so all layers are redrawn at the next paint.
    view_.SetCanvasSize(width(), height());
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    const MouseEvent mouse = ToMouseEvent(*event, event->button());
    Handle([&] { return interaction_->MouseDown(mouse); });
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    // Qt names no causing button for a move, so NoButton is passed; the pressed buttons still
    // arrive in Held.
    const MouseEvent mouse = ToMouseEvent(*event, Qt::NoButton);
    Handle([&] { return interaction_->MouseMove(mouse); });
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    const MouseEvent mouse = ToMouseEvent(*event, event->button());
    // Bumped before the step, so the unselected text layer is redrawn at the next paint.
    ++textSerial_; // a release may change the selection
    Handle([&] {
        editor_->ShowMessage({}); // every release empties the message pane
        return interaction_->MouseUp(mouse);
    });
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    // Qt reports wheel angles in eighths of a degree; one step of a common wheel gives 120.
    const int delta = event->angleDelta().y();
    const ViewPoint pixel{event->position().x(), event->position().y()};
    Handle([&] { return interaction_->Wheel(delta, pixel); });
    // Accepted so that the wheel event is not passed on to a parent widget.
    event->accept();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    const KeyModifiers modifiers = ToModifiers(event->modifiers());
    if (const std::optional<CanvasKey> key = ToCanvasKey(event->key())) {
        // These keys may move or delete the selection, so the text layer is marked out of date
        // first.
        ++textSerial_;
        Handle([&] { return interaction_->KeyDown(*key, modifiers); });
        return;
    }
    const QString text = event->text();
    // Only a single printable ASCII character with neither Ctrl nor Alt goes to KeyPress; Shift is
    // allowed. For X or Z in either case, the message is forced out.
    if (text.size() == 1 && text[0].unicode() < 128 && text[0].isPrint() && !modifiers.Ctrl &&
        !modifiers.Alt) {
        const char character = static_cast<char>(text[0].unicode());
        const char upper = static_cast<char>(text[0].toUpper().unicode());
        Handle([&] { return interaction_->KeyPress(character); }, upper == 'X' || upper == 'Z');
        return;
    }
    // All other keys go to QWidget, which passes them on to the parent.
    QWidget::keyPressEvent(event);
}

} // namespace vexo::gui
