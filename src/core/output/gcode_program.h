// G-code programs: the body generated from the text objects' geometry, and the program file with
// the header and footer around it.
#pragma once

#include <string>
#include <vector>

#include "core/common/progress.h"
#include "core/common/result.h"
#include "core/geometry/text_object.h"
#include "core/output/gcode_settings.h"
#include "core/output/gcode_writer.h"

namespace vexo {

// Streams the body for the objects' geometry with the options of settings to sink; its
// coordinates use GCodeNumberPattern(settings). A failure (invalid options, a non-finite number)
// is a Generator status whose description is the user's message, "Error in GeometryToGCode!"
// CR LF reason; whatever the sink received must then be discarded. A source that reads back
// what the sink received lets the later passes of a multi-pass program be copied rather than
// generated again. A progress that answers stop ends it with a Cancelled status.
Status GeometryToGCode(const std::vector<TextObject>& objects, const GCodeSettings& settings,
                       const ByteSink& sink, const ByteSource& readBack = {},
                       Progress* progress = nullptr);

// The coordinate pattern of the program's numbers; the editor makes it the program-wide pattern
// after an export.
std::string GCodeNumberPattern(const GCodeSettings& settings);

// The same body as one text.
Result<std::string> GeometryToGCodeText(const std::vector<TextObject>& objects,
                                        const GCodeSettings& settings);

// Writes GHeader (with a final CR LF), the body and GFooter (likewise) to path. The file is
// replaced only when everything was written: on any failure a previous file stays as it was.
// Fails with Input when the machine profile's controller would refuse a line of the header, the
// footer or the cutting codes (CheckProfileCodes), with GeometryToGCode's status or, when the file
// cannot be written, Output; the status names path. A progress that answers stop, at any time
// before the file is replaced, ends it with a Cancelled status and the previous file as it was.
Status WriteGCodeProgram(const std::string& path, const std::vector<TextObject>& objects,
                         const GCodeSettings& settings, Progress* progress = nullptr);

// The whole program that WriteGCodeProgram writes, as one text (its failures but the file's).
Result<std::string> GCodeProgramText(const std::vector<TextObject>& objects,
                                     const GCodeSettings& settings);

// The frame program of the objects (GCodeWriter::WriteFrame around their bounding rectangle)
// between GHeader and GFooter. Fails with Input when the objects have no geometry or the
// profile's controller would refuse a code, and with Generator on a number that cannot be written.
Result<std::string> FrameProgramText(const std::vector<TextObject>& objects,
                                     const GCodeSettings& settings);

// Writes FrameProgramText to path, replacing a file there only when all was written.
Status WriteFrameProgram(const std::string& path, const std::vector<TextObject>& objects,
                         const GCodeSettings& settings);

} // namespace vexo
