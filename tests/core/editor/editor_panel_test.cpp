// The settings panel: what a new text holds, what each control changes, and that nothing the user
// did not touch is rewritten.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/editor/typed_text.h"
#include "editor_fixture.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

using EditorPanel = EditorTest;

TEST_F(EditorPanel, NewTextsAreNumberedAcrossNewProjects) {
    InsertTexts(2);
    EXPECT_EQ(Object(1).Text, "New Text 1");
    EXPECT_EQ(Object(2).Text, "New Text 2");
    ui.Answers.push_back(Answer::No);
    editor.NewProject();
    InsertTexts(1);
    EXPECT_EQ(Object(1).Text, "New Text 3");
}

TEST_F(EditorPanel, ANewTextTakesThePanelDefaultsAndTheSelectedFont) {
    const int entry = static_cast<int>(editor.Panel().Fonts.size()) - 1;
    InsertTexts(1);
    editor.FontChosen(entry);
    InsertTexts(1);
    const TextObject& o = Object(2);
    EXPECT_EQ(o.Height, 1);
    EXPECT_EQ(o.XLocation, 0);
    EXPECT_EQ(o.YLocation, 0);
    EXPECT_EQ(o.Angle, 0);
    EXPECT_EQ(o.Radius, 1);
    EXPECT_EQ(o.Align, 3);
    EXPECT_EQ(o.Spacing, 50);
    EXPECT_EQ(o.Scaling, 50);
    EXPECT_EQ(o.vSpacing, 50);
    EXPECT_EQ(o.Mirror, TextMirror::None);
    EXPECT_EQ(o.OnArc, FlagOff);
    EXPECT_EQ(o.Font, editor.Panel().Fonts[static_cast<std::size_t>(entry)].Path);
    EXPECT_EQ(o.Selected, FlagOn);
    EXPECT_EQ(Object(1).Selected, FlagOff);
    const PanelState& panel = editor.Panel();
    EXPECT_TRUE(panel.Enabled);
    EXPECT_EQ(panel.Numbers, (std::array<std::string, 5>{"1.0", "0.0", "0.0", "0.0", "1.0"}));
    EXPECT_EQ(panel.AlignOption, 2);
    EXPECT_EQ(panel.SliderLabels[1], "Width Scaling - 50");
    EXPECT_FALSE(Object(2).Elements.empty());
}

struct NumberCase {
    const char* Typed;
    double Height;
};

class NumberBox : public EditorTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberBox, ReadsTheLeadingNumberAndKeepsTheValueWhenNoneFits) {
    InsertTexts(1);
    editor.NumberEdited(NumberField::Height, "4");
    editor.NumberEdited(NumberField::Height, GetParam().Typed);
    EXPECT_EQ(Object(1).Height, GetParam().Height);
    EXPECT_EQ(editor.Panel().Numbers[0], GetParam().Typed); // the box keeps what was typed
    EXPECT_EQ(Object(1).Elements, FreshLayout(Object(1)));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberBox,
                         ::testing::Values(NumberCase{"12a", 12},  // reading stops at the letter
                                           NumberCase{"", 0},      // nothing readable
                                           NumberCase{"1e999", 4}, // too large: unchanged
                                           NumberCase{"-2.5", -2.5}));

TEST_F(EditorPanel, PropertyChangesReachEverySelectedObjectButTheTextOnlyTheCurrentOne) {
    InsertTexts(4);
    Select({1, 2, 3});
    editor.SliderMoved(Slider::Scaling, 80);
    editor.OnArcClicked(true);
    editor.NumberEdited(NumberField::Radius, "6");
    for (std::size_t p : {1, 2, 3}) {
        EXPECT_EQ(Object(p).Scaling, 80);
        EXPECT_EQ(Object(p).OnArc, FlagOn);
        EXPECT_EQ(Object(p).Radius, 6);
        EXPECT_EQ(Object(p).Elements, FreshLayout(Object(p)));
    }
    EXPECT_EQ(Object(4).Scaling, 50);
    editor.TextEdited("only this");
    EXPECT_EQ(Object(3).Text, "only this");
    EXPECT_EQ(Object(1).Text, "New Text 1");

    Select({2});
    editor.SliderMoved(Slider::Spacing, 10);
    EXPECT_EQ(Object(2).Spacing, 10);
    EXPECT_EQ(Object(1).Spacing, 50);
}

TEST_F(EditorPanel, ArcLabelsFollowTheArcBox) {
    InsertTexts(1);
    editor.OnArcClicked(true);
    EXPECT_EQ(editor.Panel().XLabel, "Text X Center");
    EXPECT_EQ(editor.Panel().YLabel, "Text Y Center");
    EXPECT_EQ(editor.Panel().AngleLabel, "Text Start Angle");
    EXPECT_TRUE(editor.Panel().ArcControlsEnabled);
    editor.OnArcClicked(false);
    EXPECT_EQ(editor.Panel().XLabel, "Text X Location");
    EXPECT_EQ(editor.Panel().YLabel, "Text Y Location");
    EXPECT_EQ(editor.Panel().AngleLabel, "Text At Angle");
    EXPECT_FALSE(editor.Panel().ArcControlsEnabled);
}

TEST_F(EditorPanel, DoubleClickingASliderLabelResetsItTo50) {
    InsertTexts(1);
    editor.SliderMoved(Slider::Scaling, 90);
    const auto serial = editor.Panel().FillSerial;
    editor.SliderLabelDoubleClicked(Slider::Scaling);
    EXPECT_EQ(Object(1).Scaling, 50);
    EXPECT_EQ(editor.Panel().Sliders[1], 50);
    EXPECT_EQ(editor.Panel().SliderLabels[1], "Width Scaling - 50");
    EXPECT_GT(editor.Panel().FillSerial, serial);
}

TEST_F(EditorPanel, DuplicateAndDeleteReportWhatTheyDid) {
    InsertTexts(3);
    Select({1, 3});
    editor.DuplicateSelectedText();
    EXPECT_EQ(editor.StatusBar().Message, "Created 2 new objects");
    ASSERT_EQ(Objects().size(), 5u);
    EXPECT_EQ(Object(1).Selected, FlagOff);
    EXPECT_EQ(Object(4).Selected, FlagOn);
    EXPECT_EQ(Object(5).Text, "New Text 3");
    EXPECT_EQ(Object(5).Elements, Object(3).Elements);
    Select({2});
    editor.DuplicateSelectedText();
    EXPECT_EQ(editor.StatusBar().Message, "Created 1 new object");
    editor.DeleteSelectedText();
    EXPECT_EQ(editor.StatusBar().Message, "Deleted 1 text object");
    editor.DeleteSelectedText();
    EXPECT_EQ(editor.StatusBar().Message, "Deleted 0 text objects");
    EXPECT_FALSE(editor.Panel().Enabled);
}

TEST_F(EditorPanel, KeysTypedShowTheirCode) {
    InsertTexts(1);
    editor.KeyTyped('a');
    EXPECT_EQ(editor.StatusBar().Message, "97");
}

TEST_F(EditorPanel, RefusesControlCharactersTypedIntoTheText) {
    InsertTexts(1);
    editor.TextEdited("New\tText 1");
    EXPECT_EQ(Object(1).Text, "New Text 1");
    EXPECT_EQ(editor.StatusBar().Message, RefusedCharacterMessage('\t'));
    editor.TextEdited("New\r\nText 1");
    EXPECT_EQ(Object(1).Text, "New\r\nText 1");

    EXPECT_TRUE(editor.TypingAllowed("\xC3\xA9\n"));    // é and a line break
    EXPECT_FALSE(editor.TypingAllowed("\xE4\xB8\xAD")); // 中 has no code there
    EXPECT_EQ(editor.StatusBar().Message, RefusedCharacterMessage(U'\u4E2D'));
}

TEST_F(EditorPanel, RemovingEmptyTextsKeepsLineBreaks) {
    InsertTexts(3);
    Select({1});
    editor.TextEdited("  ");
    Select({2});
    editor.TextEdited("\r\n");
    editor.RemoveEmptyTexts();
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Object(1).Text, "\r\n");
    EXPECT_FALSE(editor.Panel().Enabled);
}

// A project from a file with values the panel cannot show exactly: editing another property and
// saving writes every one of them back unchanged.
TEST_F(EditorPanel, AnEditNeverRewritesWhatTheUserDidNotChange) {
    TempDir dir;
    const std::string longText(5000, 'x');
    const std::string file =
        "[Vexograph Project File]\r\n\r\n[Text Object]\r\nFont = " + settings.FontFiles.front() +
        "\r\nText = \"" + longText +
        "\"\r\nHeight = 0.3333\r\nX Location = 123456.7891\r\n"
        "Y Location = 2.0\r\nAngle = 12.345\r\nOn Arc =  0 \r\n"
        "Arc CCW =  0 \r\nArc Radius = 1.0\r\nText Alignment = 12\r\n"
        "Spacing = 150\r\nScaling = 50\r\nLine Spacing = -5\r\n"
        "Mirror = 7\r\n\r\n";
    const std::string path = dir.Write("odd.vxp", file);
    ASSERT_TRUE(editor.OpenProjectFile(path));
    Select({1});
    EXPECT_EQ(editor.Panel().AlignOption, -1);
    EXPECT_EQ(editor.Panel().Sliders[0], 100);
    EXPECT_EQ(editor.Panel().SliderLabels[0], "Character Spacing - 150");
    EXPECT_EQ(editor.Panel().Text, longText);

    editor.NumberEdited(NumberField::YLocation, "3");
    editor.NumberEdited(NumberField::YLocation, "2");
    editor.SliderMoved(Slider::Scaling, 50);
    editor.RecordPendingChange();
    ASSERT_TRUE(editor.SaveProject());
    EXPECT_EQ(ReadBytes(path), file);
}

TEST_F(EditorPanel, TheFontListCarriesPathsAndARefreshChangesNoObject) {
    InsertTexts(2);
    TempDir dir;
    ui.Files.push_back(dir.File("f.vxp"));
    ASSERT_TRUE(editor.SaveProject());
    const std::vector<TextObject> before = Objects();
    std::reverse(settings.FontFiles.begin(), settings.FontFiles.end());
    editor.RefreshFontList();
    EXPECT_EQ(Objects(), before);
    EXPECT_FALSE(editor.IsModified());
    const PanelState& panel = editor.Panel();
    ASSERT_GE(panel.FontIndex, 0);
    EXPECT_EQ(panel.Fonts[static_cast<std::size_t>(panel.FontIndex)].Path, Object(2).Font);
    for (const FontEntry& entry : panel.Fonts) {
        EXPECT_EQ(entry.Label, ToUpperAscii(GetFileName(entry.Path)));
    }
    editor.FontChosen(static_cast<int>(panel.Fonts.size()) - 1);
    EXPECT_EQ(Object(2).Font, panel.Fonts.back().Path);
}

TEST_F(EditorPanel, WithoutFontsTheListSaysSoAndChoosingDoesNothing) {
    InsertTexts(1);
    settings.FontFiles.clear();
    editor.RefreshFontList();
    ASSERT_EQ(editor.Panel().Fonts.size(), 1u);
    EXPECT_EQ(editor.Panel().Fonts[0].Label, "No Fonts Loaded");
    EXPECT_EQ(editor.Panel().FontIndex, 0);
    const std::string before = Object(1).Font;
    editor.FontChosen(0);
    EXPECT_EQ(Object(1).Font, before);
}

TEST(TypedText, RefusesWhatWindows1252CannotHold) {
    EXPECT_EQ(FirstRefusedCharacter("Caf\xC3\xA9 \xE2\x82\xAC 12\r\n"), std::nullopt); // é €
    EXPECT_EQ(FirstRefusedCharacter("a\xE4\xB8\xAD"), U'\u4E2D');
    EXPECT_EQ(FirstRefusedCharacter("a\tb"), U'\t');
    EXPECT_EQ(FirstRefusedCharacter("\xC2\x81"), U'\u0081'); // undefined in Windows-1252
    EXPECT_EQ(FirstRefusedCharacter("\xC3"), U'\uFFFD');     // cut short
    EXPECT_EQ(RefusedCharacterMessage(U'\u4E2D').substr(0, 16), "Character U+4E2D");
}

TEST(TypedText, LimitsApplyOnlyToGrowingText) {
    EXPECT_TRUE(WithinTypingLimit(8, 9, MaxNumberLength));
    EXPECT_FALSE(WithinTypingLimit(9, 10, MaxNumberLength));
    EXPECT_TRUE(WithinTypingLimit(5000, 4999, MaxTextLength)); // shortening a long text
    EXPECT_FALSE(WithinTypingLimit(5000, 5001, MaxTextLength));
}

} // namespace
} // namespace vexo::test
