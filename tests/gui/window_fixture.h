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
#include "support/scripted_pickers.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace vexo::test {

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
    ScriptedPickers pickers;

private:
    std::unique_ptr<gui::MainWindow> window_;
};

} // namespace vexo::test
