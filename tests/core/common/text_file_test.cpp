#include "core/common/text_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::ReadBytes;
using test::TempDir;

TEST(LineReader, EndsLinesAtCrLfLoneCrAndLoneLf) {
    TempDir dir;
    std::string path = dir.Write("mixed.txt", "one\r\ntwo\rthree\nfour\r\n\r\nsix");
    auto lines = ReadAllLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three", "four", "", "six"}));
}

TEST(LineReader, CrLfSplitAcrossBufferBoundary) {
    TempDir dir;
    // The CR of a CR LF pair falls on the last byte of the first 64 KiB read.
    std::string content(65535, 'x');
    content += "\r\nend\r\n";
    auto lines = ReadAllLines(dir.Write("long.txt", content));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].size(), 65535u);
    EXPECT_EQ((*lines)[1], "end");
}

TEST(LineReader, CrLfSplitAcrossTheFirstRead) {
    TempDir dir;
    // The first read takes 256 KiB: the CR of a CR LF pair is its last byte, its LF the next
    // read's first, which must not count as an empty line.
    std::string content((std::size_t{1} << 18) - 1, 'x');
    content += "\r\nend";
    auto lines = ReadAllLines(dir.Write("boundary.txt", content));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[1], "end");
}

TEST(LineReader, BoundedLinesAreCutAndUnboundedOnesKept) {
    TempDir dir;
    const std::string longLine(300000, 'y');
    const std::string path = dir.Write("long.txt", longLine + "\nnext");
    LineReader bounded(path, 1000);
    std::string_view line;
    ASSERT_TRUE(bounded.Next(line));
    EXPECT_EQ(line, longLine.substr(0, 1000));
    ASSERT_TRUE(bounded.Next(line));
    EXPECT_EQ(line, "next");
    auto whole = ReadAllLines(path);
    ASSERT_TRUE(whole);
    EXPECT_EQ((*whole)[0], longLine);
}

TEST(LineReader, MissingFileAndFolderAreNotOpen) {
    TempDir dir;
    EXPECT_FALSE(ReadAllLines(dir.File("missing.txt")));
    EXPECT_FALSE(ReadAllLines(dir.Path()));
    LineReader reader(dir.Path());
    EXPECT_FALSE(reader.IsOpen());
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);

    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(target));
    writer.WriteLine("G90");
    writer.Write("M30");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadBytes(target), "G90\r\nM30");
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

TEST(AtomicFileWriter, NewFileGetsUsualPermissions) {
    TempDir dir;
    std::string target = dir.File("new.txt");
    ASSERT_TRUE(WriteFileAtomically(target, "x"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "mkstemp's 0600 must not stick to the result";
}

} // namespace
} // namespace vexo
