// Every command-line output mode run as a real process whose file-size limit stops the write part
// way: the write failure is what is reported, with exit status 3 and the system's reason, and no
// output file is left.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/common/number_format.h"
#include "support/dxf_test_support.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

// Small enough that every output below exceeds it (they are 20 KiB and more).
constexpr std::uint64_t FileSizeLimit = 4096;

// A drawing whose project file is far larger than the limit.
std::string ManyLines() {
    Pairs pairs;
    for (int i = 0; i < 400; ++i) {
        const std::string n = FormatInteger(i);
        pairs.insert(pairs.end(), {{0, "LINE"}, {10, n}, {20, "0"}, {11, n}, {21, "10"}});
    }
    return EntitiesFile(pairs);
}

struct WriteCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* Output;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.Name;
}

class WriteFailure : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteFailure, IsReportedWithStatus3AndTheSystemsReason) {
    TempDir home;
    TempDir work;
    std::filesystem::copy_file(VEXO_EXAMPLES_DIR "/nameplate.vxp", work.File("plate.vxp"));
    work.Write("one_pass.stg", "Enable Z Step = 0\r\n");
    work.Write("lines.dxf", ManyLines());

    const ProgramRun run = RunVexograph(GetParam().Args, home.Path(), work.Path(), FileSizeLimit);
    EXPECT_EQ(run.Status, 3) << run.Err;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err; // one line
    EXPECT_NE(run.Err.find(std::string(GetParam().Output) + ": "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("File too large"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(work.File(GetParam().Output)));
    // Nor is the temporary file left beside it.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(work.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 3u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryOutput, WriteFailure,
    testing::Values(
        // The stored settings cut in three passes, the later ones copied from the first: the
        // first pass is still in the write buffer when it is read back, so that is where the
        // write fails.
        WriteCase{"GCodeThreePasses", {"-QUIETCONVERT", "plate.vxp", "plate.nc"}, "plate.nc"},
        WriteCase{
            "GCodeOnePass", {"-QUIETCONVERT", "plate.vxp", "plate.nc", "one_pass.stg"}, "plate.nc"},
        WriteCase{"DXF", {"--export-dxf", "plate.vxp", "plate.dxf"}, "plate.dxf"},
        WriteCase{"Project", {"--import-dxf", "lines.dxf", "lines.vxp"}, "lines.vxp"},
        WriteCase{"Font", {"--convert-ttf", "DejaVu Sans", "sans.chr"}, "sans.chr"}),
    [](const auto& param) { return std::string(param.param.Name); });

// A read-only program is the user's word that it stays: the conversion is refused, the file kept.
TEST(WriteRefusal, AReadOnlyTargetIsKeptWithStatus3) {
    TempDir home;
    TempDir work;
    std::filesystem::copy_file(VEXO_EXAMPLES_DIR "/nameplate.vxp", work.File("plate.vxp"));
    work.Write("plate.nc", "old");
    std::filesystem::permissions(work.File("plate.nc"), std::filesystem::perms::owner_read);

    const ProgramRun run =
        RunVexograph({"-QUIETCONVERT", "plate.vxp", "plate.nc"}, home.Path(), work.Path());
    EXPECT_EQ(run.Status, 3) << run.Err;
    EXPECT_NE(run.Err.find("The file is read-only: plate.nc"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadBytes(work.File("plate.nc")), "old");
}

} // namespace
} // namespace vexo::test
