// The progress line of long command-line runs: silent for the first second, then about one
// line a second, whatever the number of reports.
#include "core/cli/progress_line.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace vexo {
namespace {

std::string Written(std::FILE* file) {
    std::string text;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

TEST(ProgressLine, SaysHowFarOnceASecondAfterTheFirst) {
    std::FILE* err = std::tmpfile();
    double now = 100;
    ProgressLine line(err, [&now] { return now; });
    line.Counting("records");
    const struct {
        double At;
        std::uint64_t Done;
    } reports[] = {{100.2, 10}, {100.99, 50}, {101.0, 51}, {101.5, 70},
                   {101.9, 80}, {102.1, 90},  {105.0, 95}};
    for (const auto& r : reports) {
        now = r.At;
        EXPECT_TRUE(line.Report(r.Done, 100));
    }
    line.Counting("files written");
    now = 106.2;
    EXPECT_TRUE(line.Report(3, 0)); // a total not known
    EXPECT_EQ(Written(err), "vexograph: 51 of 100 records\n"
                            "vexograph: 90 of 100 records\n"
                            "vexograph: 95 of 100 records\n"
                            "vexograph: 3 files written\n");
    std::fclose(err);
}

} // namespace
} // namespace vexo
