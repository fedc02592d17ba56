// A main window over the shipped fonts, with its settings in a temporary INI file and scripted
// dialogs, for the GUI tests. Nothing here opens a modal dialog.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <gtest/gtest.h>

#include "core/editor/user_interface.h"
#include "core/settings/startup.h"
#include "gui/main_window.h"
#include "platform/qt_settings_store.h"
#include "support/temp_dir.h"

namespace vexo::test {

// Answers from scripts and records every call; a question without a scripted answer fails the
// test and cancels.
class ScriptedUi final : public UserInterface {
public:
    struct Call {
        std::string Kind; // "ask", "open", "save", "text", "warn"
        std::string Title;
        std::string Text;
    };

    Answer AskYesNoCancel(std::string_view title, std::string_view text) override;
    std::optional<std::string> ChooseFileToOpen(std::string_view title,
                                                const std::vector<FileFilter>& filters,
                                                std::string_view initialName) override;
    std::optional<std::string> ChooseFileToSave(std::string_view title,
                                                const std::vector<FileFilter>& filters,
                                                std::string_view initialName) override;
    std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                       std::string_view defaultText) override;
    void Warn(std::string_view title, std::string_view text) override;

    int Count(std::string_view kind) const;

    std::deque<Answer> Answers;
    std::deque<std::optional<std::string>> Files; // nothing = the user cancels
    std::vector<Call> Calls;

private:
    std::optional<std::string> NextFile(std::string_view kind, std::string_view title,
                                        std::string_view initialName);
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    // Creates and shows the window over the settings read from the INI file.
    void Open();
    // Closes the window as its close box does and writes the store; true when it closed.
    bool Close();
    gui::MainWindow& Window() { return *window_; }
    const Editor& Model() { return window_->Model(); }
    QAction* Action(const char* id);
    void Trigger(const char* id);
    template <typename W> W* Find(const char* name) {
        W* widget = window_->findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Message();
    QString Caption();
    std::string ReadIni() const { return ReadBytes(iniPath); }

    TempDir home;
    std::string iniPath;
    std::unique_ptr<QtSettingsStore> store;
    StartupState state;
    ScriptedUi ui;

private:
    std::unique_ptr<gui::MainWindow> window_;
};

} // namespace vexo::test
