// Messages raised while a command runs (a layout error for each of a hundred objects, a read
// failure) are collected here and shown once, after the command returns: identical messages
// once, at most MaxListed of them, then a line saying how many more there were.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/messages.h"
#include "core/editor/user_interface.h"

namespace vexo {

class MessageQueue final : public MessageSink {
public:
    static constexpr std::size_t MaxListed = 20;

    void Warning(std::string_view title, std::string_view text) override;
    bool Empty() const { return messages_.empty(); }
    // Shows what was collected as one warning (titled by the first message) and empties the queue.
    void Flush(UserInterface& ui);

private:
    struct Message {
        std::string Title;
        std::string Text;
    };
    std::vector<Message> messages_;
};

} // namespace vexo
