// The command-line form of the TrueType conversion:
//   vexograph --convert-ttf FONT OUTPUT.chr [--bold] [--italic]
// FONT is an installed face name (looked up with fontconfig) or the path of a font file.
#pragma once

#include <span>
#include <string_view>

#include "core/common/messages.h"

namespace vexo {

// Runs the command on the arguments that follow "--convert-ttf" and returns the exit status:
// 0 converted, 1 usage error, 2 font missing or unusable, 3 output not written. A failure is one
// message whose title is the file concerned and whose text is the reason.
int RunConvertTtfCommand(std::span<const std::string_view> args, MessageSink& errors);

} // namespace vexo
