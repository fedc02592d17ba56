/*
 * Checks RecentProjects, a most-recent-first list of at most 21 paths. Add moves a path that is
 * already listed to the head and pushes the last entry out once the list is full. Remove closes
 * the gap, and paths are compared with case. Save always writes the 21 keys File00 to File20, and
 * Load keeps, in order, only the paths the given predicate accepts.
 */
#include "core/editor/recent_projects.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace vexo {
namespace {

std::string Path(int n) {
    return "/jobs/p" + std::to_string(n) + ".vxp";
}

// Added in the order 20, 19, ..., 0, so position p holds Path(p).
RecentProjects Full() {
    RecentProjects recent;
    // Adding from 20 down to 0 leaves Path(0) at the head and each Path(p) at position p.
    for (int n = 20; n >= 0; --n) {
        recent.Add(Path(n));
    }
    return recent;
}

TEST(RecentProjects, AddingMovesAnEntryToTheHead) {
    RecentProjects recent = Full();
    recent.Add(Path(0));
    EXPECT_EQ(recent.At(0), Path(0));
    EXPECT_EQ(recent.At(1), Path(1));

    recent.Add(Path(5));
    EXPECT_EQ(recent.At(0), Path(5));
    for (int p = 1; p <= 5; ++p) {
        // Entries that stood before the moved one shift down one place; those after its old
        // position, such as 6, stay where they were.
        EXPECT_EQ(recent.At(static_cast<std::size_t>(p)), Path(p - 1));
    }
    EXPECT_EQ(recent.At(6), Path(6));
}

TEST(RecentProjects, ATwentySecondProjectDropsTheLast) {
    RecentProjects recent = Full();
    recent.Add("/jobs/new.vxp");
    EXPECT_EQ(recent.At(0), "/jobs/new.vxp");
    // The list is full at 21, so the oldest entry, Path(20), falls off.
    EXPECT_EQ(recent.At(20), Path(19));
    EXPECT_EQ(recent.Entries().size(), 21u);
}

TEST(RecentProjects, PathsDifferingInCaseAreTwoFiles) {
    RecentProjects recent;
    recent.Add("/jobs/Plate.vxp");
    recent.Add("/jobs/plate.vxp");
    ASSERT_EQ(recent.Entries().size(), 2u);
    recent.Remove("/jobs/PLATE.vxp");
    EXPECT_EQ(recent.Entries().size(), 2u);
    recent.Remove("/jobs/Plate.vxp");
    ASSERT_EQ(recent.Entries().size(), 1u);
    EXPECT_EQ(recent.At(0), "/jobs/plate.vxp");
}

TEST(RecentProjects, RemovingClosesTheGap) {
    RecentProjects recent = Full();
    recent.Remove(Path(3));
    EXPECT_EQ(recent.At(3), Path(4));
    EXPECT_EQ(recent.At(19), Path(20));
    // Reading past the end gives an empty string.
    EXPECT_EQ(recent.At(20), "");
}

TEST(RecentProjects, StoresAll21KeysAndLoadsOnlyExistingFiles) {
    RecentProjects recent;
    recent.Add(Path(1));
    recent.Add(Path(2));
    MemorySettingsStore store;
    recent.Save(store);
    // Save writes all 21 keys even for two entries, leaving the unused ones empty.
    EXPECT_EQ(store.Values.size(), 21u);
    EXPECT_EQ(store.Read("Recent Files", "File00", "?"), Path(2));
    EXPECT_EQ(store.Read("Recent Files", "File01", "?"), Path(1));
    EXPECT_EQ(store.Read("Recent Files", "File20", "?"), "");

    // File05 sits after empty keys. Load skips those and Path(2), which the predicate rejects,
    // then packs Path(1) and Path(5) into positions 0 and 1.
    store.Write("Recent Files", "File05", Path(5));
    const std::set<std::string> existing = {Path(1), Path(5)};
    RecentProjects loaded;
    loaded.Load(store, [&](const std::string& p) { return existing.count(p) > 0; });
    ASSERT_EQ(loaded.Entries().size(), 2u);
    EXPECT_EQ(loaded.At(0), Path(1));
    EXPECT_EQ(loaded.At(1), Path(5));
    EXPECT_EQ(RecentProjects::KeyFor(7), "File07");
}

} // namespace
} // namespace vexo
