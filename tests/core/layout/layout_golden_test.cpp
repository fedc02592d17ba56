// A fixed project laid out in the shipped default font and compared, element by element, with a
// reviewed listing, so that any change to the layout shows up as a diff. Run with
// VEXO_UPDATE_GOLDEN=1 to rewrite the listing after an intended change, then review the diff.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/common/atomic_file_writer.h"
#include "core/common/number_format.h"
#include "core/layout/text_layout.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

std::vector<TextObject> GoldenProject(const std::string& fontPath) {
    auto object = [&](std::string text, double x, double y, double height) {
        TextObject obj;
        obj.Font = fontPath;
        obj.Text = std::move(text);
        obj.XLocation = x;
        obj.YLocation = y;
        obj.Height = height;
        return obj;
    };
    std::vector<TextObject> objects;

    objects.push_back(object("Vexograph 2.61", 10, 20, 5)); // plain, bottom left

    TextObject turned = object("Turned, spaced & wide!", -15.5, 40.25, 3.5);
    turned.Angle = 30;
    turned.Align = 5;
    turned.Spacing = 80;
    turned.Scaling = 70;
    turned.Mirror = TextMirror::X;
    objects.push_back(turned);

    TextObject block = object("Line one\r\nLine two\r\n\r\nLast", 100, 0, 4);
    block.Align = 8;
    block.vSpacing = 40;
    block.Mirror = TextMirror::Y;
    block.Angle = -12.5;
    objects.push_back(block);

    TextObject around = object("AROUND", 0, 0, 6);
    around.OnArc = FlagOn;
    around.ArcCCW = FlagOn;
    around.Radius = 40;
    around.Align = 5;
    around.Angle = 270;
    objects.push_back(around);

    TextObject top = object("TOP TEXT", 50, -60, 5);
    top.OnArc = FlagOn;
    top.Radius = 30;
    top.Align = 1;
    top.Scaling = 60;
    top.Angle = 90;
    objects.push_back(top);

    TextObject rings = object("ONE\r\nTWO", -80, -80, 4);
    rings.OnArc = FlagOn;
    rings.Radius = 25;
    rings.Align = 9;
    rings.Mirror = TextMirror::X;
    rings.Spacing = 20;
    objects.push_back(rings);

    // Undefined characters (Windows-1252 bytes the font lacks) and an alignment no editor makes.
    TextObject odd = object("Gr\xA9\xB6"
                            "e \x80 7",
                            0, -30, 2.5);
    odd.Align = 42;
    objects.push_back(odd);
    return objects;
}

std::string Number(double value) {
    return FormatNumber(value, "0.000000");
}

// The listing's kind numbers: 1 line, 2 clockwise arc, 3 counter-clockwise arc.
std::string KindCode(ElementKind kind) {
    switch (kind) {
    case ElementKind::Line:
        break;
    case ElementKind::ArcCW:
        return "2";
    case ElementKind::ArcCCW:
        return "3";
    }
    return "1";
}

// One line per element: kind, start, end, and the centre for arcs only (a line's centre means
// nothing).
std::string Listing(const std::vector<TextObject>& objects) {
    std::string out;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const GeometryList& elements = objects[i].Elements;
        out += "object " + FormatInteger(static_cast<long long>(i + 1)) + ": " +
               FormatInteger(static_cast<long long>(elements.size())) + " elements\n";
        for (const GeoElement& e : elements) {
            out += KindCode(e.Kind) + " " + Number(e.StartPt.X) + " " + Number(e.StartPt.Y) + " " +
                   Number(e.EndPt.X) + " " + Number(e.EndPt.Y);
            if (IsArc(e)) {
                out += " " + Number(e.CenterPt.X) + " " + Number(e.CenterPt.Y);
            }
            out += "\n";
        }
    }
    return out;
}

TEST(LayoutGoldenTest, DefaultFontProjectMatchesTheReviewedListing) {
    StrokeFont font;
    RecordingMessageSink messages;
    TextLayout layout(font, messages);
    std::vector<TextObject> objects = GoldenProject(test::BuildProgramFolder() + "/default.chr");
    for (TextObject& obj : objects) {
        ASSERT_TRUE(RebuildElements(layout, obj));
        EXPECT_FALSE(obj.Elements.empty());
    }
    EXPECT_TRUE(messages.Messages.empty());
    const std::string listing = Listing(objects);

    const std::string goldenPath = test::DataFile("layout/golden_layout.txt");
    if (std::getenv("VEXO_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(WriteFileAtomically(goldenPath, listing));
    }
    EXPECT_EQ(listing, test::ReadBytes(goldenPath))
        << "layout changed; rerun with VEXO_UPDATE_GOLDEN=1 and review the diff";
}

} // namespace
} // namespace vexo
