// Files staged in a hidden folder and put in place together: nothing of them shows before
// Commit, nothing is left after Abandon, and the one sync of the file system comes between the
// last write and the first rename.
#include "core/common/staged_files.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/common/paths.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Syncs the whole file system (as the executable's syncfs does) or says it cannot, and records
// what the folder of the outputs held at each call.
class RecordingTuning final : public SystemTuning {
public:
    explicit RecordingTuning(bool can) : can_(can) {}
    bool SyncFileSystem(const std::string& path) const override {
        Calls.push_back(path);
        return can_;
    }
    mutable std::vector<std::string> Calls;

private:
    bool can_;
};

TEST(StagedFiles, NothingShowsBeforeCommitAndEverythingAfterOneSync) {
    test::TempDir dir;
    const std::string folder = dir.File("out");
    dir.Write("out/old.nc", "old");
    ::chmod(dir.File("out/old.nc").c_str(), 0600);
    {
        StagedFiles files(folder);
        ASSERT_TRUE(files.Add("a.nc", "A").Ok());
        ASSERT_TRUE(files.Add("old.nc", "new").Ok());
        // Only the hidden staging folder beside the old file.
        const std::vector<std::string> staged = Names(folder);
        ASSERT_EQ(staged.size(), 2u);
        EXPECT_TRUE(staged[0].starts_with(".vexograph-staged-")) << staged[0];
        EXPECT_EQ(test::ReadBytes(dir.File("out/old.nc")), "old");

        RecordingTuning tuning(true);
        NoProgress unwatched;
        ASSERT_TRUE(files.Commit(tuning, unwatched).Ok());
        // Once before the renames (the staged contents), once after them (the names).
        EXPECT_EQ(tuning.Calls, (std::vector<std::string>{JoinPath(folder, staged[0]), folder}));
        EXPECT_EQ(files.Count(), 2u);
        EXPECT_EQ(files.OutputPath(0), JoinPath(folder, "a.nc"));
    }
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"a.nc", "old.nc"}));
    EXPECT_EQ(test::ReadBytes(dir.File("out/a.nc")), "A");
    EXPECT_EQ(test::ReadBytes(dir.File("out/old.nc")), "new");
    // A replaced file keeps its permissions.
    EXPECT_EQ(fs::status(dir.File("out/old.nc")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(StagedFiles, WithoutASyncOfTheFileSystemEachFileIsSynced) {
    test::TempDir dir;
    StagedFiles files(dir.File("out"));
    ASSERT_TRUE(files.Add("a.nc", "A").Ok());
    RecordingTuning tuning(false);
    NoProgress unwatched;
    ASSERT_TRUE(files.Commit(tuning, unwatched).Ok());
    EXPECT_EQ(tuning.Calls.size(), 2u);
    EXPECT_EQ(test::ReadBytes(dir.File("out/a.nc")), "A");
}

TEST(StagedFiles, AbandonedFilesLeaveNothingNotEvenTheFoldersMadeForThem) {
    test::TempDir dir;
    {
        StagedFiles files(dir.File("made/for/them"));
        ASSERT_TRUE(files.Add("a.nc", "A").Ok());
        EXPECT_TRUE(fs::exists(dir.File("made/for/them")));
    } // dropped without Commit
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{});

    dir.Write("there/keep.txt", "x");
    {
        StagedFiles files(dir.File("there"));
        ASSERT_TRUE(files.Add("a.nc", "A").Ok());
        StagedFiles moved = std::move(files); // the staged files go with the move
        files.Abandon();
        EXPECT_EQ(Names(dir.File("there")).size(), 2u);
    }
    EXPECT_EQ(Names(dir.File("there")), std::vector<std::string>{"keep.txt"});
}

TEST(StagedFiles, RefusesOutputsACommitCouldNotReplace) {
    test::TempDir dir;
    dir.Write("out/folder.nc/inside", "x");
    const std::string locked = dir.Write("out/locked.nc", "locked");
    ::chmod(locked.c_str(), 0444);
    StagedFiles files(dir.File("out"));
    const Status folder = files.Add("folder.nc", "A");
    EXPECT_EQ(folder.Kind(), StatusKind::Output);
    EXPECT_EQ(folder.File(), dir.File("out/folder.nc"));
    const Status readOnly = files.Add("locked.nc", "A");
    EXPECT_EQ(readOnly.Kind(), StatusKind::Output);
    EXPECT_EQ(readOnly.Description(), "The file is read-only: " + locked);
    EXPECT_EQ(files.Count(), 0u);
    EXPECT_EQ(test::ReadBytes(locked), "locked");
}

// A rename that fails takes back the outputs this commit made.
TEST(StagedFiles, AFailedRenameRemovesTheOutputsMadeBeforeIt) {
    test::TempDir dir;
    StagedFiles files(dir.File("out"));
    ASSERT_TRUE(files.Add("a.nc", "A").Ok());
    ASSERT_TRUE(files.Add("b.nc", "B").Ok());
    dir.Write("out/b.nc/inside", "a folder came in the way");
    RecordingTuning tuning(true);
    NoProgress unwatched;
    const Status committed = files.Commit(tuning, unwatched);
    EXPECT_EQ(committed.Kind(), StatusKind::Output);
    EXPECT_EQ(committed.File(), dir.File("out/b.nc"));
    EXPECT_EQ(Names(dir.File("out")), std::vector<std::string>{"b.nc"});
}

} // namespace
} // namespace vexo
