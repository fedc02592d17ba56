/*
 * Tests a writer that sends its bytes to a temporary file beside the target and replaces the
 * target only on Commit, plus the one-call WriteFileAtomically. Each test counts folder entries
 * with FilesIn to prove that no temporary file survives a commit, an abort or a failure. Numbered
 * builds large contents whose bytes are told apart by position, fed in irregular chunks and read
 * back while writing. A read-only target, a missing folder and a file-size limit in a child
 * process cover the refusals, each with an error text.
 */
#include "core/common/atomic_file_writer.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::ReadBytes;
using test::TempDir;

// Counts every entry in the folder, temporary files included, so 1 means only the target is left.
std::size_t FilesIn(const TempDir& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                                  std::filesystem::directory_iterator()));
}

// Distinct bytes at every position, so a block written twice, lost or out of order shows.
std::string Numbered(std::size_t lines) {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        // For i = 3 this gives "X3Y21\r\n"; i * 7 % 1000 makes the second number differ from the
        // first.
        text += "X" + std::to_string(i) + "Y" + std::to_string(i * 7 % 1000) + "\r\n";
    }
    return text;
}

TEST(AtomicFileWriter, ReplacesTargetOnlyOnCommit) {
    TempDir dir;
    std::string target = dir.Write("out.nc", "previous");
    {
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target));
        writer.WriteLine("G90");
        // Destroyed without Commit: the old file stays, no temporary file is left behind.
    }
    EXPECT_EQ(ReadBytes(target), "previous");
    EXPECT_EQ(FilesIn(dir), 1u);

    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    writer.WriteLine("G90");
    writer.Write("M30");
    ASSERT_TRUE(writer.Commit());
    // WriteLine ends its line with CR LF, while Write adds nothing after "M30".
    EXPECT_EQ(ReadBytes(target), "G90\r\nM30");
}

// Writers of one target open at the same time (an export while a save runs) each get a temporary
// file of their own: nothing they write mixes, and the last commit wins whole.
TEST(AtomicFileWriter, WritersOfOneTargetAtOnceKeepApart) {
    TempDir dir;
    const std::string target = dir.File("out.nc");
    // The target does not exist yet, so the 20 entries counted below are the temporary files
    // alone; commits run in order, so writer 19 commits last.
    std::vector<AtomicFileWriter> writers(20);
    for (std::size_t i = 0; i < writers.size(); ++i) {
        ASSERT_TRUE(writers[i].Open(target));
        writers[i].Write("writer " + std::to_string(i));
    }
    EXPECT_EQ(FilesIn(dir), writers.size());
    for (AtomicFileWriter& writer : writers) {
        ASSERT_TRUE(writer.Commit());
    }
    EXPECT_EQ(ReadBytes(target), "writer 19");
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(AtomicFileWriter, UnwritableFolderFailsWithDescription) {
    TempDir dir;
    AtomicFileWriter writer;
    EXPECT_FALSE(writer.Open(dir.File("no/such/folder/out.nc")));
    EXPECT_NE(writer.Error().find("out.nc"), std::string::npos);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir.File("missing/x.txt"), "data", &error));
    EXPECT_FALSE(error.empty());
}

TEST(AtomicFileWriter, AReadOnlyTargetIsNeverReplaced) {
    TempDir dir;
    const std::string target = dir.File("plate.nc");
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    // Drops every write bit; the folder stays writable, so only a check of the target's own mode
    // can refuse the replacement.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(target, "new", &error));
    EXPECT_EQ(error, "The file is read-only: " + target);
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(AtomicFileWriter, NewFileGetsUsualPermissions) {
    TempDir dir;
    std::string target = dir.File("new.txt");
    ASSERT_TRUE(WriteFileAtomically(target, "x"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The group-read bit is set only if the committed file did not keep an owner-only mode.
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "a private temporary mode must not stick to it";
}

TEST(AtomicFileWriter, LargeFilesArriveWholeAndInOrderAndCanBeReadBack) {
    TempDir dir;
    const std::string content = Numbered(1500000); // about 20 MiB: several writeback steps
    const std::string target = dir.Write("big.nc", "previous");
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    std::size_t at = 0;
    // Chunk sizes run 1, 4, 13, 40, 121, ... and wrap below 200004, so chunk edges fall at
    // irregular places; the last chunk is cut to what remains.
    for (std::size_t size = 1; at < content.size(); size = size * 3 % 200003 + 1) {
        const std::size_t take = std::min(size, content.size() - at);
        writer.Write(std::string_view(content).substr(at, take));
        at += take;
        // True only for the one chunk whose span crosses the midpoint, so the read-back runs once.
        if (at > content.size() / 2 && at - take <= content.size() / 2) {
            // Read back in the middle of writing.
            std::string head(4096, '\0');
            // Offset 3000000 lies well before the midpoint, so these bytes have been written
            // already.
            ASSERT_TRUE(writer.ReadBack(3000000, head.data(), head.size()));
            EXPECT_EQ(head, content.substr(3000000, 4096));
            std::string beyond(16, '\0');
            // Starts 8 bytes before the written end and asks for 16, so ReadBack must fail rather
            // than return a short read.
            EXPECT_FALSE(writer.ReadBack(at - 8, beyond.data(), beyond.size()));
        }
    }
    std::string tail(100, '\0');
    ASSERT_TRUE(writer.ReadBack(content.size() - 100, tail.data(), tail.size()));
    EXPECT_EQ(tail, content.substr(content.size() - 100));
    EXPECT_EQ(ReadBytes(target), "previous") << "replaced before Commit";
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_TRUE(ReadBytes(target) == content);
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(AtomicFileWriter, AbortAfterALargeWriteKeepsThePreviousFile) {
    TempDir dir;
    const std::string target = dir.Write("big.nc", "previous");
    // About 10 MiB, more than the 3 MiB limit used further down.
    const std::string content = Numbered(800000);
    {
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(target));
        writer.Write(content);
    }
    EXPECT_EQ(ReadBytes(target), "previous");
    EXPECT_EQ(FilesIn(dir), 1u);
}

// 0 when a 10 MiB file fails with a description naming it; run in a child process.
int WriteBeyondTheFileSizeLimit(const std::string& target) {
    // With SIGXFSZ ignored, passing the size limit makes the write fail with an error instead of
    // ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // 3 << 20 is 3145728 bytes, used as both the soft and the hard limit.
    const rlimit limit{3 << 20, 3 << 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    AtomicFileWriter writer;
    if (!writer.Open(target)) {
        return 2;
    }
    writer.Write(Numbered(800000));
    const bool committed = writer.Commit();
    // Exit code 0 needs both a failed Commit and an error naming the file; 1 means either part is
    // missing, 2 that Open already failed.
    return !committed && writer.Error().find("big.nc") != std::string::npos ? 0 : 1;
}

TEST(AtomicFileWriter, AFailedWriteIsReportedAndReplacesNothing) {
    TempDir dir;
    const std::string target = dir.Write("big.nc", "previous");
    // In a child process, where files larger than 3 MiB cannot be written.
    EXPECT_EXIT(std::exit(WriteBeyondTheFileSizeLimit(target)), testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(target), "previous");
    EXPECT_EQ(FilesIn(dir), 1u);
}

} // namespace
} // namespace vexo
