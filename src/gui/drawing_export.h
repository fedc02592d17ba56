// Export as PDF and SVG: the whole drawing (the text and, when the user wants it, the background
// drawing) at true size, drawing units as millimetres or inches, with a margin around it.
#pragma once

#include <string>

#include "core/document/project.h"
#include "core/editor/job_runner.h"
#include "core/editor/user_interface.h"
#include "core/view/print_layout.h"
#include "core/view/scene_passes.h"

namespace vexo::gui {

enum class ExportFormat { Pdf, Svg };

struct DrawingExport {
    const Project& Document;
    SceneColors Colors;
    DrawingUnit Units = DrawingUnit::Millimetre;
    std::string AppTitle;
};

// Asks whether to include the background drawing (when there is one) and for the file name, then
// draws a copy of the drawing and writes the file atomically as a job of `jobs`. Failures are
// shown through ui, which must last until the job has ended; cancelling either question or the
// job writes nothing and says nothing.
void ExportDrawing(JobRunner& jobs, UserInterface& ui, const DrawingExport& what,
                   ExportFormat format);

// The paper around the drawing, in millimetres on each side.
inline constexpr double ExportMarginMm = 5;
// The largest page a PDF reader is sure to open (200 inches); a larger drawing is scaled down.
inline constexpr double LargestPdfPageMm = 5080;

} // namespace vexo::gui
