#include "core/document/missing_fonts.h"
#include "core/document/project_file.h"

#include <gtest/gtest.h>
#include <ostream>

#include "core/fonts/font_library.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::ReadBytes;
using test::TempDir;

GeoElement Element(ElementKind kind, Point3 start, Point3 end, Point3 center = {}) {
    GeoElement e;
    e.Kind = kind;
    e.StartPt = start;
    e.EndPt = end;
    e.CenterPt = center;
    return e;
}

TEST(WriteProjectFile, WritesTheExampleFileByteForByte) {
    TempDir dir;
    Project project;
    TextObject o;
    o.Font = "C:\\Fonts\\block.chr";
    o.Height = 0.25;
    o.YLocation = -1.5;
    project.TextObjects.push_back(o);
    project.BackgroundDrawing = {Element(ElementKind::Line, {0, 0, 0}, {4, 0, 0})};
    ASSERT_TRUE(WriteProjectFile(dir.File("a.vxp"), project, "#####0.0###").Ok());
    EXPECT_EQ(ReadBytes(dir.File("a.vxp")), ReadBytes(test::DataFile("project/example.vxp")));
}

TEST(WriteProjectFile, EmptyPartsWriteNoSection) {
    TempDir dir;
    Project project;
    ASSERT_TRUE(WriteProjectFile(dir.File("empty.vxp"), project, "#####0.0###").Ok());
    EXPECT_EQ(ReadBytes(dir.File("empty.vxp")), "[Vexograph Project File]\r\n\r\n");

    project.BackgroundDrawing = {
        Element(ElementKind::ArcCW, {1, 0, 0}, {-1, 0, 0}, {0, 0.0000001, 0}),
        Element(ElementKind::ArcCCW, {-0.123456789, 2, 0}, {3, 4, 0}, {5, -6, 0})};
    ASSERT_TRUE(WriteProjectFile(dir.File("drawing.vxp"), project, "#####0.0###").Ok());
    EXPECT_EQ(ReadBytes(dir.File("drawing.vxp")),
              "[Vexograph Project File]\r\n\r\n\r\n[Drawing]\r\n"
              "ARC_CW  = 1.0, 0.0, -1.0, 0.0, 0.0, 0.0\r\n"
              "ARC_CCW = -0.12346, 2.0, 3.0, 4.0, 5.0, -6.0\r\n");
}

struct ReadFixture {
    RecordingMessageSink Messages;
    std::vector<std::string> FontFiles;
    std::string ProgramFolder = "/opt/vexograph";
    ProjectReadContext Context{FontFiles, ProgramFolder, Messages};
};

TEST(ReadProjectFile, RoundTripsWhatWasWritten) {
    TempDir dir;
    Project written;
    TextObject a;
    a.Font = dir.Write("my.chr", "");
    a.Text = "Two\r\nlines \"quoted\" ^ and = signs";
    a.Height = 0.5;
    a.XLocation = -12.25;
    a.YLocation = 3.125;
    a.Angle = 12.5;
    a.OnArc = FlagOn;
    a.ArcCCW = FlagOn;
    a.Radius = 7.75;
    a.Align = 9;
    a.Spacing = 0;
    a.Scaling = 100;
    a.vSpacing = 70;
    a.Mirror = TextMirror::Y;
    TextObject b = a;
    b.Text = "";
    b.OnArc = FlagOff;
    b.Align = 12; // values outside their sets come back as they were
    b.Mirror = static_cast<TextMirror>(-3);
    written.TextObjects = {a, b};
    written.BackgroundDrawing = {
        Element(ElementKind::Line, {0.5, -1, 0}, {4, 0, 0}),
        Element(ElementKind::ArcCW, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}),
        Element(ElementKind::ArcCCW, {2, 0, 0}, {0, 2, 0}, {0.25, -0.75, 0})};
    ASSERT_TRUE(WriteProjectFile(dir.File("a.vxp"), written, "#####0.0###").Ok());

    ReadFixture f;
    const Result<Project> read = ReadProjectFile(dir.File("a.vxp"), f.Context);
    ASSERT_TRUE(read.Ok()) << read.ToStatus().Description();
    // Nothing is laid out: the objects come back as written, without geometry.
    EXPECT_EQ(read.Value().TextObjects, written.TextObjects);
    EXPECT_EQ(read.Value().BackgroundDrawing, written.BackgroundDrawing);
    EXPECT_EQ(read.Value().ProjectPath, dir.File("a.vxp"));
    EXPECT_TRUE(f.Messages.Messages.empty());
}

// The project read from `body` after a valid first line (empty after a failure).
struct Read {
    Status Outcome;
    Project Result;
};

// The same bytes read from memory must give the same project or failure.
Read ReadBody(const std::string& body, ProjectReaderRules rules = ProjectReaderRules::Editor) {
    TempDir dir;
    ReadFixture f;
    const std::string bytes = "[Vexograph Project File]\r\n" + body;
    const std::string path = dir.Write("p.vxp", bytes);
    Result<Project> read = ReadProjectFile(path, f.Context, rules);
    const Result<Project> inMemory = ReadProjectBytes(bytes, path, f.Context, rules);
    EXPECT_EQ(inMemory.ToStatus(), read.ToStatus());
    if (read && inMemory) {
        EXPECT_EQ(inMemory.Value().TextObjects, read.Value().TextObjects);
        EXPECT_EQ(inMemory.Value().BackgroundDrawing, read.Value().BackgroundDrawing);
        EXPECT_EQ(inMemory.Value().ProjectPath, path);
    }
    if (!read) {
        return {read.Error(), {}};
    }
    return {Status::Success(), std::move(read).Value()};
}

TEST(ReadProjectFile, KeysAreInheritedFromThePreviousObject) {
    Read r = ReadBody("[Text Object]\r\nHeight = 3\r\nText = \"A\"\r\n"
                      "[Text Object]\r\nText = \"B\"\r\n"
                      "[Text Object]\r\n"
                      "[Unknown]\r\nText = \"hidden\"\r\n");
    ASSERT_EQ(r.Result.TextObjects.size(), 2u); // a section without keys makes no object
    EXPECT_EQ(r.Result.TextObjects[1].Height, 3);
    EXPECT_EQ(r.Result.TextObjects[1].Text, "B");
    EXPECT_EQ(r.Result.TextObjects[0].Align, 3); // the working record's defaults
    EXPECT_EQ(r.Result.TextObjects[0].Text, "A");
}

struct ValueCase {
    const char* Name;
    const char* Line;
    TextObject Expected; // only the fields the line sets are compared
    bool (*Same)(const TextObject&, const TextObject&);
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.Name;
}

class ReadValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ReadValue, SetsTheField) {
    Read r = ReadBody(std::string("[Text Object]\r\n") + GetParam().Line + "\r\n");
    ASSERT_TRUE(r.Outcome.Ok()) << r.Outcome.Description();
    ASSERT_EQ(r.Result.TextObjects.size(), 1u);
    EXPECT_TRUE(GetParam().Same(r.Result.TextObjects[0], GetParam().Expected));
}

TextObject WithX(double x) {
    TextObject o;
    o.XLocation = x;
    return o;
}
TextObject WithText(std::string text) {
    TextObject o;
    o.Text = std::move(text);
    return o;
}
TextObject WithOnArc(Flag16 flag) {
    TextObject o;
    o.OnArc = flag;
    return o;
}
TextObject WithFont(std::string font) {
    TextObject o;
    o.Font = std::move(font);
    return o;
}
bool SameX(const TextObject& a, const TextObject& b) {
    return a.XLocation == b.XLocation;
}
bool SameText(const TextObject& a, const TextObject& b) {
    return a.Text == b.Text;
}
bool SameOnArc(const TextObject& a, const TextObject& b) {
    return a.OnArc == b.OnArc;
}
bool SameFont(const TextObject& a, const TextObject& b) {
    return a.Font == b.Font;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadValue,
    testing::Values(
        // The character right after the "=" is skipped whatever it is.
        ValueCase{"LowerCaseKeyWithBlanks", "x location = 25", WithX(25), SameX},
        ValueCase{"NoBlankAfterEquals", "X LOCATION=25", WithX(5), SameX},
        ValueCase{"EqualsLast", "X Location =", WithX(0), SameX},
        ValueCase{"CaretMBecomesLineBreak", "Text = \"A^MB\"", WithText("A\r\nB"), SameText},
        ValueCase{"LowerCaseCaretMStays", "Text = \"A^mB\"", WithText("A^mB"), SameText},
        ValueCase{"EmptyQuotes", "Text = \"\"", WithText(""), SameText},
        ValueCase{"NoQuotes", "Text = plain", WithText("plain"), SameText},
        ValueCase{"OneQuote", "Text = \"", WithText("\""), SameText},
        ValueCase{"InnerQuotesKept", "Text = \"say \"hi\"\"", WithText("say \"hi\""), SameText},
        ValueCase{"OnArcOne", "On Arc = 1", WithOnArc(FlagOn), SameOnArc},
        ValueCase{"OnArcFive", "On Arc = 5", WithOnArc(FlagOn), SameOnArc},
        ValueCase{"OnArcZero", "On Arc =  0 ", WithOnArc(FlagOff), SameOnArc},
        ValueCase{"EmptyFontIsTheDefaultFont", "Font =", WithFont("/opt/vexograph/default.chr"),
                  SameFont},
        ValueCase{"MissingFontFallsBackToTheDefault", "Font = C:\\OLD\\GONE.CHR",
                  WithFont("/opt/vexograph/default.chr"), SameFont}),
    [](const auto& param) { return std::string(param.param.Name); });

// A font found by its file name in another folder is the user's font; only a font of another
// name standing in for a missing one is a missing font, and the project keeps naming it.
TEST(ReadProjectFile, AMissingFontIsDrawnInTheDefaultAndWrittenBackAsNamed) {
    TempDir dir;
    ReadFixture f;
    f.FontFiles = {"/fonts/block.chr"};
    const std::string project = "[Vexograph Project File]\r\n\r\n"
                                "[Text Object]\r\nFont = C:\\Shop\\gone.chr\r\n"
                                "[Text Object]\r\nText = \"same font carried on\"\r\n"
                                "[Text Object]\r\nFont = C:\\Shop\\BLOCK.CHR\r\n"
                                "[Text Object]\r\nFont = /old/default.chr\r\n";
    for (const auto rules : {ProjectReaderRules::Editor, ProjectReaderRules::Conversion}) {
        Result<Project> read = ReadProjectFile(dir.Write("a.vxp", project), f.Context, rules);
        ASSERT_TRUE(read.Ok());
        const std::vector<TextObject>& objects = read.Value().TextObjects;
        ASSERT_EQ(objects.size(), 4u);
        const std::string defaultFont = "/opt/vexograph/default.chr";
        EXPECT_EQ(objects[0].Font, defaultFont);
        EXPECT_EQ(objects[0].MissingFont, "C:\\Shop\\gone.chr");
        EXPECT_EQ(objects[1].MissingFont, "C:\\Shop\\gone.chr");
        EXPECT_EQ(objects[2].Font, "/fonts/block.chr");
        EXPECT_EQ(objects[2].MissingFont, "");
        EXPECT_EQ(objects[3].Font, defaultFont);
        EXPECT_EQ(objects[3].MissingFont, "");
        EXPECT_EQ(FindMissingFonts(objects),
                  (std::vector<MissingFontUse>{{"C:\\Shop\\gone.chr", defaultFont, 2}}));

        ASSERT_TRUE(WriteProjectFile(dir.File("saved.vxp"), read.Value(), "#####0.0###").Ok());
        const std::string saved = ReadBytes(dir.File("saved.vxp"));
        std::vector<std::string> fonts;
        for (std::size_t at = saved.find("Font = "); at != std::string::npos;
             at = saved.find("Font = ", at + 1)) {
            fonts.push_back(saved.substr(at + 7, saved.find('\r', at) - at - 7));
        }
        EXPECT_EQ(fonts, (std::vector<std::string>{"C:\\Shop\\gone.chr", "C:\\Shop\\gone.chr",
                                                   "/fonts/block.chr", defaultFont}));
    }
}

TEST(ReadProjectFile, DrawingLinesAreScannedForNumberRuns) {
    Read r = ReadBody("[Drawing]\r\nLINE    = 1.5, -2, 3\r\nline = 1,2,3,4\r\n"
                      "ARC_CW  = 1 2 3 4 5 6\r\nCIRCLE = 1, 2\r\n");
    ASSERT_EQ(r.Result.BackgroundDrawing.size(), 3u);
    EXPECT_EQ(r.Result.BackgroundDrawing[0], Element(ElementKind::Line, {1.5, -2, 0}, {3, 0, 0}));
    EXPECT_EQ(r.Result.BackgroundDrawing[1], Element(ElementKind::Line, {1, 2, 0}, {3, 4, 0}));
    EXPECT_EQ(r.Result.BackgroundDrawing[2],
              Element(ElementKind::ArcCW, {1, 2, 0}, {3, 4, 0}, {5, 6, 0}));
}

TEST(ReadProjectFile, HeaderWordInAnyCaseAndFailuresNameTheFile) {
    TempDir dir;
    ReadFixture f;
    EXPECT_TRUE(ReadProjectFile(dir.Write("lower.vxp", "vexograph\n"), f.Context).Ok());

    struct Case {
        const char* File;
        const char* Content; // nullptr: no file
        StatusKind Kind;
        const char* Message; // shown with the editor's rules; nullptr: nothing shown
    };
    const Case cases[] = {
        {"missing.vxp", nullptr, StatusKind::NotFound, "Could not open project file!\r\n\r\n"},
        {"foreign.vxp", "[Other File]\r\n", StatusKind::Unsupported,
         "Invalid File Format!\r\n\r\n"},
        {"empty.vxp", "", StatusKind::Input, nullptr},
        // The first object is complete before the failing line; no project comes back.
        {"overflow.vxp",
         "[Vexograph Project File]\r\n[Text Object]\r\nText = \"x\"\r\n[Text Object]\r\n"
         "Text Alignment = 99999999999\r\n",
         StatusKind::Input, nullptr},
        {"huge.vxp", "Vexograph\r\n[Text Object]\r\nHeight = 1e999\r\n", StatusKind::Input,
         nullptr},
    };
    for (const Case& c : cases) {
        const std::string path =
            c.Content != nullptr ? dir.Write(c.File, c.Content) : dir.File(c.File);
        for (const auto rules : {ProjectReaderRules::Editor, ProjectReaderRules::Conversion}) {
            f.Messages.Messages.clear();
            const Result<Project> read = ReadProjectFile(path, f.Context, rules);
            ASSERT_FALSE(read.Ok()) << c.File;
            EXPECT_EQ(read.Error().Kind(), c.Kind) << c.File;
            EXPECT_EQ(read.Error().File(), path) << c.File;
            EXPECT_FALSE(read.Error().Description().empty()) << c.File;
            if (c.Message != nullptr && rules == ProjectReaderRules::Editor) {
                ASSERT_EQ(f.Messages.Messages.size(), 1u) << c.File;
                EXPECT_EQ(f.Messages.Messages[0].Title, "Vexograph");
                EXPECT_EQ(f.Messages.Messages[0].Text, c.Message);
            } else {
                EXPECT_TRUE(f.Messages.Messages.empty()) << c.File;
            }
        }
    }
}

TEST(ReadProjectFile, ConversionRulesFollowBracketLinesAndIgnoreTheDrawing) {
    const std::string body = "Height = 4\r\n"    // before any section: still applies
                             "[Text Object]\r\n" // no keys: still an object
                             "[Drawing]\r\nLINE    = 1, 2, 3, 4\r\n"
                             "[Text Object]\r\nText = \"B\"\r\n";
    Read conversion = ReadBody(body, ProjectReaderRules::Conversion);
    ASSERT_TRUE(conversion.Outcome.Ok());
    ASSERT_EQ(conversion.Result.TextObjects.size(), 2u);
    EXPECT_EQ(conversion.Result.TextObjects[0].Height, 4);
    EXPECT_EQ(conversion.Result.TextObjects[0].Text, "New Text 1");
    EXPECT_EQ(conversion.Result.TextObjects[1].Text, "B");
    EXPECT_TRUE(conversion.Result.BackgroundDrawing.empty());

    Read editor = ReadBody(body);
    ASSERT_EQ(editor.Result.TextObjects.size(), 1u);
    EXPECT_EQ(editor.Result.TextObjects[0].Height, 1);
    EXPECT_EQ(editor.Result.BackgroundDrawing.size(), 1u);
}

} // namespace
} // namespace vexo
