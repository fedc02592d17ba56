#include "gui/settings_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/editor/typed_text.h"
#include "gui/click_label.h"
#include "gui/qt_text.h"

namespace vexo::gui {

namespace {

constexpr std::array<const char*, 5> NumberNames = {"txtHeight", "txtXLoc", "txtYLoc", "txtAngle",
                                                    "txtArcRadius"};
constexpr std::array<const char*, 3> SliderNames = {"Slider1", "Slider2", "Slider3"};
constexpr std::array<const char*, 3> SliderLabelNames = {"lblSpacing", "lblScaling", "lblvSpacing"};

void SetText(QLabel* label, const std::string& text) {
    const QString shown = FromCore(text);
    if (label->text() != shown) {
        label->setText(shown);
    }
}

} // namespace

SettingsPanel::SettingsPanel(QWidget* parent) : QGroupBox(tr("Text Settings"), parent) {
    setObjectName(QStringLiteral("frmSettings"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    auto addRow = [&](QWidget* label, QWidget* control) {
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    };

    fonts_ = new QComboBox(this);
    fonts_->setObjectName(QStringLiteral("cmbFonts"));
    fonts_->setEditable(false);
    fonts_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fonts_->setMinimumContentsLength(12);
    addRow(new QLabel(tr("Font"), this), fonts_);
    connect(fonts_, &QComboBox::currentIndexChanged, this, &SettingsPanel::fontChosen);

    std::array<QLabel*, 5> numberLabels{};
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(NumberNames[i]));
        box->setAlignment(Qt::AlignRight);
        numbers_[i] = box;
        const auto field = static_cast<NumberField>(i);
        connect(box, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { OnNumberEdited(field, text); });
        numberLabels[i] = new QLabel(this);
    }
    numberLabels[Index(NumberField::Height)]->setText(tr("Text Height"));
    xLabel_ = numberLabels[Index(NumberField::XLocation)];
    xLabel_->setObjectName(QStringLiteral("lblXLocation"));
    yLabel_ = numberLabels[Index(NumberField::YLocation)];
    yLabel_->setObjectName(QStringLiteral("lblYLocation"));
    angleLabel_ = numberLabels[Index(NumberField::Angle)];
    angleLabel_->setObjectName(QStringLiteral("lblTextAngle"));
    radiusLabel_ = numberLabels[Index(NumberField::Radius)];
    radiusLabel_->setObjectName(QStringLiteral("lblArcRadius"));
    radiusLabel_->setText(tr("Arc Radius"));
    for (NumberField field : {NumberField::Height, NumberField::XLocation, NumberField::YLocation,
                              NumberField::Angle}) {
        addRow(numberLabels[Index(field)], numbers_[Index(field)]);
    }

    onArc_ = new QCheckBox(tr("Text On Arc"), this);
    onArc_->setObjectName(QStringLiteral("chkTextOnArc"));
    connect(onArc_, &QCheckBox::clicked, this, &SettingsPanel::onArcClicked);
    grid->addWidget(onArc_, row++, 0, 1, 2);
    arcCCW_ = new QCheckBox(tr("Counter Clockwise Arc"), this);
    arcCCW_->setObjectName(QStringLiteral("chkArcCCW"));
    connect(arcCCW_, &QCheckBox::clicked, this, &SettingsPanel::arcCCWClicked);
    grid->addWidget(arcCCW_, row++, 0, 1, 2);
    addRow(radiusLabel_, numbers_[Index(NumberField::Radius)]);

    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        const auto slider = static_cast<Slider>(i);
        auto* label = new ClickLabel(this);
        label->setObjectName(QLatin1String(SliderLabelNames[i]));
        auto* control = new QSlider(Qt::Horizontal, this);
        control->setObjectName(QLatin1String(SliderNames[i]));
        control->setRange(0, 100);
        control->setPageStep(10);
        sliders_[i] = control;
        sliderLabels_[i] = label;
        connect(control, &QSlider::valueChanged, this,
                [this, slider](int value) { emit sliderMoved(slider, value); });
        connect(label, &ClickLabel::clicked, control, [control] { control->setFocus(); });
        connect(label, &ClickLabel::doubleClicked, this,
                [this, slider] { emit sliderLabelDoubleClicked(slider); });
        grid->addWidget(label, row++, 0, 1, 2);
        grid->addWidget(control, row++, 0, 1, 2);
    }

    mirror_ = new QButtonGroup(this);
    auto* mirrorRow = new QHBoxLayout;
    const std::array<std::pair<const char*, QString>, 3> mirrors = {
        std::pair{"optNoMirror", tr("No Mirror")}, std::pair{"optMirrorX", tr("Mirror X")},
        std::pair{"optMirrorY", tr("Mirror Y")}};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(mirrors[static_cast<std::size_t>(i)].second, this);
        option->setObjectName(QLatin1String(mirrors[static_cast<std::size_t>(i)].first));
        mirror_->addButton(option, i);
        mirrorRow->addWidget(option);
    }
    connect(mirror_, &QButtonGroup::idClicked, this, &SettingsPanel::mirrorClicked);
    grid->addLayout(mirrorRow, row++, 0, 1, 2);

    grid->addWidget(new QLabel(tr("Text Alignment"), this), row++, 0, 1, 2);
    // Option i stands in column i div 3 (left, centre, right) and row i mod 3 (top, middle,
    // bottom): Align 1..3 are the left column.
    align_ = new QButtonGroup(this);
    auto* alignGrid = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        auto* option = new QRadioButton(this);
        option->setObjectName(QStringLiteral("optAlign%1").arg(i));
        static constexpr std::array<const char*, 3> Columns = {"left", "centre", "right"};
        static constexpr std::array<const char*, 3> Rows = {"top", "middle", "bottom"};
        option->setToolTip(tr("Align %1 %2")
                               .arg(QLatin1String(Columns[static_cast<std::size_t>(i / 3)]),
                                    QLatin1String(Rows[static_cast<std::size_t>(i % 3)])));
        align_->addButton(option, i);
        alignGrid->addWidget(option, i % 3, i / 3, Qt::AlignCenter);
    }
    connect(align_, &QButtonGroup::idClicked, this, &SettingsPanel::alignClicked);
    auto* alignFrame = new QFrame(this);
    alignFrame->setFrameShape(QFrame::StyledPanel);
    alignFrame->setLayout(alignGrid);
    grid->addWidget(alignFrame, row++, 0, 1, 2, Qt::AlignHCenter);
    grid->setRowStretch(row, 1);

    Show(PanelState{});
}

QList<QWidget*> SettingsPanel::EditingControls() const {
    QList<QWidget*> controls{fonts_, onArc_, arcCCW_};
    for (QLineEdit* box : numbers_) {
        controls << box;
    }
    for (QSlider* slider : sliders_) {
        controls << slider;
    }
    return controls;
}

void SettingsPanel::OnNumberEdited(NumberField field, const QString& text) {
    QLineEdit* box = numbers_[Index(field)];
    std::string& shown = shownNumbers_[Index(field)];
    const std::optional<char32_t> refused = FirstRefusedCharacter(text.toStdString());
    const std::string bytes = ToCore(text);
    if (!refused && WithinTypingLimit(shown.size(), bytes.size(), MaxNumberLength)) {
        shown = bytes;
        emit numberEdited(field, bytes);
        return;
    }
    // Taken back as a length limit does it: the text and the cursor stay where they were.
    const int cursor =
        box->cursorPosition() - static_cast<int>(text.size() - FromCore(shown).size());
    box->setText(FromCore(shown));
    box->setCursorPosition(std::max(cursor, 0));
    if (refused) {
        emit editRefused(RefusedCharacterMessage(*refused));
    }
}

void SettingsPanel::ShowFonts(const PanelState& panel) {
    const bool same = std::equal(shownFonts_.begin(), shownFonts_.end(), panel.Fonts.begin(),
                                 panel.Fonts.end(), [](const FontEntry& a, const FontEntry& b) {
                                     return a.Label == b.Label && a.Path == b.Path;
                                 });
    if (!same) {
        fonts_->clear();
        for (const FontEntry& font : panel.Fonts) {
            // Each entry carries its full path: the font applied is always the font shown.
            fonts_->addItem(FromCore(font.Label), FromCorePath(font.Path));
        }
        shownFonts_ = panel.Fonts;
    }
    if (fonts_->currentIndex() != panel.FontIndex) {
        fonts_->setCurrentIndex(panel.FontIndex);
    }
}

void SettingsPanel::Show(const PanelState& panel) {
    QList<QObject*> silenced{fonts_, onArc_, arcCCW_, mirror_, align_};
    for (QLineEdit* box : numbers_) {
        silenced << box;
    }
    for (QSlider* slider : sliders_) {
        silenced << slider;
    }
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* object : silenced) {
        blockers.push_back(std::make_unique<QSignalBlocker>(object));
    }

    setEnabled(panel.Enabled);
    ShowFonts(panel);
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        shownNumbers_[i] = panel.Numbers[i];
        const QString text = FromCore(panel.Numbers[i]);
        if (numbers_[i]->text() != text) {
            numbers_[i]->setText(text);
        }
    }
    onArc_->setChecked(panel.OnArc);
    arcCCW_->setChecked(panel.ArcCCW);
    SetText(xLabel_, panel.XLabel);
    SetText(yLabel_, panel.YLabel);
    SetText(angleLabel_, panel.AngleLabel);
    arcCCW_->setEnabled(panel.ArcControlsEnabled);
    radiusLabel_->setEnabled(panel.ArcControlsEnabled);
    numbers_[Index(NumberField::Radius)]->setEnabled(panel.ArcControlsEnabled);
    for (std::size_t i = 0; i < sliders_.size(); ++i) {
        if (sliders_[i]->value() != panel.Sliders[i]) {
            sliders_[i]->setValue(panel.Sliders[i]);
        }
        SetText(sliderLabels_[i], panel.SliderLabels[i]);
    }
    if (QAbstractButton* mirror = mirror_->button(panel.Mirror)) {
        mirror->setChecked(true);
    }
    if (QAbstractButton* align = align_->button(panel.AlignOption)) {
        align->setChecked(true);
    } else if (align_->checkedButton() != nullptr) {
        // An alignment outside 1..9 (from a file) has no option to show.
        align_->setExclusive(false);
        align_->checkedButton()->setChecked(false);
        align_->setExclusive(true);
    }
}

} // namespace vexo::gui
