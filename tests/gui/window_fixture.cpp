/*
 * Gives each GUI test a main window whose settings, startup state and dialogs all live in the
 * test's own temporary home. Open builds the INI store, runs startup over it and creates the
 * window with that store, the scripted ui and the scripted pickers. It must be called before
 * Window, Model, Action, Trigger, Find, Message or Caption, because window_ is empty until then.
 * Close writes the store only when the window actually closed.
 */
#include "window_fixture.h"

#include <cstdlib>

#include <QLabel>
#include <QTest>

namespace vexo::test {

WindowTest::WindowTest() : iniPath(home.File("settings.ini")) {
    // The per-user font folder lies in the test's own folder.
    EXPECT_EQ(::setenv("XDG_DATA_HOME", home.File("data").c_str(), 1), 0);
}

// Destroys the window first, before the store, ui and pickers it was handed as references are
// destroyed.
WindowTest::~WindowTest() {
    window_.reset();
}

void WindowTest::Open() {
    store = std::make_unique<QtSettingsStore>(iniPath);
    // Startup reads the store, so anything a test writes to the INI must be written before Open.
    state = RunStartup(*store, BuildProgramFolder());
    window_ = std::make_unique<gui::MainWindow>(
        gui::MainWindowEnvironment{state.Settings, state.Font, *store, &ui, &pickers});
    window_->Start();
    window_->show();
    // Window shortcuts (Ctrl+Z, Insert) act only in the active window.
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

bool WindowTest::Close() {
    const bool closed = window_->close();
    // A refused close, such as Cancel at the save question, leaves the INI file exactly as it was.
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
    // A missing action has already been reported by Action, and the test goes on without a crash.
    if (QAction* action = Action(id)) {
        action->trigger();
    }
}

QString WindowTest::Message() {
    return Find<QLabel>("sbarMsg")->text();
}

QString WindowTest::Caption() {
    QString title = window_->windowTitle();
    // Removes the window-modified placeholder so captions compare the same whether or not the
    // document has changes.
    title.remove(QStringLiteral("[*]"));
    return title;
}

} // namespace vexo::test
