// The "Text Settings" frame: every property of the current text object but its text. Show copies
// the editor's panel state into the widgets with their signals blocked, so a fill is never taken
// for an edit; the signals below are the user's own edits.
#pragma once

#include <array>
#include <string>

#include <QGroupBox>

#include "core/editor/panel_state.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace vexo::gui {

class ClickLabel;

class SettingsPanel final : public QGroupBox {
    Q_OBJECT

public:
    explicit SettingsPanel(QWidget* parent);

    void Show(const PanelState& panel);

    QLineEdit* NumberBox(NumberField field) const { return numbers_[Index(field)]; }
    QSlider* SliderControl(Slider slider) const { return sliders_[Index(slider)]; }
    ClickLabel* SliderCaption(Slider slider) const { return sliderLabels_[Index(slider)]; }
    // The controls whose loss of the keyboard focus records a pending edit.
    QList<QWidget*> EditingControls() const;

signals:
    void numberEdited(vexo::NumberField field, const std::string& text);
    void onArcClicked(bool checked);
    void arcCCWClicked(bool checked);
    void alignClicked(int option);
    void mirrorClicked(int mirror);
    void sliderMoved(vexo::Slider slider, int value);
    void sliderLabelDoubleClicked(vexo::Slider slider);
    void fontChosen(int entry);
    void editRefused(const std::string& message);

private:
    template <typename E> static std::size_t Index(E e) { return static_cast<std::size_t>(e); }
    void OnNumberEdited(NumberField field, const QString& text);
    void ShowFonts(const PanelState& panel);

    QComboBox* fonts_ = nullptr;
    std::array<QLineEdit*, 5> numbers_{};
    std::array<std::string, 5> shownNumbers_; // what the editor holds; a refused edit returns
    QLabel* xLabel_ = nullptr;
    QLabel* yLabel_ = nullptr;
    QLabel* angleLabel_ = nullptr;
    QLabel* radiusLabel_ = nullptr;
    QCheckBox* onArc_ = nullptr;
    QCheckBox* arcCCW_ = nullptr;
    std::array<QSlider*, 3> sliders_{};
    std::array<ClickLabel*, 3> sliderLabels_{};
    QButtonGroup* mirror_ = nullptr;
    QButtonGroup* align_ = nullptr;
    std::vector<FontEntry> shownFonts_;
};

} // namespace vexo::gui
