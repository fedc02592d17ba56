// G-code programs: the body generated from the text objects' geometry, and the program file with
// the header and footer around it.
#pragma once

#include <string>
#include <vector>

#include "core/common/messages.h"
#include "core/common/write_result.h"
#include "core/geometry/text_object.h"
#include "core/output/gcode_settings.h"
#include "core/output/gcode_writer.h"

namespace vexo {

// Streams the body for the objects' geometry with the options of settings to sink; its
// coordinates use NumberPatternFor(settings.DecimalPlaces), which the editor then makes the
// program-wide pattern. On failure it shows "Error in
// GeometryToGCode!" with the reason and returns the reason; whatever the sink received must then
// be discarded. An empty result means success. A source that reads back what the sink received
// lets the later passes of a multi-pass program be copied rather than generated again.
[[nodiscard]] std::string GeometryToGCode(const std::vector<TextObject>& objects,
                                          const GCodeSettings& settings, MessageSink& messages,
                                          const ByteSink& sink, const ByteSource& readBack = {});

// The coordinate pattern of the program's numbers; the editor makes it the program-wide pattern
// after an export.
std::string GCodeNumberPattern(const GCodeSettings& settings);

// The same body as one text; empty after a failure.
std::string GeometryToGCodeText(const std::vector<TextObject>& objects,
                                const GCodeSettings& settings, MessageSink& messages);

// Writes GHeader (with a final CR LF), the body and GFooter (likewise) to path. The file is
// replaced only when everything was written: on any failure a previous file stays as it was.
WriteResult WriteGCodeProgram(const std::string& path, const std::vector<TextObject>& objects,
                              const GCodeSettings& settings, MessageSink& messages);

} // namespace vexo
