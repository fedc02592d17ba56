// Writes the project file: the header line, sixteen lines per text object and the background
// drawing, every line ended by CR LF.
#include <exception>
#include <string_view>

#include "core/common/atomic_file_writer.h"
#include "core/common/number_format.h"
#include "core/common/text.h"
#include "core/document/project_file.h"

namespace vexo {

namespace {

// Drawing coordinates: one to five decimals, and zero written "0.0" like every other value.
std::string DrawingNumber(double value) {
    std::string text = FormatNumber(value, "#####0.0####");
    return text == "0" ? "0.0" : text;
}

void WriteTextObject(AtomicFileWriter& file, const TextObject& o, const std::string& pattern) {
    std::string text = "[Text Object]\r\n";
    auto line = [&text](std::string_view key, std::string_view value) {
        text += key;
        text += value;
        text += CRLF;
    };
    line("Font = ", o.MissingFont.empty() ? o.Font : o.MissingFont);
    line("Text = ", "\"" + EncodeCaretM(o.Text) + "\"");
    line("Height = ", FormatNumber(o.Height, pattern));
    line("X Location = ", FormatNumber(o.XLocation, pattern));
    line("Y Location = ", FormatNumber(o.YLocation, pattern));
    line("Angle = ", FormatNumber(o.Angle, "##0.000"));
    line("On Arc = ", FormatPrintForm(o.OnArc));
    line("Arc CCW = ", FormatPrintForm(o.ArcCCW));
    line("Arc Radius = ", FormatNumber(o.Radius, pattern));
    line("Text Alignment = ", FormatInteger(o.Align));
    line("Spacing = ", FormatInteger(o.Spacing));
    line("Scaling = ", FormatInteger(o.Scaling));
    line("Line Spacing = ", FormatInteger(o.vSpacing));
    line("Mirror = ", FormatInteger(static_cast<std::int32_t>(o.Mirror)));
    text += CRLF;
    file.Write(text);
}

void WriteDrawingElement(AtomicFileWriter& file, const GeoElement& e) {
    std::string text;
    switch (e.Kind) {
    case ElementKind::Line:
        text = "LINE    = ";
        break;
    case ElementKind::ArcCW:
        text = "ARC_CW  = ";
        break;
    case ElementKind::ArcCCW:
        text = "ARC_CCW = ";
        break;
    }
    text += DrawingNumber(e.StartPt.X) + ", " + DrawingNumber(e.StartPt.Y) + ", " +
            DrawingNumber(e.EndPt.X) + ", " + DrawingNumber(e.EndPt.Y);
    if (IsArc(e)) {
        text += ", " + DrawingNumber(e.CenterPt.X) + ", " + DrawingNumber(e.CenterPt.Y);
    }
    file.WriteLine(text);
}

} // namespace

Status WriteProjectFile(const std::string& path, const Project& project,
                        const std::string& numberPattern) {
    AtomicFileWriter file;
    if (!file.Open(path)) {
        return Status::Fail(StatusKind::Output, file.Error(), path);
    }
    file.WriteLine("[Vexograph Project File]");
    file.WriteLine("");
    try {
        for (const TextObject& object : project.TextObjects) {
            WriteTextObject(file, object, numberPattern);
        }
        if (!project.BackgroundDrawing.empty()) {
            file.WriteLine("");
            file.WriteLine("[Drawing]");
            for (const GeoElement& e : project.BackgroundDrawing) {
                WriteDrawingElement(file, e);
            }
        }
    } catch (const std::exception& error) {
        // A failed write comes first: it is why the file is missing.
        const Status failure = file.WriteFailed()
                                   ? Status::Fail(StatusKind::Output, file.Error(), path)
                                   : Status::Fail(StatusKind::Generator, error.what(), path);
        file.Abort();
        return failure;
    }
    if (!file.Commit()) {
        return Status::Fail(StatusKind::Output, file.Error(), path);
    }
    return Status::Success();
}

} // namespace vexo
