/*
 * Checks that MessageQueue collects warnings and that Flush shows them all in one call to the ui.
 * Repeated messages are shown once, and a long list shows its first twenty entries followed by a
 * count of the rest. Flush empties the queue, so a second Flush shows nothing.
 */
#include "core/editor/message_queue.h"

#include <string>

#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace vexo::test {
namespace {

TEST(MessageQueue, ShowsOneMessageAsItIs) {
    MessageQueue queue;
    ScriptedUi ui;
    // The same warning is queued twice, but the test expects it shown once and exactly as written,
    // with no list formatting around it.
    queue.Warning("Vexograph", "Invalid File Format!\r\n\r\n");
    queue.Warning("Vexograph", "Invalid File Format!\r\n\r\n");
    queue.Flush(ui);
    ASSERT_EQ(ui.Calls.size(), 1u);
    EXPECT_EQ(ui.Calls[0].Title, "Vexograph");
    EXPECT_EQ(ui.Calls[0].Text, "Invalid File Format!\r\n\r\n");
    EXPECT_TRUE(queue.Empty());
    queue.Flush(ui);
    EXPECT_EQ(ui.Calls.size(), 1u);
}

TEST(MessageQueue, ListsAtMostTwentyAndCountsTheRest) {
    MessageQueue queue;
    ScriptedUi ui;
    // There are 25 distinct texts, each queued twice. The repeats collapse to 25 entries, objects
    // 0 to 19 are listed, and the remaining 5 produce the 12-character tail "\r\nand 5 more".
    for (int i = 0; i < 25; ++i) {
        queue.Warning("T", "Error in StringToGeometry \r\nobject " + std::to_string(i));
        queue.Warning("T", "Error in StringToGeometry \r\nobject " + std::to_string(i));
    }
    queue.Flush(ui);
    ASSERT_EQ(ui.Calls.size(), 1u);
    const std::string& text = ui.Calls[0].Text;
    // Every listed entry, including the twentieth, is followed by "\r\n" before the count line.
    EXPECT_NE(text.find("object 19\r\n"), std::string::npos);
    EXPECT_EQ(text.find("object 20"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 12), "\r\nand 5 more");
}

} // namespace
} // namespace vexo::test
