// --batch through the real executable: every program equals the -QUIETCONVERT of the project with
// its fields filled in by hand, and any fault writes nothing at all.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "core/common/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::ReadBytes;
using test::TempDir;

// A project file with one text object per (text, x, y); texts in file form ("^M" for CR LF).
std::string ProjectFile(const std::vector<std::vector<std::string>>& objects) {
    // The header is followed by one "[Text Object]" section per entry, each closed by a blank
    // line, with CR LF line ends throughout.
    std::string file = "[Vexograph Project File]\r\n\r\n";
    for (const auto& o : objects) {
        // Only the text (o[0]), X (o[1]) and Y (o[2]) vary. Height 2.5, alignment 7 and
        // default.chr are fixed, so two projects built here differ only where a test makes them
        // differ.
        file += "[Text Object]\r\nFont = default.chr\r\nText = \"" + o[0] +
                "\"\r\nHeight = 2.5\r\nX Location = " + o[1] + "\r\nY Location = " + o[2] +
                "\r\nText Alignment = 7\r\n\r\n";
    }
    return file;
}

// The template: a serial number over a two-line text from the data, and a plain object whose
// braces are escaped.
const std::string Template = ProjectFile({{"Plate {serial:04}", "0", "0"},
                                          {"{col:Name}^M{col:Address}", "0", "-5"},
                                          {"{{fixed}}", "30", "0"}});

// Work holds the inputs and receives every output. Config is passed to each run as its
// configuration folder, apart from the work folder.
struct Workspace {
    TempDir Work;
    TempDir Config;

    Workspace() {
        Work.Write("a.vxp", Template);
        // The fixture's bytes are copied unchanged, so its Windows-1252 text reaches the program
        // as it is stored.
        Work.Write("plates.csv", ReadBytes(test::DataFile("batch/plates.csv")));
        // Its Z Retract of 1.5 makes "G00Z1.5" the first line of any program converted with b.stg,
        // which is how the tests tell that b.stg was used.
        Work.Write("b.stg", "[VEXOGRAPH G-CODE EXPORT SETTINGS]\r\nZ Retract = 1.5\r\n"
                            "Feedrate = 30\r\n");
    }
    test::ProgramRun Run(const std::vector<std::string>& args) const {
        return test::RunVexograph(args, Config.Path(), Work.Path());
    }
    // The -QUIETCONVERT output of a project file holding text.
    std::string Converted(const std::string& project) const {
        Work.Write("expanded.vxp", project);
        const test::ProgramRun run = Run({"-QUIETCONVERT", "expanded.vxp", "expected.nc", "b.stg"});
        // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that returns
        // a value. On failure the empty or stale file is still returned, and the comparison that
        // follows also fails.
        EXPECT_EQ(run.Status, 0) << run.Err;
        return ReadBytes(Work.File("expected.nc"));
    }
    std::vector<std::string> Files(const std::string& folder) const {
        std::vector<std::string> names;
        // A folder that was never created yields an empty list. The fault tests can then check
        // "nothing written" whether or not the program made the folder.
        if (!PathExists(Work.File(folder))) {
            return names;
        }
        for (const auto& entry : std::filesystem::directory_iterator(Work.File(folder))) {
            names.push_back(entry.path().filename().string());
        }
        // Sorted because directory_iterator yields entries in no set order.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// "--serial 98 3" gives the serials 98, 99 and 100. With "{serial:04}" these print as 0098, 0099
// and 0100, one per row of plates.csv, written as 1.nc to 3.nc.
TEST(Batch, WritesOneProgramPerRecordAsItsExpandedProjectConverts) {
    Workspace w;
    const test::ProgramRun run =
        w.Run({"--batch", "a.vxp", "out", "--data", "plates.csv", "--serial", "98", "3", "b.stg"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "vexograph: wrote 3 G-code programs in out\n");
    EXPECT_EQ(w.Files("out"), (std::vector<std::string>{"1.nc", "2.nc", "3.nc"}));

    // The fixture's rows in Windows-1252, line breaks in "^M" form.
    const std::vector<std::vector<std::string>> rows = {
        {"0098", "Smith, Jane", "12 High St^MFlat 3"},
        {"0099", "  Bob ", "Z\xFCrich"},
        {"0100", "Plain", ""}};
    // Each record's expected output is the plain conversion of a project with its fields filled in
    // by hand. The escaped "{{fixed}}" becomes the literal "{fixed}".
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string expected =
            w.Converted(ProjectFile({{"Plate " + rows[r][0], "0", "0"},
                                     {rows[r][1] + "^M" + rows[r][2], "0", "-5"},
                                     {"{fixed}", "30", "0"}}));
        const std::string name = std::to_string(r + 1) + ".nc";
        EXPECT_EQ(ReadBytes(w.Work.File("out/" + name)), expected) << name;
    }
    // The texts were cut, and the settings file was used.
    EXPECT_EQ(ReadBytes(w.Work.File("out/1.nc")).substr(0, 9), "G00Z1.5\r\n");
}

// "--serial 10 2 -5" starts at 10 and steps by -5 for two records, giving 10 and 5. "{serial:03}"
// names their files p010.tap and p005.tap.
TEST(Batch, NamesFilesByThePatternAndCountsSerialsWithoutData) {
    Workspace w;
    w.Work.Write("s.vxp", ProjectFile({{"No. {serial}", "0", "0"}}));
    const test::ProgramRun run = w.Run({"--batch", "s.vxp", "plates", "--serial", "10", "2", "-5",
                                        "--name", "p{serial:03}.tap", "--progress"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "vexograph: wrote 2 G-code programs in plates\n");
    EXPECT_EQ(run.Err, ""); // --progress shows nothing for a run of less than a second
    EXPECT_EQ(w.Files("plates"), (std::vector<std::string>{"p005.tap", "p010.tap"}));
    // p005.tap is the second record. Neither this batch nor the -QUIETCONVERT run below is given a
    // settings file, so both use the stored settings and their bytes can be compared.
    const std::string second = ReadBytes(w.Work.File("plates/p005.tap"));
    w.Work.Write("five.vxp", ProjectFile({{"No. 5", "0", "0"}}));
    const test::ProgramRun five = w.Run({"-QUIETCONVERT", "five.vxp", "five.nc"});
    ASSERT_EQ(five.Status, 0) << five.Err;
    EXPECT_EQ(second, ReadBytes(w.Work.File("five.nc")));
}

// "--sheet 2 2 60 -20.5" lays out 2 columns and 2 rows, 60 apart in X and -20.5 apart in Y. For
// example, record 2 (zero-based) lands at column 0, row 1, so its second object's Y of -5 becomes
// -25.5.
TEST(Batch, SheetPlacesTheRecordsInAGridInOneProgram) {
    Workspace w;
    const test::ProgramRun run = w.Run({"--batch", "a.vxp", "out", "--data", "plates.csv",
                                        "--sheet", "2", "2", "60", "-20.5", "b.stg"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "vexograph: wrote 1 G-code program with 3 records: out/sheet.nc\n");
    EXPECT_EQ(w.Files("out"), (std::vector<std::string>{"sheet.nc"}));
    // Record n at column n mod 2, row n div 2.
    const std::string expected = w.Converted(ProjectFile({
        {"Plate 0001", "0", "0"},
        {"Smith, Jane^M12 High St^MFlat 3", "0", "-5"},
        {"{fixed}", "30", "0"},
        {"Plate 0002", "60", "0"},
        {"  Bob ^MZ\xFCrich", "60", "-5"},
        {"{fixed}", "90", "0"},
        {"Plate 0003", "0", "-20.5"},
        {"Plain^M", "0", "-25.5"},
        {"{fixed}", "30", "-20.5"},
    }));
    EXPECT_EQ(ReadBytes(w.Work.File("out/sheet.nc")), expected);
}

// typed.nc is converted from the template directly, while asTyped comes through Converted. Both
// use b.stg, so their bytes must match.
TEST(Batch, WithoutBatchTheFieldsStayAsTyped) {
    Workspace w;
    ASSERT_EQ(w.Run({"-QUIETCONVERT", "a.vxp", "typed.nc", "b.stg"}).Status, 0);
    const std::string asTyped = w.Converted(Template);
    EXPECT_EQ(ReadBytes(w.Work.File("typed.nc")), asTyped);
    // Braces are letters of the font: the text as typed is not the text of a record.
    EXPECT_NE(asTyped, w.Converted(ProjectFile({{"Plate 0001", "0", "0"},
                                                {"Smith, Jane^M12 High St^MFlat 3", "0", "-5"},
                                                {"{fixed}", "30", "0"}})));
}

// When a file cannot be written after others were, the files this run made are removed again.
TEST(Batch, AFailedWriteRemovesTheProgramsWrittenBeforeIt) {
    // Rows A, B and C are to be written as A.nc, B.nc and C.nc.
    Workspace w;
    w.Work.Write("d.csv", "Name,Address\nA,x\nB,y\nC,z\n");
    // A folder named B.nc blocks the second file. Only that folder must remain, showing that A.nc,
    // written first, was removed again.
    w.Work.Write("out/B.nc/keep", "a folder where the second program would go");
    const test::ProgramRun run =
        w.Run({"--batch", "a.vxp", "out", "--data", "d.csv", "--name", "{col:Name}.nc"});
    // Status 3 marks a failure to write output, as opposed to the status 2 that the input faults
    // below give.
    EXPECT_EQ(run.Status, 3);
    EXPECT_EQ(run.Err.rfind("vexograph: out/B.nc: ", 0), 0U) << run.Err;
    EXPECT_EQ(w.Files("out"), std::vector<std::string>{"B.nc"});
}

// One refused batch run: its arguments, an optional input file, the expected exit status and the
// exact message.
struct FaultCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* FileName; // written into the work folder first, unless null
    std::string FileText;
    int Status;
    std::string Message; // the whole line on standard error
};

// Gives googletest the case's name to print, so failures are labelled by name.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.Name;
}

class BatchFault : public testing::TestWithParam<FaultCase> {};

// Each fault must exit with its status, print exactly its message as a single line, write nothing
// to standard output, and leave the out folder empty or absent.
TEST_P(BatchFault, WritesNothingAndSaysWhy) {
    Workspace w;
    if (GetParam().FileName != nullptr) {
        w.Work.Write(GetParam().FileName, GetParam().FileText);
    }
    const test::ProgramRun run = w.Run(GetParam().Args);
    EXPECT_EQ(run.Status, GetParam().Status);
    EXPECT_EQ(run.Err, GetParam().Message + "\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(w.Files("out"), std::vector<std::string>{});
}

// Status 1 is given to faults in the arguments themselves, such as an unknown option or a bad
// --serial. Status 2 is given to faults found in the project, the data or the names it produces.
// The last argument turns each Name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BatchFault,
    testing::Values(
        FaultCase{"UnknownColumn",
                  {"--batch", "c.vxp", "out", "--data", "plates.csv"},
                  "c.vxp",
                  ProjectFile({{"ok", "0", "0"}, {"{col:Nmae}", "0", "0"}}),
                  2,
                  "vexograph: c.vxp: row 1, text object 2: field \"{col:Nmae}\": the data file "
                  "has no column \"Nmae\" (its columns: Name, Address, Note)"},
        FaultCase{"UnterminatedBrace",
                  {"--batch", "c.vxp", "out"},
                  "c.vxp",
                  ProjectFile({{"No. {serial", "0", "0"}}),
                  2,
                  "vexograph: c.vxp: row 1, text object 1: field \"{serial\": the closing brace "
                  "is missing"},
        // The last row's name leaves the folder: the rows before it are not written either.
        FaultCase{"NameLeavesTheFolder",
                  {"--batch", "a.vxp", "out", "--data", "d.csv", "--name", "{col:Name}.nc"},
                  "d.csv",
                  "Name,Address\nA,x\nB,y\n../C,z\n",
                  2,
                  "vexograph: out: row 3, file name \"../C.nc\" holds a path separator: it must "
                  "name a file in the output folder"},
        FaultCase{"SameNameTwice",
                  {"--batch", "a.vxp", "out", "--data", "d.csv", "--name", "{col:Name}.nc"},
                  "d.csv",
                  "Name,Address\nA,x\nA,y\n",
                  2,
                  "vexograph: out: row 2: the file name out/A.nc is already used by an earlier "
                  "row"},
        FaultCase{"CharacterOutsideTheCodePage",
                  {"--batch", "a.vxp", "out", "--data", "d.csv"},
                  "d.csv",
                  "Name,Address\nA,\xE2\x84\x96 5\n",
                  2,
                  "vexograph: d.csv: row 1, column \"Address\": the character \xE2\x84\x96 "
                  "(U+2116) cannot be written in Windows-1252, the code page of projects"},
        FaultCase{"TooManyRows",
                  {"--batch", "a.vxp", "out", "--data", "d.csv"},
                  "d.csv",
                  [] {
                      // The header is followed by 100001 rows, since i runs from 0 to 100000
                      // inclusive: one more than the limit in the expected message.
                      std::string rows = "Name\n";
                      for (int i = 0; i <= 100'000; ++i) {
                          rows += "x\n";
                      }
                      return rows;
                  }(),
                  2,
                  "vexograph: d.csv: more than 100000 rows; split the data file"},
        FaultCase{"MissingDataFile",
                  {"--batch", "a.vxp", "out", "--data", "none.csv"},
                  nullptr,
                  "",
                  2,
                  "vexograph: none.csv: no such file"},
        FaultCase{
            "SheetTooSmall",
            {"--batch", "a.vxp", "out", "--data", "plates.csv", "--sheet", "1", "2", "5", "5"},
            nullptr,
            "",
            2,
            "vexograph: plates.csv: 3 records do not fit a sheet of 1 columns and 2 rows"},
        FaultCase{"SerialWithoutCount",
                  {"--batch", "a.vxp", "out", "--serial", "5"},
                  nullptr,
                  "",
                  1,
                  "vexograph: --serial needs a whole START and a COUNT from 1 to 100000 (see "
                  "vexograph --help)"},
        FaultCase{"NameOutsideTheCodePage",
                  {"--batch", "a.vxp", "out", "--name", "\xE2\x84\x96{row}.nc"},
                  nullptr,
                  "",
                  1,
                  "vexograph: the --name pattern holds a character that Windows-1252 cannot "
                  "hold (see vexograph --help)"},
        FaultCase{"UnknownOption",
                  {"--batch", "a.vxp", "out", "--rows", "5"},
                  nullptr,
                  "",
                  1,
                  "vexograph: unknown option for --batch: --rows (see vexograph --help)"}),
    [](const auto& param) { return std::string(param.param.Name); });

} // namespace
} // namespace vexo
