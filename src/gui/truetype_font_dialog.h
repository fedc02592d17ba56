// The font chooser of the TrueType conversion: the installed families that the conversion can
// read, their faces, and a sample. A family chosen by typing or clicking comes with its regular
// face, so a converted font is upright unless a slanted face is chosen on purpose.
#pragma once

#include <optional>
#include <vector>

#include <QDialog>

#include "core/editor/pickers.h"
#include "core/truetype/font_catalogue.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vexo::gui {

class TrueTypeFontDialog final : public QDialog {
    Q_OBJECT

public:
    // Opens on the preset's face when it is listed, else on the first family.
    TrueTypeFontDialog(std::vector<InstalledFamily> families, const FontPick& preset,
                       QWidget* parent);

    // The chosen face; nothing while no family is chosen.
    std::optional<FontPick> Chosen() const;

    QLineEdit* FamilyBox() const { return familyBox_; }
    QListWidget* FamilyList() const { return familyList_; }
    QListWidget* StyleList() const { return styleList_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void FamilyTyped(const QString& text);
    // Shows family row's faces with face selected (the regular one when face is nothing).
    void ShowFamily(int row, std::optional<std::size_t> face);
    void ShowSample();

    std::vector<InstalledFamily> families_;
    int pointSize_ = 12;
    QLineEdit* familyBox_ = nullptr;
    QListWidget* familyList_ = nullptr;
    QListWidget* styleList_ = nullptr;
    QLabel* sample_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace vexo::gui
