#include "window_fixture.h"

#include <QLabel>
#include <QTest>

namespace vexo::test {

Answer ScriptedUi::AskYesNoCancel(std::string_view title, std::string_view text) {
    Calls.push_back({"ask", std::string(title), std::string(text)});
    if (Answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return Answer::Cancel;
    }
    const Answer answer = Answers.front();
    Answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedUi::NextFile(std::string_view kind, std::string_view title,
                                                std::string_view initialName) {
    Calls.push_back({std::string(kind), std::string(title), std::string(initialName)});
    if (Files.empty()) {
        ADD_FAILURE() << "unexpected file chooser: " << title;
        return std::nullopt;
    }
    std::optional<std::string> file = Files.front();
    Files.pop_front();
    return file;
}

std::optional<std::string> ScriptedUi::ChooseFileToOpen(std::string_view title,
                                                        const std::vector<FileFilter>&,
                                                        std::string_view initialName) {
    return NextFile("open", title, initialName);
}

std::optional<std::string> ScriptedUi::ChooseFileToSave(std::string_view title,
                                                        const std::vector<FileFilter>&,
                                                        std::string_view initialName) {
    return NextFile("save", title, initialName);
}

std::optional<std::string> ScriptedUi::AskText(std::string_view title, std::string_view prompt,
                                               std::string_view) {
    return NextFile("text", title, prompt);
}

void ScriptedUi::Warn(std::string_view title, std::string_view text) {
    Calls.push_back({"warn", std::string(title), std::string(text)});
}

int ScriptedUi::Count(std::string_view kind) const {
    int count = 0;
    for (const Call& call : Calls) {
        count += call.Kind == kind ? 1 : 0;
    }
    return count;
}

WindowTest::WindowTest() : iniPath(home.File("settings.ini")) {}

WindowTest::~WindowTest() {
    window_.reset();
}

void WindowTest::Open() {
    store = std::make_unique<QtSettingsStore>(iniPath);
    state = RunStartup(*store, BuildProgramFolder());
    window_ = std::make_unique<gui::MainWindow>(
        gui::MainWindowEnvironment{state.Settings, state.Font, *store, &ui});
    window_->Start();
    window_->show();
    // Window shortcuts (Ctrl+Z, Insert) act only in the active window.
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

bool WindowTest::Close() {
    const bool closed = window_->close();
    if (closed) {
        store->Sync();
    }
    return closed;
}

QAction* WindowTest::Action(const char* id) {
    QAction* action = window_->findChild<QAction*>(QLatin1String(id));
    EXPECT_NE(action, nullptr) << id;
    return action;
}

void WindowTest::Trigger(const char* id) {
    if (QAction* action = Action(id)) {
        action->trigger();
    }
}

QString WindowTest::Message() {
    return Find<QLabel>("sbarMsg")->text();
}

QString WindowTest::Caption() {
    QString title = window_->windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}

} // namespace vexo::test
