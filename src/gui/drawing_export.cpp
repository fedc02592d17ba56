/*
 * Runs the PDF and SVG export. It asks about the background, checks there is something to draw,
 * asks for a path, then builds a shared snapshot of the text objects (and the background when
 * wanted) for the job to render. The job renders to bytes, writes the file atomically and leaves
 * any error text in a shared string. The completion callback then shows that string as a warning.
 */
#include "gui/drawing_export.h"

#include <memory>
#include <optional>
#include <string>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include "core/common/atomic_file_writer.h"
#include "core/editor/save_name.h"
#include "core/geometry/text_queries.h"
#include "gui/page_render.h"

namespace vexo::gui {
namespace {

// The background counts only when it will be included, and a text object counts only when it has
// at least one element. So a project made only of empty text objects gives false.
bool HasElements(const Project& project, bool withBackground) {
    if (withBackground && !project.BackgroundDrawing.empty()) {
        return true;
    }
    for (const TextObject& text : project.TextObjects) {
        if (!text.Elements.empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

void ExportDrawing(JobRunner& jobs, UserInterface& ui, const DrawingExport& what,
                   ExportFormat format) {
    const Project& project = what.Document;
    // Without a background drawing there is no question, and the export leaves the background out.
    bool withBackground = false;
    if (!project.BackgroundDrawing.empty()) {
        const Answer answer =
            ui.AskYesNoCancel(what.AppTitle, "Include the background drawing in the export?");
        if (answer == Answer::Cancel) {
            return;
        }
        withBackground = answer == Answer::Yes;
    }
    if (!HasElements(project, withBackground)) {
        ui.Warn(what.AppTitle, "There is nothing to export.");
        return;
    }
    const bool pdf = format == ExportFormat::Pdf;
    const std::optional<std::string> chosen =
        pdf ? ChooseFileToSaveAs(ui, "Export as PDF", {{"PDF File", {"*.pdf", "*.PDF"}}}, "", "pdf")
            : ChooseFileToSaveAs(ui, "Export as SVG", {{"SVG File", {"*.svg", "*.SVG"}}}, "",
                                 "svg");
    if (!chosen) {
        return;
    }
    const std::string path = *chosen;

    // The job renders from this snapshot rather than from the project it came from.
    auto snapshot = std::make_shared<PageSnapshot>();
    snapshot->Texts = project.TextObjects;
    if (withBackground) {
        snapshot->Background = project.BackgroundDrawing;
    }
    // The page is sized from the extents of what will actually be drawn, with ExportMarginMm
    // around it and LargestPdfPageMm as its limit, for both formats.
    const ExportPage page = ExportPageOf(DrawingExtents(snapshot->Texts, snapshot->Background),
                                         what.Units, ExportMarginMm, LargestPdfPageMm);
    const PageJob job{snapshot, page.Drawing, what.Colors, false, false, withBackground};

    // What to tell the user; nothing when the file was written or the job cancelled.
    auto message = std::make_shared<std::string>();
    auto work = [job, page, pdf, path, message](Progress& progress) {
        std::optional<QByteArray> bytes;
        // A non-empty result is taken as the failure's text; bytes then stay unset or partial and
        // nothing is written.
        const std::string failure = FailureOf([&] {
            if (pdf) {
                const QPageLayout layout(
                    QPageSize(QSizeF(page.WidthMm, page.HeightMm), QPageSize::Millimeter, QString(),
                              QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
                bytes = RenderPdf(layout, job, progress);
            } else {
                bytes = RenderSvg(QSizeF(page.WidthMm, page.HeightMm), job, progress);
            }
        });
        std::string error;
        if (!failure.empty()) {
            *message = "The drawing could not be exported.\r\n" + failure;
        } else if (bytes && progress.Report(1, 1) && // a Cancel until now keeps the old file
                   !WriteFileAtomically(path, std::string_view(bytes->constData(), bytes->size()),
                                        &error)) {
            *message = "The drawing could not be written to " + path + "\r\n" + error;
        }
    };
    // The title is captured by value because what need not outlive the job; ui is captured by
    // reference, which is why it must last until the job ends.
    auto done = [&ui, title = what.AppTitle, message](JobEnd) {
        if (!message->empty()) {
            ui.Warn(title, *message);
        }
    };
    jobs.Run(pdf ? "Exporting PDF..." : "Exporting SVG...", std::move(work), std::move(done));
}

} // namespace vexo::gui
