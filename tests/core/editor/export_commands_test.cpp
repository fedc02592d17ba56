// Save As DXF and Save Frame Program from the editor: the chooser, a written file, and failures
// that say why.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

using SaveAsDXFTest = EditorTest;

TEST_F(SaveAsDXFTest, WritesTheDrawingOfEveryTextObject) {
    InsertTexts(2);
    editor.TextEdited("AB");
    TempDir dir;
    ui.Files.push_back(dir.File("drawing")); // typed without the ending: ".dxf" is added
    EXPECT_TRUE(editor.RunCommand("miSaveAsDXF"));
    const auto calls = ui.CallsOf("save");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Title, "Save As DXF");
    EXPECT_FALSE(std::filesystem::exists(dir.File("drawing")));
    const std::string written = ReadBytes(dir.File("drawing.dxf"));
    // rfind at position 0 is a starts-with test: the file opens with a DXF section marker.
    EXPECT_EQ(written.rfind("0\r\nSECTION\r\n", 0), 0u);
    // More than 100 line breaks shows drawing data was written for the objects, not only an empty
    // frame.
    EXPECT_GT(std::count(written.begin(), written.end(), '\n'), 100);
    EXPECT_EQ(ui.Count("warn"), 0);
}

TEST_F(SaveAsDXFTest, CancelIsSilentAndFailuresSayWhy) {
    InsertTexts(1);
    TempDir dir;
    // nullopt plays a cancelled chooser: the command fails without a warning.
    ui.Files.push_back(std::nullopt);
    EXPECT_FALSE(editor.SaveAsDXF());
    EXPECT_EQ(ui.Count("warn"), 0);

    const std::string readOnly = dir.Write("old.dxf", "old drawing\r\n");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    // A path under a regular file, whose folder cannot be created while that file exists, gives a
    // second kind of write failure beside the read-only file.
    const std::string belowAFile = dir.Write("plain", "x") + "/d.dxf";
    for (const std::string& path : {readOnly, belowAFile}) {
        ui.Calls.clear();
        ui.Files.push_back(path);
        EXPECT_FALSE(editor.SaveAsDXF()) << path;
        ASSERT_EQ(ui.Count("warn"), 1) << path;
        // Each failure warns once, opening with the fixed error line and naming the chosen path.
        EXPECT_EQ(ui.Calls.back().Text.rfind("Error writing file!\r\n", 0), 0u);
        EXPECT_NE(ui.Calls.back().Text.find(path), std::string::npos) << ui.Calls.back().Text;
    }
    // The failed write leaves the read-only file's old bytes in place.
    EXPECT_EQ(ReadBytes(readOnly), "old drawing\r\n");
}

TEST_F(SaveAsDXFTest, SaveFrameProgramTracesTheTextsRectangleWithTheStoredSettings) {
    InsertTexts(1);
    editor.TextEdited("AB");
    settings.GCode.GHeader = "G21\r\n";
    settings.GCode.GFooter = "";
    TempDir dir;
    ui.Files.push_back(dir.File("frame.nc"));
    EXPECT_TRUE(editor.RunCommand("miSaveFrameProgram"));
    ASSERT_EQ(ui.CallsOf("save").size(), 1u);
    EXPECT_EQ(ui.CallsOf("save")[0].Title, "Save Frame Program");
    const std::string frame = ReadBytes(dir.File("frame.nc"));
    // Three-axis output: up to the retract height, then the four sides at the feed rate.
    EXPECT_EQ(frame.rfind("G21\r\nG00Z2.0\r\nG00X", 0), 0u) << frame;
    // Seven line breaks: the header line, the Z retract, the rapid to the first corner and four
    // sides; the empty footer adds none.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), '\n'), 7) << frame;
    EXPECT_EQ(ui.Count("warn"), 0);

    // Under GRBL the same header is refused with a warning that names its line.
    settings.GCode.Profile = MachineProfile::Grbl;
    settings.GCode.GHeader = "%\r\n";
    EXPECT_FALSE(editor.SaveFrameProgram());
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.Calls.back().Text.rfind("The G-Code Header cannot run on GRBL: line 1", 0), 0u);
}

} // namespace
} // namespace vexo::test
