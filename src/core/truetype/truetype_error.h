// Errors of the TrueType conversion: a Status whose Code() is the error number and whose
// description is what the user reads. The numbers follow the conventional runtime error numbers;
// they are for callers to tell the errors apart and never shown, since they mean nothing to a user.
#pragma once

#include <cstdint>
#include <string>

#include "core/common/result.h"

namespace vexo {

inline constexpr std::int32_t ErrorOverflow = 6;
inline constexpr std::int32_t ErrorFileNotFound = 53;
inline constexpr std::int32_t ErrorFileAccess = 75;
inline constexpr std::int32_t ErrorInvalidFileFormat = 321;
// Raised for outlines made of cubic curves (PostScript-flavoured fonts).
inline constexpr std::int32_t ErrorUnsupportedFontStyle = -2147220503;

// A conversion failure: its kind (for the callers' exit statuses), number, description and the
// file (or face name) it concerns.
Status TrueTypeFailure(StatusKind kind, std::int32_t number, std::string description,
                       std::string file = {});

Status UnsupportedFontStyleError();

// The text the user reads: the description in words, without the number.
std::string TrueTypeErrorMessage(const Status& error);

} // namespace vexo
