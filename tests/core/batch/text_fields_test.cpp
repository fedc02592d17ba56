#include "core/batch/text_fields.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace vexo {
namespace {

const std::vector<std::string> Names = {"Name", "City", "Empty"};
const std::vector<std::string> Row = {"Ada", "Z\xFCrich", ""};

// Row 3 of a batch numbered from 1000 in steps of 5, on 2026-03-07 at 09:05:02.
FieldValues Record() {
    FieldValues values;
    values.Row = 3;
    values.SerialStart = 1000;
    values.SerialStep = 5;
    values.Now = CivilTime{2026, 3, 7, 9, 5, 2};
    values.ColumnNames = Names;
    values.Columns = Row;
    return values;
}

struct ExpandCase {
    const char* Text;
    const char* Expected;
};

void PrintTo(const ExpandCase& c, std::ostream* os) {
    *os << c.Text;
}

class Expansion : public testing::TestWithParam<ExpandCase> {};

TEST_P(Expansion, GivesTheRecordsText) {
    const Result<std::string> expanded = ExpandFields(GetParam().Text, Record());
    ASSERT_TRUE(expanded) << expanded.Error().Description();
    EXPECT_EQ(expanded.Value(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, Expansion,
    testing::Values(
        // Text without fields is unchanged, line breaks included.
        ExpandCase{"Plate\r\nNo. 7", "Plate\r\nNo. 7"}, ExpandCase{"", ""},
        // Serial numbers: start + (row - 1) * step, widths with zeros or blanks, own start.
        ExpandCase{"#{serial}", "#1010"}, ExpandCase{"{serial:06}", "001010"},
        ExpandCase{"{serial:6}", "  1010"}, ExpandCase{"{serial:2}", "1010"},
        ExpandCase{"{serial:03:7}", "017"}, ExpandCase{"{serial::-20}", "-10"},
        ExpandCase{"{serial:05:-20}", "-0010"}, ExpandCase{"{SERIAL}", "1010"},
        // The start takes the command line's form of a whole number, leading zeros and all.
        ExpandCase{"{serial::+0000000000000000007}", "17"},
        // Row numbers count records from 1.
        ExpandCase{"{row}/{row:03}", "3/003"},
        // Dates from the injected clock; the default is ISO.
        ExpandCase{"{date}", "2026-03-07"}, ExpandCase{"{date:%d.%m.%y}", "07.03.26"},
        ExpandCase{"{date:%H:%M:%S %%}", "09:05:02 %"}, ExpandCase{"{date:}", ""},
        // Columns by exact name; Windows-1252 bytes pass through; an empty value is empty.
        ExpandCase{"{col:Name} from {col:City}", "Ada from Z\xFCrich"},
        ExpandCase{"[{col:Empty}]", "[]"},
        // Doubled braces write one brace, also around a field.
        ExpandCase{"{{row}}", "{row}"}, ExpandCase{"{{{row}}}", "{3}"},
        ExpandCase{"a }} b {{", "a } b {"}));

struct ErrorCase {
    const char* Text;
    const char* Description;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.Text;
}

class ExpansionError : public testing::TestWithParam<ErrorCase> {};

TEST_P(ExpansionError, NamesTheField) {
    const Result<std::string> expanded = ExpandFields(GetParam().Text, Record());
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.Error().Kind(), StatusKind::Input);
    EXPECT_EQ(expanded.Error().Description(), GetParam().Description);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ExpansionError,
    testing::Values(
        ErrorCase{"A {nme} B", "field \"{nme}\": unknown field (known: {row} {serial} {date} "
                               "{col:NAME}; write {{ for a brace)"},
        ErrorCase{"{col:name}", "field \"{col:name}\": the data file has no column \"name\" "
                                "(its columns: Name, City, Empty)"},
        ErrorCase{"No. {serial", "field \"{serial\": the closing brace is missing"},
        // A line break or another opening brace ends the search for the closing one.
        ErrorCase{"{row\r\n}", "field \"{row\": the closing brace is missing"},
        ErrorCase{"{a{row}}", "field \"{a\": the closing brace is missing"},
        ErrorCase{"50} mm", "field \"}\": a closing brace without an opening one (write }} "
                            "for one)"},
        ErrorCase{"{serial:x}", "field \"{serial:x}\": the width must be a number up to 32"},
        ErrorCase{"{row:99}", "field \"{row:99}\": the width must be a number up to 32"},
        ErrorCase{"{serial:3:1.5}", "field \"{serial:3:1.5}\": the start must be a whole number"},
        ErrorCase{"{serial::99999999999999999}",
                  "field \"{serial::99999999999999999}\": the start must be a whole number"},
        ErrorCase{"{date:%A}", "field \"{date:%A}\": unknown date code %A (known: %Y %y %m %d "
                               "%H %M %S %%)"},
        ErrorCase{"{date:%}", "field \"{date:%}\": a date format may not end with %"}));

TEST(ExpansionWithoutData, ColumnsNeedADataFile) {
    FieldValues values = Record();
    values.ColumnNames = {};
    values.Columns = {};
    const Result<std::string> expanded = ExpandFields("{col:Name}", values);
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.Error().Description(),
              "field \"{col:Name}\": there is no data file (--data) to take a column from");
}

TEST(ExpansionRange, RefusesSerialNumbersBeyondFifteenDigits) {
    FieldValues values = Record();
    values.SerialStart = 999'999'999'999'989;
    values.SerialStep = 10;
    values.Row = 2;
    EXPECT_EQ(ExpandFields("{serial}", values).Value(), "999999999999999");
    values.Row = 3;
    const Result<std::string> beyond = ExpandFields("{serial}", values);
    ASSERT_FALSE(beyond);
    EXPECT_EQ(beyond.Error().Description(),
              "field \"{serial}\": the serial number is out of range");
}

} // namespace
} // namespace vexo
