/*
 * Builds the Batch dialog's widgets and binds them to BatchDialogModel. Every widget event goes
 * through Run, which forwards it to the model and then calls Show to refill all widgets from the
 * model's choices. The model is therefore the only state, and the widgets mirror it. Show sets
 * updating_ while it fills the widgets, and Run drops any events that arrive in that time. The
 * preview sink receives record 1's texts on each preview and nullptr once when the dialog closes.
 * Closing also asks the model to remember the choices.
 */
#include "gui/batch_dialog.h"

#include <exception>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/qt_text.h"

namespace vexo::gui {

namespace {

// Path boxes are converted with the path conversions, and all other boxes as plain text.
bool IsPath(BatchBox box) {
    return box == BatchBox::DataFile || box == BatchBox::OutputFolder;
}

// Zero margins let the row line up with the form's other fields.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return row;
}

} // namespace

// BuildLayout must run first, because Show and ShowPreview read the widgets it creates.
BatchDialog::BatchDialog(BatchDialogContext context, PreviewSink showPreview, QWidget* parent)
    : QDialog(parent), model_(std::move(context)), showPreview_(std::move(showPreview)) {
    setObjectName(QStringLiteral("frmBatch"));
    setWindowTitle(tr("Batch"));
    BuildLayout();
    Show();
    ShowPreview();
}

// Records the edit under its enum index, so Box() and Show find it.
QLineEdit* BatchDialog::AddBox(BatchBox box, const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    boxes_[static_cast<std::size_t>(box)] = edit;
    // textEdited fires only on user edits, not on setText, so Show's refills never send the text
    // back to the model.
    connect(edit, &QLineEdit::textEdited, this, [this, box](const QString& text) {
        Run([&] { model_.SetBox(box, IsPath(box) ? ToCorePath(text) : ToCore(text)); });
    });
    return edit;
}

void BatchDialog::BuildLayout() {
    auto* form = new QFormLayout;

    AddBox(BatchBox::DataFile, "txtDataFile");
    auto* browseData = new QPushButton(tr("Browse..."), this);
    browseData->setObjectName(QStringLiteral("cmdBrowseData"));
    connect(browseData, &QPushButton::clicked, this,
            [this] { Run([this] { (void)model_.BrowseDataFile(); }); });
    form->addRow(tr("Data file (CSV, optional):"),
                 Row(this, {Box(BatchBox::DataFile), browseData}));

    serial_ = new QCheckBox(tr("Serial numbers"), this);
    serial_->setObjectName(QStringLiteral("chkSerial"));
    connect(serial_, &QCheckBox::clicked, this,
            [this](bool on) { Run([&] { model_.SetSerial(on); }); });
    // Show enables this row only when serial numbers are on.
    serialRow_ =
        Row(this, {new QLabel(tr("Start"), this), AddBox(BatchBox::SerialStart, "txtStart"),
                   new QLabel(tr("Count"), this), AddBox(BatchBox::SerialCount, "txtCount"),
                   new QLabel(tr("Step"), this), AddBox(BatchBox::SerialStep, "txtStep")});
    form->addRow(serial_, serialRow_);

    AddBox(BatchBox::OutputFolder, "txtOutputFolder");
    auto* browseFolder = new QPushButton(tr("Browse..."), this);
    browseFolder->setObjectName(QStringLiteral("cmdBrowseFolder"));
    connect(browseFolder, &QPushButton::clicked, this,
            [this] { Run([this] { (void)model_.BrowseOutputFolder(); }); });
    form->addRow(tr("Output folder:"), Row(this, {Box(BatchBox::OutputFolder), browseFolder}));
    form->addRow(tr("File name pattern:"), AddBox(BatchBox::NamePattern, "txtNamePattern"));
    // The fields are typed into the project's texts and the name pattern: say how. Lines of their
    // own, so the note never needs more height than the dialog gives it.
    auto* syntax = new QLabel(
        tr("Fields in the texts and the file name pattern:\n"
           "  {row} the record's number;  {col:Name} the data file's column Name\n"
           "  {serial}, {serial:05} padded with zeros, {serial:5:100} with blanks from 100\n"
           "  {date}, {date:%d.%m.%Y} with %Y %y %m %d %H %M %S;  {{ and }} give one brace"),
        this);
    syntax->setObjectName(QStringLiteral("lblFieldSyntax"));
    syntax->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* output = new QGroupBox(tr("Output"), this);
    auto* outputLayout = new QVBoxLayout(output);
    perRecord_ = new QRadioButton(tr("One program per record"), output);
    perRecord_->setObjectName(QStringLiteral("optPerRecord"));
    sheet_ = new QRadioButton(tr("One sheet with every record"), output);
    sheet_->setObjectName(QStringLiteral("optSheet"));
    connect(perRecord_, &QRadioButton::clicked, this,
            [this] { Run([this] { model_.SetSheet(false); }); });
    connect(sheet_, &QRadioButton::clicked, this,
            [this] { Run([this] { model_.SetSheet(true); }); });
    // Show enables these boxes only when one sheet is chosen.
    sheetRow_ =
        Row(output, {new QLabel(tr("Columns"), output), AddBox(BatchBox::Columns, "txtColumns"),
                     new QLabel(tr("Rows"), output), AddBox(BatchBox::Rows, "txtRows"),
                     new QLabel(tr("DX"), output), AddBox(BatchBox::DX, "txtDX"),
                     new QLabel(tr("DY"), output), AddBox(BatchBox::DY, "txtDY")});
    outputLayout->addWidget(perRecord_);
    outputLayout->addWidget(sheet_);
    outputLayout->addWidget(sheetRow_);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("lblPreview"));
    message_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    auto* preview = buttons->addButton(tr("Preview"), QDialogButtonBox::ActionRole);
    preview->setObjectName(QStringLiteral("cmdPreview"));
    auto* write = buttons->addButton(tr("Write Programs"), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("cmdWrite"));
    // Enter runs the batch.
    write->setDefault(true);
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(preview, &QPushButton::clicked, this, [this] { Run([this] { ShowPreview(); }); });
    connect(write, &QPushButton::clicked, this, [this] { Run([this] { RunBatch(); }); });
    // Close rejects, which passes through done() below.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(syntax);
    layout->addWidget(output);
    layout->addWidget(message_);
    layout->addWidget(buttons);
}

// Show runs after every event, even one that threw, so the widgets always match the model. A
// std::exception's text goes to the message line; other exceptions are dropped. If Show itself
// throws, updating_ is cleared so later events are not ignored for good.
void BatchDialog::Run(const std::function<void()>& event) {
    if (updating_) {
        return;
    }
    try {
        event();
    } catch (const std::exception& failure) {
        message_->setText(QString::fromUtf8(failure.what()));
    } catch (...) {
    }
    try {
        Show();
    } catch (...) {
        updating_ = false;
    }
}

void BatchDialog::Show() {
    updating_ = true;
    const BatchChoices& choices = model_.Choices();
    for (std::size_t i = 0; i < BatchBoxCount; ++i) {
        const auto box = static_cast<BatchBox>(i);
        const QString text =
            IsPath(box) ? FromCorePath(choices.Boxes[i]) : FromCore(choices.Boxes[i]);
        // setText moves the cursor, so writing only changed text keeps the cursor in a box that is
        // being typed into.
        if (boxes_[i]->text() != text) {
            boxes_[i]->setText(text);
        }
    }
    serial_->setChecked(choices.Serial);
    serialRow_->setEnabled(choices.Serial);
    perRecord_->setChecked(!choices.Sheet);
    sheet_->setChecked(choices.Sheet);
    sheetRow_->setEnabled(choices.Sheet);
    updating_ = false;
}

QString BatchDialog::PreviewMessage() const {
    return message_->text();
}

// On failure the sink is not called, and the message says why.
void BatchDialog::ShowPreview() {
    const Result<std::vector<TextObject>> texts = model_.Preview();
    if (!texts) {
        message_->setText(tr("No preview: ") + FromCore(texts.Error().Description()));
        return;
    }
    // A successful preview clears any earlier message.
    message_->setText({});
    if (showPreview_) {
        showPreview_(&texts.Value());
    }
}

void BatchDialog::RunBatch() {
    UserInterface& ui = model_.Ui();
    const std::string title = model_.Title();
    // The callback may run after the dialog is gone. QPointer turns null then, and the title is
    // copied, not borrowed.
    QPointer<BatchDialog> self(this);
    const Status started = model_.Run([self, &ui, title](const BatchRunEnd& end) {
        // A fault is a warning; what was written stays in the dialog for the user to read.
        if (end.Fault) {
            // A fault is warned about even when the dialog no longer exists.
            ui.Warn(title, end.Message);
        } else if (self != nullptr) {
            self->message_->setText(FromCore(end.Message));
        }
    });
    // A run that could not start is warned about here; the callback is left to report a run that
    // did start.
    if (!started) {
        ui.Warn(title, started.Description());
    }
}

// Choices are remembered on every way of closing, accept or reject.
void BatchDialog::done(int result) {
    try {
        model_.Remember();
    } catch (...) {
        // Not remembering the choices must not keep the dialog from closing.
    }
    if (showPreview_) {
        // The sink is told once to show the project again, then cleared so that a second done()
        // calls it no more.
        showPreview_(nullptr);
        showPreview_ = nullptr;
    }
    QDialog::done(result);
}

} // namespace vexo::gui
