#include "core/output/gcode_program.h"

#include <exception>

#include "core/geometry/geometry_ops.h"

#include "core/common/atomic_file_writer.h"
#include "core/common/messages.h"
#include "core/common/number_pattern.h"
#include "core/common/text.h"
#include "core/output/machine_profile.h"
#include "core/output/travel_order.h"

namespace vexo {

Status GeometryToGCode(const std::vector<TextObject>& objects, const GCodeSettings& settings,
                       const ByteSink& sink, const ByteSource& readBack, Progress* progress) {
    try {
        GCodeWriter writer(settings, sink, readBack, progress);
        writer.WriteBody(objects, WrittenPlan(objects, settings));
        return Status::Success();
    } catch (const GCodeWriteCancelled& stopped) {
        return Status::Fail(StatusKind::Cancelled, stopped.what());
    } catch (const std::exception& error) {
        std::string reason = error.what();
        if (reason.empty()) {
            reason = "Unknown failure";
        }
        return Status::Fail(StatusKind::Generator,
                            ErrorMessageText("GeometryToGCode", "!", reason));
    }
}

std::string GCodeNumberPattern(const GCodeSettings& settings) {
    return NumberPatternFor(settings.DecimalPlaces);
}

Result<std::string> GeometryToGCodeText(const std::vector<TextObject>& objects,
                                        const GCodeSettings& settings) {
    std::string body;
    const Status generated =
        GeometryToGCode(objects, settings, AppendingTo(body), ReadingBackFrom(body));
    if (!generated) {
        return generated;
    }
    return body;
}

namespace {

bool JobCuts(const std::vector<TextObject>& objects) {
    for (const TextObject& object : objects) {
        if (!object.Elements.empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

Status WriteGCodeProgram(const std::string& path, const std::vector<TextObject>& objects,
                         const GCodeSettings& settings, Progress* progress) {
    // Codes the controller would refuse are refused before anything is written.
    if (const Status codes = CheckProfileCodes(settings, JobCuts(objects)); !codes) {
        return codes.WithFile(path);
    }
    AtomicFileWriter file;
    if (!file.Open(path)) {
        return Status::Fail(StatusKind::Output, file.Error(), path);
    }
    const std::string header = EnsureTrailingCRLF(settings.GHeader);
    file.Write(header);
    const Status generated = GeometryToGCode(
        objects, settings, [&file](std::string_view bytes) { file.Write(bytes); },
        [&file, &header](std::uint64_t offset, char* data, std::size_t size) {
            return file.ReadBack(header.size() + offset, data, size);
        },
        progress);
    if (!generated) {
        // The pass copy reads back what was written, so a failed write makes it fail too: the
        // write is the cause to report.
        const Status failure = file.WriteFailed()
                                   ? Status::Fail(StatusKind::Output, file.Error(), path)
                                   : generated.WithFile(path);
        file.Abort();
        return failure;
    }
    file.Write(EnsureTrailingCRLF(settings.GFooter));
    // The last moment a Cancel can keep the previous file.
    if (progress != nullptr && !progress->Report(1, 1)) {
        file.Abort();
        return Status::Fail(StatusKind::Cancelled, GCodeWriteCancelled().what(), path);
    }
    if (!file.Commit()) {
        return Status::Fail(StatusKind::Output, file.Error(), path);
    }
    return Status::Success();
}

Result<std::string> GCodeProgramText(const std::vector<TextObject>& objects,
                                     const GCodeSettings& settings) {
    if (const Status codes = CheckProfileCodes(settings, JobCuts(objects)); !codes) {
        return codes;
    }
    const Result<std::string> body = GeometryToGCodeText(objects, settings);
    if (!body) {
        return body;
    }
    return EnsureTrailingCRLF(settings.GHeader) + body.Value() +
           EnsureTrailingCRLF(settings.GFooter);
}

Result<std::string> FrameProgramText(const std::vector<TextObject>& objects,
                                     const GCodeSettings& settings) {
    if (const Status codes = CheckProfileCodes(settings, true); !codes) {
        return codes;
    }
    bool any = false;
    Point3 low;
    Point3 high;
    for (const TextObject& object : objects) {
        for (const GeoElement& e : object.Elements) {
            if (!any) {
                low = high = ExtentsSeed(e);
                any = true;
            }
            IncludeElement(e, low, high);
        }
    }
    if (!any) {
        return Status::Fail(StatusKind::Input, "There is nothing to frame: the project has no "
                                               "geometry");
    }
    std::string body;
    try {
        GCodeWriter writer(settings, AppendingTo(body));
        writer.WriteFrame(low, high);
    } catch (const std::exception& error) {
        return Status::Fail(StatusKind::Generator,
                            ErrorMessageText("GeometryToGCode", "!", error.what()));
    }
    return EnsureTrailingCRLF(settings.GHeader) + body + EnsureTrailingCRLF(settings.GFooter);
}

Status WriteFrameProgram(const std::string& path, const std::vector<TextObject>& objects,
                         const GCodeSettings& settings) {
    const Result<std::string> program = FrameProgramText(objects, settings);
    if (!program) {
        return program.Error().WithFile(path);
    }
    std::string error;
    if (!WriteFileAtomically(path, program.Value(), &error)) {
        return Status::Fail(StatusKind::Output, error, path);
    }
    return Status::Success();
}

} // namespace vexo
