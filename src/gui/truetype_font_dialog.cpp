#include "gui/truetype_font_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vexo::gui {

namespace {

constexpr int SamplePointSize = 22;

QString NameOf(const InstalledFamily& family) {
    return QString::fromStdString(family.Name);
}

QString StyleOf(const InstalledFace& face) {
    return face.Style.empty() ? QStringLiteral("Regular") : QString::fromStdString(face.Style);
}

// The family named text without regard to case; with prefix, else the first whose name starts
// with it. -1 when none.
int FindFamily(const std::vector<InstalledFamily>& families, const QString& text, bool prefix) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) {
        return -1;
    }
    int first = -1;
    for (std::size_t i = 0; i < families.size(); ++i) {
        const QString name = NameOf(families[i]);
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return static_cast<int>(i);
        }
        if (prefix && first < 0 && name.startsWith(wanted, Qt::CaseInsensitive)) {
            first = static_cast<int>(i);
        }
    }
    return first;
}

// The preset's face within its family: the same file, else the same style name, else the same
// bold and italic; nothing leaves the choice to the regular face.
std::optional<std::size_t> PresetFace(const std::vector<InstalledFace>& faces,
                                      const FontPick& preset) {
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!preset.FilePath.empty() && faces[i].FilePath == preset.FilePath &&
            faces[i].FaceIndex == preset.FaceIndex) {
            return i;
        }
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!preset.Style.empty() && faces[i].Style == preset.Style) {
            return i;
        }
    }
    if (!preset.Bold && !preset.Italic) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].IsBold() == preset.Bold && faces[i].IsItalic() == preset.Italic) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

TrueTypeFontDialog::TrueTypeFontDialog(std::vector<InstalledFamily> families,
                                       const FontPick& preset, QWidget* parent)
    : QDialog(parent), families_(std::move(families)),
      pointSize_(preset.PointSize > 0 ? preset.PointSize : 12) {
    setObjectName(QStringLiteral("dlgTrueTypeFont"));
    setWindowTitle(tr("Convert True Type Font"));
    BuildLayout();

    int row = FindFamily(families_, QString::fromStdString(preset.FaceName), false);
    std::optional<std::size_t> face;
    if (row >= 0) {
        face = PresetFace(families_[static_cast<std::size_t>(row)].Faces, preset);
    } else if (!families_.empty()) {
        row = 0;
    }
    if (row >= 0) {
        familyBox_->setText(NameOf(families_[static_cast<std::size_t>(row)]));
    }
    ShowFamily(row, face);
}

void TrueTypeFontDialog::BuildLayout() {
    familyBox_ = new QLineEdit(this);
    familyBox_->setObjectName(QStringLiteral("txtFamily"));
    familyBox_->installEventFilter(this);
    familyList_ = new QListWidget(this);
    familyList_->setObjectName(QStringLiteral("lstFamilies"));
    for (const InstalledFamily& family : families_) {
        familyList_->addItem(NameOf(family));
    }
    styleList_ = new QListWidget(this);
    styleList_->setObjectName(QStringLiteral("lstStyles"));

    auto* familyLabel = new QLabel(tr("&Family:"), this);
    familyLabel->setBuddy(familyBox_);
    auto* styleLabel = new QLabel(tr("St&yle:"), this);
    styleLabel->setBuddy(styleList_);

    auto* sampleBox = new QGroupBox(tr("Sample"), this);
    sample_ = new QLabel(sampleBox);
    sample_->setObjectName(QStringLiteral("lblSample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(QFontMetrics(sample_->font()).height() * 3);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    auto* note = new QLabel(families_.empty()
                                ? tr("No font with TrueType outlines is installed.")
                                : tr("Only fonts with TrueType outlines can be converted: fonts "
                                     "with PostScript (CFF) or Type 1 outlines are not listed."),
                            this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(familyLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(familyBox_, 1, 0);
    grid->addWidget(familyList_, 2, 0);
    grid->addWidget(styleList_, 1, 1, 2, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(sampleBox);
    layout->addWidget(note);
    layout->addWidget(buttons);
    resize(560, 480);

    connect(familyBox_, &QLineEdit::textEdited, this, &TrueTypeFontDialog::FamilyTyped);
    connect(familyList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            familyBox_->setText(NameOf(families_[static_cast<std::size_t>(row)]));
        }
        ShowFamily(row, std::nullopt);
    });
    connect(styleList_, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
    for (QListWidget* list : {familyList_, styleList_}) {
        connect(list, &QListWidget::itemDoubleClicked, this, [this] {
            if (ok_->isEnabled()) {
                accept();
            }
        });
    }
}

void TrueTypeFontDialog::FamilyTyped(const QString& text) {
    ShowFamily(FindFamily(families_, text, true), std::nullopt);
}

void TrueTypeFontDialog::ShowFamily(int row, std::optional<std::size_t> face) {
    {
        const QSignalBlocker familySignals(familyList_);
        const QSignalBlocker styleSignals(styleList_);
        familyList_->setCurrentRow(row);
        styleList_->clear();
        if (row >= 0) {
            const std::vector<InstalledFace>& faces =
                families_[static_cast<std::size_t>(row)].Faces;
            for (const InstalledFace& each : faces) {
                styleList_->addItem(StyleOf(each));
            }
            styleList_->setCurrentRow(static_cast<int>(face.value_or(RegularFaceIndex(faces))));
            familyList_->scrollToItem(familyList_->item(row));
        }
    }
    ok_->setEnabled(row >= 0);
    ShowSample();
}

void TrueTypeFontDialog::ShowSample() {
    const std::optional<FontPick> pick = Chosen();
    if (!pick) {
        sample_->clear();
        return;
    }
    QFont font(QString::fromStdString(pick->FaceName));
    font.setStyleName(QString::fromStdString(pick->Style));
    font.setPointSize(SamplePointSize);
    sample_->setFont(font);
    sample_->setText(QStringLiteral("AaBbGgQq 0123"));
}

std::optional<FontPick> TrueTypeFontDialog::Chosen() const {
    const int row = familyList_->currentRow();
    const int style = styleList_->currentRow();
    if (row < 0 || style < 0) {
        return std::nullopt;
    }
    const InstalledFamily& family = families_[static_cast<std::size_t>(row)];
    const InstalledFace& face = family.Faces[static_cast<std::size_t>(style)];
    return FontPick{family.Name, face.IsBold(), face.IsItalic(), pointSize_,
                    face.Style,  face.FilePath, face.FaceIndex};
}

bool TrueTypeFontDialog::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the name box walk the family list, as in the platform's font dialogs.
    if (watched == familyBox_ && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            QKeyEvent copy(QEvent::KeyPress, key, press->modifiers());
            QCoreApplication::sendEvent(familyList_, &copy);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vexo::gui
