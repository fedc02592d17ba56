// The TrueType conversion's font chooser over the installed fonts (DejaVu with TrueType outlines,
// Cantarell with CFF outlines): a family typed or clicked comes with its regular face, only
// convertible families are offered, and the choice names the file of the chosen face.
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/truetype/font_catalogue.h"
#include "gui/truetype_font_dialog.h"

namespace vexo::test {
namespace {

TEST(TrueTypeFontDialog, ATypedFamilyComesWithItsRegularFace) {
    gui::TrueTypeFontDialog dialog(ConvertibleFonts(), FontPick{}, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(
        dialog.FamilyList()->findItems(QStringLiteral("Cantarell"), Qt::MatchExactly).isEmpty())
        << "CFF outlines cannot be converted";

    QLineEdit* family = dialog.FamilyBox();
    family->setFocus();
    for (auto [typed, name, file] :
         {std::tuple{"DejaVu Sans", "DejaVu Sans", "/DejaVuSans.ttf"},
          {"dejavu serif", "DejaVu Serif", "/DejaVuSerif.ttf"},
          {"DejaVu Sans M", "DejaVu Sans Mono", "/DejaVuSansMono.ttf"}}) {
        family->selectAll();
        QTest::keyClicks(family, QString::fromUtf8(typed));
        const std::optional<FontPick> pick = dialog.Chosen();
        ASSERT_TRUE(pick) << typed;
        EXPECT_EQ(pick->FaceName, name);
        EXPECT_EQ(pick->Style, "Book") << typed;
        EXPECT_FALSE(pick->Bold || pick->Italic) << typed;
        EXPECT_TRUE(pick->FilePath.ends_with(file)) << pick->FilePath;
        EXPECT_EQ(family->text(), QString::fromUtf8(typed)) << "the typed text stays";
    }
    (void)dialog.grab().save(QStringLiteral(VEXO_BUILD_DIR) + QStringLiteral("/ttf-chooser.png"));

    // A family reached with the arrow keys comes with its regular face too.
    family->selectAll();
    QTest::keyClicks(family, QStringLiteral("DejaVu Sans"));
    QTest::keyClick(family, Qt::Key_Down);
    EXPECT_EQ(dialog.Chosen()->FaceName, "DejaVu Sans Mono");
    EXPECT_EQ(dialog.Chosen()->Style, "Book");

    // No such family: nothing to convert, Ok is off.
    family->selectAll();
    QTest::keyClicks(family, QStringLiteral("Nowhere Grotesk"));
    EXPECT_FALSE(dialog.Chosen());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isEnabled());
}

TEST(TrueTypeFontDialog, ASlantedFaceChosenOnPurposeIsOfferedAgainNextTime) {
    std::optional<FontPick> first;
    {
        gui::TrueTypeFontDialog dialog(ConvertibleFonts(), FontPick{"DejaVu Serif"}, nullptr);
        QListWidget* styles = dialog.StyleList();
        const QList<QListWidgetItem*> found =
            styles->findItems(QStringLiteral("Bold Italic"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        styles->setCurrentItem(found.front());
        first = dialog.Chosen();
    }
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Bold && first->Italic);
    EXPECT_TRUE(first->FilePath.ends_with("/DejaVuSerif-BoldItalic.ttf")) << first->FilePath;

    gui::TrueTypeFontDialog again(ConvertibleFonts(), *first, nullptr);
    ASSERT_TRUE(again.Chosen());
    EXPECT_EQ(again.Chosen()->FilePath, first->FilePath);
    EXPECT_EQ(again.FamilyBox()->text(), QStringLiteral("DejaVu Serif"));
}

} // namespace
} // namespace vexo::test
