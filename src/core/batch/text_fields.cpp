#include "core/batch/text_fields.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ctime>
#include <optional>

#include "core/batch/batch_numbers.h"
#include "core/common/number_format.h"
#include "core/common/text.h"

namespace vexo {

namespace {

constexpr int LargestWidth = 32;

Status FieldError(std::string_view field, std::string_view reason) {
    return Status::Fail(StatusKind::Input,
                        "field \"" + std::string(field) + "\": " + std::string(reason));
}

// A width as typed: "" (none), "5" (blanks) or "05" (zeros).
struct Width {
    int Characters = 0;
    char Fill = ' ';
};

std::optional<Width> ReadWidth(std::string_view text) {
    Width width;
    if (text.empty()) {
        return width;
    }
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        text.size() > 3) {
        return std::nullopt;
    }
    width.Fill = text.front() == '0' ? '0' : ' ';
    std::from_chars(text.data(), text.data() + text.size(), width.Characters);
    if (width.Characters > LargestWidth) {
        return std::nullopt;
    }
    return width;
}

std::string Padded(std::int64_t value, const Width& width) {
    std::string digits = FormatInteger(value);
    if (static_cast<int>(digits.size()) >= width.Characters) {
        return digits;
    }
    const std::size_t missing = static_cast<std::size_t>(width.Characters) - digits.size();
    if (width.Fill == '0') {
        // Zeros go between the sign and the digits: -0042.
        const std::size_t signLength = value < 0 ? 1 : 0;
        return digits.insert(signLength, missing, '0');
    }
    return std::string(missing, ' ') + digits;
}

void AppendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// A date by a small set of codes; the C library's strftime would follow the process locale.
Result<std::string> FormatDate(std::string_view format, const CivilTime& now,
                               std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (++i == format.size()) {
            return FieldError(field, "a date format may not end with %");
        }
        switch (format[i]) {
        case 'Y':
            out += FormatInteger(now.Year);
            break;
        case 'y':
            AppendTwoDigits(out, (now.Year % 100 + 100) % 100);
            break;
        case 'm':
            AppendTwoDigits(out, now.Month);
            break;
        case 'd':
            AppendTwoDigits(out, now.Day);
            break;
        case 'H':
            AppendTwoDigits(out, now.Hour);
            break;
        case 'M':
            AppendTwoDigits(out, now.Minute);
            break;
        case 'S':
            AppendTwoDigits(out, now.Second);
            break;
        case '%':
            out += '%';
            break;
        default:
            return FieldError(field, "unknown date code %" + std::string(1, format[i]) +
                                         " (known: %Y %y %m %d %H %M %S %%)");
        }
    }
    return out;
}

std::string ColumnList(std::span<const std::string> names) {
    std::string list;
    for (const std::string& name : names) {
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

// One field: inner is the text between the braces, field the whole field for messages.
Result<std::string> ExpandField(std::string_view inner, std::string_view field,
                                const FieldValues& values) {
    const std::size_t colon = inner.find(':');
    const std::string word = ToUpperAscii(inner.substr(0, colon));
    const std::string_view argument =
        colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
    const bool hasArgument = colon != std::string_view::npos;

    if (word == "ROW") {
        const std::optional<Width> width = ReadWidth(argument);
        if (!width) {
            return FieldError(field, "the width must be a number up to 32");
        }
        return Padded(values.Row, *width);
    }
    if (word == "SERIAL") {
        const std::size_t second = argument.find(':');
        const std::optional<Width> width = ReadWidth(argument.substr(0, second));
        if (!width) {
            return FieldError(field, "the width must be a number up to 32");
        }
        std::int64_t start = values.SerialStart;
        if (second != std::string_view::npos) {
            const std::optional<std::int64_t> own = ParseWholeNumber(
                argument.substr(second + 1), -LargestSerialNumber, LargestSerialNumber);
            if (!own) {
                return FieldError(field, "the start must be a whole number");
            }
            start = *own;
        }
        // Each term is below 10^15 and rows below 10^9, so the sum cannot overflow.
        const long double value =
            static_cast<long double>(start) +
            static_cast<long double>(values.Row - 1) * static_cast<long double>(values.SerialStep);
        if (value > static_cast<long double>(LargestSerialNumber) ||
            value < -static_cast<long double>(LargestSerialNumber)) {
            return FieldError(field, "the serial number is out of range");
        }
        return Padded(start + (values.Row - 1) * values.SerialStep, *width);
    }
    if (word == "DATE") {
        return FormatDate(hasArgument ? argument : "%Y-%m-%d", values.Now, field);
    }
    if (word == "COL") {
        if (values.ColumnNames.empty()) {
            return FieldError(field, "there is no data file (--data) to take a column from");
        }
        const auto found =
            std::find(values.ColumnNames.begin(), values.ColumnNames.end(), argument);
        if (found == values.ColumnNames.end()) {
            return FieldError(field, "the data file has no column \"" + std::string(argument) +
                                         "\" (its columns: " + ColumnList(values.ColumnNames) +
                                         ")");
        }
        const auto index = static_cast<std::size_t>(found - values.ColumnNames.begin());
        return index < values.Columns.size() ? values.Columns[index] : std::string();
    }
    return FieldError(field, "unknown field (known: {row} {serial} {date} {col:NAME}; "
                             "write {{ for a brace)");
}

} // namespace

Result<std::string> ExpandFields(std::string_view text, const FieldValues& values) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return FieldError("}", "a closing brace without an opening one (write }} for one)");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A field ends at the first closing brace; an opening brace or a line break before it
        // means the closing brace is missing.
        const std::size_t close = text.find_first_of("{}\r\n", i + 1);
        if (close == std::string_view::npos || text[close] != '}') {
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            return FieldError(text.substr(i, end - i), "the closing brace is missing");
        }
        const std::string_view field = text.substr(i, close + 1 - i);
        Result<std::string> value = ExpandField(field.substr(1, field.size() - 2), field, values);
        if (!value) {
            return value;
        }
        out += value.Value();
        i = close + 1;
    }
    return out;
}

CivilTime LocalCivilTime() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) {
        return {};
    }
    return CivilTime{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday,
                     local->tm_hour,        local->tm_min,     local->tm_sec};
}

} // namespace vexo
