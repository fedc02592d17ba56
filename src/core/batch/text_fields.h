// Variable text: fields in braces that the batch conversion replaces for each record before the
// layout, e.g. "Plate {serial:05}" or "{col:Name}". Everything else shows a text as typed, so
// these routines are used by the batch conversion only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace vexo {

// A local date and time, read once per batch so that every record shows the same date.
struct CivilTime {
    int Year = 1970;
    int Month = 1; // 1-12
    int Day = 1;   // 1-31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// The local date and time now.
CivilTime LocalCivilTime();

// What the fields of one record stand for.
struct FieldValues {
    std::int64_t Row = 1;         // {row}: the record's number, from 1
    std::int64_t SerialStart = 1; // {serial} of row 1; a field may give its own start
    std::int64_t SerialStep = 1;  // added for each following row
    CivilTime Now;                // {date}
    // {col:NAME}: the data file's column names and this record's values, in the same order;
    // both empty without a data file.
    std::span<const std::string> ColumnNames;
    std::span<const std::string> Columns;
};

// Replaces the fields of text (Windows-1252 bytes):
//   {row}, {row:W}                 the record number
//   {serial}, {serial:W}, {serial:W:START}  SerialStart (or START) + (Row - 1) * SerialStep
//   {date}, {date:FORMAT}          FORMAT of %Y %y %m %d %H %M %S %%, default "%Y-%m-%d"
//   {col:NAME}                     the record's value in the column NAME (exact name)
//   {{ and }}                      one brace
// W is a width: the number is padded on the left to W characters, with zeros when W begins
// with 0 ("05" gives 00042), else with blanks. Field words are matched in any letter case.
// A failure (Input) describes the field as typed: an unknown field or column, a brace without
// its partner, a bad width, start or date code.
Result<std::string> ExpandFields(std::string_view text, const FieldValues& values);

} // namespace vexo
