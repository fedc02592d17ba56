// Errors of the TrueType conversion as values: a number and a description, shown to the user as
// number + " - " + description. The numbers follow the conventional runtime error numbers so that
// messages read the same as the program's other error messages.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace vexo {

struct TrueTypeError {
    std::int32_t Number = 0;
    std::string Description;
    friend bool operator==(const TrueTypeError&, const TrueTypeError&) = default;
};

inline constexpr std::int32_t ErrorOverflow = 6;
inline constexpr std::int32_t ErrorFileNotFound = 53;
inline constexpr std::int32_t ErrorFileAccess = 75;
inline constexpr std::int32_t ErrorInvalidFileFormat = 321;
// Raised for outlines made of cubic curves (PostScript-flavoured fonts).
inline constexpr std::int32_t ErrorUnsupportedFontStyle = -2147220503;

TrueTypeError UnsupportedFontStyleError();

// number + " - " + description.
std::string TrueTypeErrorMessage(const TrueTypeError& error);

// A value or the error that prevented it.
template <class T> class [[nodiscard]] TrueTypeResult {
public:
    TrueTypeResult(T value) : data_(std::move(value)) {}
    TrueTypeResult(TrueTypeError error) : data_(std::move(error)) {}

    bool Ok() const { return data_.index() == 0; }
    explicit operator bool() const { return Ok(); }
    T& Value() { return std::get<0>(data_); }
    const T& Value() const { return std::get<0>(data_); }
    const TrueTypeError& Error() const { return std::get<1>(data_); }

private:
    std::variant<T, TrueTypeError> data_;
};

} // namespace vexo
