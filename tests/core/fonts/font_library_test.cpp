/*
 * Checks how font files are found, ordered and picked. ListFontFiles lists one folder's regular
 * files ending in ".chr" in any case, sorted byte-wise as full paths. ScanFonts joins several
 * folders in the order given, skipping missing ones and keeping repeats. SortFontFiles orders by
 * the upper-cased first character alone and keeps ties in input order. ResolveFontPath picks a
 * listed font by file name, ignoring case and folder, else default.chr in the program folder.
 */
#include "core/fonts/font_library.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::TempDir;

TEST(ListFontFiles, TakesChrFilesInAnyCaseSortedByteWiseAndNothingElse) {
    TempDir dir;
    for (const char* name :
         {"zeta.chr", "Alpha.CHR", "beta.Chr", "notes.txt", "chr", ".hidden.chr", "x.chr.bak"}) {
        dir.Write(name, "");
    }
    std::filesystem::create_directory(dir.File("folder.chr"));
    // Byte-wise, "Alpha.CHR" sorts before the lower-case names; "chr", ".hidden.chr", "x.chr.bak",
    // "notes.txt" and the folder named folder.chr are all left out.
    EXPECT_EQ(ListFontFiles(dir.Path()),
              (std::vector<std::string>{dir.File("Alpha.CHR"), dir.File("beta.Chr"),
                                        dir.File("zeta.chr")}));
    EXPECT_TRUE(ListFontFiles(dir.File("missing")).empty());
    EXPECT_TRUE(ListFontFiles(dir.File("zeta.chr")).empty()); // a file is not a folder
}

TEST(ScanFonts, KeepsFolderOrderListsDuplicatesAndSkipsMissingFolders) {
    TempDir a;
    TempDir b;
    a.Write("zeta.chr", "");
    a.Write("alpha.chr", "");
    b.Write("mid.chr", "");
    // The missing folder adds nothing, and folder a given twice lists its files twice.
    EXPECT_EQ(ScanFonts({a.Path(), a.File("gone"), b.Path(), a.Path()}),
              (std::vector<std::string>{a.File("alpha.chr"), a.File("zeta.chr"), b.File("mid.chr"),
                                        a.File("alpha.chr"), a.File("zeta.chr")}));

    std::vector<std::string> files = ScanFonts({a.Path(), b.Path()});
    SortFontFiles(files);
    EXPECT_EQ(files, (std::vector<std::string>{a.File("alpha.chr"), b.File("mid.chr"),
                                               a.File("zeta.chr")}));

    EXPECT_TRUE(ScanFonts({}).empty());
}

TEST(SortFontFiles, OrdersByUpperCasedFirstCharacterOnlyAndIsStable) {
    // Keys are '1', 'A', then 'B' for Bold, block and beta, which keep this input order, and '_'
    // (0x5F) last.
    std::vector<std::string> files = {"/f/_x.chr", "/f/Bold.chr", "C:\\g\\zz.chr", "/f/block.chr",
                                      "/f/A.chr",  "/f/1.chr",    "/f/beta.chr"};
    SortFontFiles(files);
    EXPECT_EQ(files,
              (std::vector<std::string>{"/f/1.chr", "/f/A.chr", "/f/Bold.chr", "/f/block.chr",
                                        "/f/beta.chr", "C:\\g\\zz.chr", "/f/_x.chr"}));
    std::vector<std::string> one = {"/f/z.chr"};
    SortFontFiles(one);
    EXPECT_EQ(one, std::vector<std::string>{"/f/z.chr"});
}

TEST(ResolveFontPath, FindsTheFirstFontOfThatNameInAnyCaseElseTheDefault) {
    const std::string folder = "/opt/vexo";
    const std::vector<std::string> files = {"/a/block.chr", "/a/roman.chr", "/b/Script.chr",
                                            "/b/roman.chr"};
    // A stored Windows-style path matches by its upper-case name alone; of two roman.chr files the
    // earlier one in the list wins.
    EXPECT_EQ(ResolveFontPath(files, folder, "C:\\OLD\\SCRIPT.CHR"), "/b/Script.chr");
    EXPECT_EQ(ResolveFontPath(files, folder, "/elsewhere/roman.chr"), "/a/roman.chr");
    EXPECT_EQ(ResolveFontPath(files, folder, "C:\\OLD\\GOTHIC.CHR"), "/opt/vexo/default.chr");
    EXPECT_EQ(ResolveFontPath(files, folder, ""), "/opt/vexo/default.chr");
}

} // namespace
} // namespace vexo
