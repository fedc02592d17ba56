// The GUI tests run real widgets under Qt's offscreen platform, with the user's configuration
// folder pointed at a temporary one so no test reads or writes real settings.
#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const vexo::test::TempDir config;
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
