// The ending a save adds to a name typed without one, and the question about the file that name
// would replace.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/editor/save_name.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

// One save-name case: the name typed into the chooser, the ending to add, whether the file with
// that ending exists, the reply to the replace question and the path expected back.
struct EndingCase {
    const char* What;
    const char* Typed;     // inside the test's folder
    const char* Extension; // the file type's ending
    bool Exists;           // the name with the ending exists already
    std::optional<Answer> Reply;
    const char* Written; // nothing: the save stops
};

class AddedEnding : public ::testing::TestWithParam<EndingCase> {};

TEST_P(AddedEnding, IsAddedOnlyWhenTheNameHasNone) {
    const EndingCase& c = GetParam();
    TempDir dir;
    // A folder with a point in its name shows that only the last part of the path is searched for
    // an ending.
    std::filesystem::create_directory(dir.File("jobs.2024"));
    if (c.Exists) {
        // An existing file under the name with the ending makes ChooseFileToSaveAs ask before
        // replacing it.
        dir.Write(std::string(c.Typed) + "." + c.Extension, "old");
    }
    ScriptedUi ui;
    if (c.Reply) {
        ui.Answers.push_back(*c.Reply);
    }
    // The scripted chooser returns the name as typed, inside the test folder.
    ui.Files.push_back(dir.File(c.Typed));
    const std::optional<std::string> path =
        ChooseFileToSaveAs(ui, "Save As DXF", {{"DXF", {"*.dxf"}}}, "", c.Extension);
    if (c.Written == nullptr) {
        EXPECT_FALSE(path) << *path;
    } else {
        EXPECT_EQ(path, dir.File(c.Written));
    }
    // The question is asked only when the name with the ending already exists, and only then is a
    // reply queued.
    ASSERT_EQ(ui.Count("ask"), c.Reply ? 1 : 0);
    if (c.Reply) {
        EXPECT_EQ(ui.Calls.back().Title, "Save As DXF");
        // The question uses the dialog's title and names the full path with the ending added.
        EXPECT_EQ(ui.Calls.back().Text, dir.File(std::string(c.Typed) + "." + c.Extension) +
                                            " already exists.\r\nDo you want to replace it?");
    }
}

// "plate." becomes "plate.dxf", so a final point is reused and not doubled. An empty ending keeps
// the name as typed. No and Cancel both stop the save.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddedEnding,
    ::testing::Values(
        EndingCase{"no ending", "plate", "dxf", false, {}, "plate.dxf"},
        EndingCase{"own ending kept", "plate.nc", "dxf", false, {}, "plate.nc"},
        EndingCase{"a point in a folder is no ending",
                   "jobs.2024/plate",
                   "dxf",
                   false,
                   {},
                   "jobs.2024/plate.dxf"},
        EndingCase{"a final point takes the ending", "plate.", "dxf", false, {}, "plate.dxf"},
        EndingCase{"no ending to add", "plate", "", false, {}, "plate"},
        EndingCase{"replace: Yes", "plate", "dxf", true, Answer::Yes, "plate.dxf"},
        EndingCase{"replace: No", "plate", "dxf", true, Answer::No, nullptr},
        EndingCase{"replace: Cancel", "plate", "dxf", true, Answer::Cancel, nullptr}));

} // namespace
} // namespace vexo::test
