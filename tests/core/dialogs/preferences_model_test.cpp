#include "core/dialogs/preferences_model.h"

#include <gtest/gtest.h>

#include "support/scripted_pickers.h"
#include "support/scripted_ui.h"

namespace vexo {
namespace {

class CountingCanvas final : public CanvasView {
public:
    void Invalidate() override { ++Invalidated; }
    void ZoomToExtents() override {}
    void CenterOn(double, double) override {}
    void ShowStartView() override {}
    int Invalidated = 0;
};

class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest() { settings.AppTitle = "Vexograph v2.61"; }

    AppSettings settings;
    test::ScriptedUi ui;
    test::ScriptedPickers pickers;
    CountingCanvas canvas;
    PreferencesModel model{settings, ui, pickers, canvas};
};

TEST(FilterExtension, KeepsLettersAndDigitsAsTypedAndDropsEverythingElse) {
    const struct {
        const char* Typed;
        const char* Kept;
    } cases[] = {
        {"nc1", "nc1"},  {"NgC", "NgC"}, {".nc", "nc"},      {"n-c", "nc"}, {"n c", "nc"},
        {"nc)|*", "nc"}, {"\r\n", ""},   {"tap\xE9", "tap"}, {"", ""},      {"1e999", "1e999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterExtension(c.Typed), c.Kept) << c.Typed;
    }
}

TEST(ReadGridInterval, RefusesWhatCannotBeAGridSpacing) {
    const struct {
        const char* Text;
        std::optional<double> Interval;
    } cases[] = {
        {"0.25", 0.25},           {" 2 mm", 2.0},           {"0.001", 0.001},
        {"0", std::nullopt},      {"-1", std::nullopt},     {"abc", std::nullopt},
        {"", std::nullopt},       {"0.0009", std::nullopt}, {"1e999", std::nullopt},
        {"-1e999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadGridInterval(c.Text), c.Interval) << c.Text;
    }
}

TEST_F(PreferencesTest, AnAcceptedIntervalIsAppliedAndDrawn) {
    EXPECT_EQ(model.GridText(GridBox::X), "1.0");
    EXPECT_TRUE(model.CommitGrid(GridBox::X, "0.25"));
    EXPECT_EQ(settings.GridX, 0.25);
    EXPECT_EQ(settings.GridY, 1);
    EXPECT_EQ(canvas.Invalidated, 1);
    EXPECT_EQ(model.GridText(GridBox::X), "0.25");
    EXPECT_EQ(ui.Count("warn"), 0);
}

TEST_F(PreferencesTest, ARefusedIntervalWarnsAndKeepsTheOldValue) {
    settings.GridY = 0.5;
    for (const char* text : {"0", "-2", "letters", "1e999", "0.0001"}) {
        EXPECT_FALSE(model.CommitGrid(GridBox::Y, text)) << text;
        EXPECT_EQ(settings.GridY, 0.5) << text;
    }
    EXPECT_EQ(canvas.Invalidated, 0);
    ASSERT_EQ(ui.Count("warn"), 5);
    EXPECT_EQ(ui.CallsOf("warn").front().Title, "Vexograph v2.61");
    EXPECT_EQ(ui.CallsOf("warn").front().Text, GridIntervalRefused);
    EXPECT_EQ(model.GridText(GridBox::Y), "0.5");
}

TEST_F(PreferencesTest, TheExtensionIsStoredFilteredAndMayBeEmpty) {
    model.CommitExtension("n.c1 ");
    EXPECT_EQ(settings.GCode.NCFileExt, "nc1");
    model.CommitExtension("");
    EXPECT_EQ(settings.GCode.NCFileExt, "");
}

TEST_F(PreferencesTest, AChosenColourGoesIntoItsRowAndIsDrawnCancelChangesNothing) {
    pickers.Colours = {0x123456, std::nullopt};
    EXPECT_TRUE(model.PickColour(6)); // the background drawing recolours at once
    EXPECT_EQ(settings.DXFColor, 0x123456);
    EXPECT_EQ(canvas.Invalidated, 1);
    EXPECT_EQ(pickers.CallsOf("colour").front().Text, std::to_string(0x808080)); // preset

    EXPECT_FALSE(model.PickColour(0));
    EXPECT_EQ(settings.BackgroundColor, 0xFFFFFF);
    EXPECT_EQ(canvas.Invalidated, 1);
}

TEST(PreferenceColour, RowsFollowTheDialogsOrder) {
    AppSettings s;
    const Colour* fields[] = {&s.BackgroundColor,   &s.ZeroLinesColor,      &s.TextColor,
                              &s.SelectedTextColor, &s.LocationMarkerColor, &s.GridColor,
                              &s.DXFColor};
    for (int row = 0; row < PreferenceColourCount; ++row) {
        EXPECT_EQ(&PreferenceColour(s, row), fields[row]) << row;
    }
    EXPECT_EQ(PreferenceColourCaption(0), "Background Color");
    EXPECT_EQ(PreferenceColourCaption(6), "Background Drawing Color");
    EXPECT_THROW((void)PreferenceColour(s, 7), std::out_of_range);
}

} // namespace
} // namespace vexo
