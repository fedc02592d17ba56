#include "core/editor/message_queue.h"

#include <algorithm>
#include <utility>

#include "core/common/number_format.h"
#include "core/common/text.h"

namespace vexo {

void MessageQueue::Warning(std::string_view title, std::string_view text) {
    const bool known = std::any_of(messages_.begin(), messages_.end(), [&](const Message& m) {
        return m.Title == title && m.Text == text;
    });
    if (!known) {
        messages_.push_back({std::string(title), std::string(text)});
    }
}

void MessageQueue::Flush(UserInterface& ui) {
    if (messages_.empty()) {
        return;
    }
    // Taken out first so a message raised while the box is open starts a new queue.
    std::vector<Message> messages = std::move(messages_);
    messages_.clear();
    if (messages.size() == 1) {
        ui.Warn(messages.front().Title, messages.front().Text);
        return;
    }
    std::string text;
    const std::size_t listed = std::min(messages.size(), MaxListed);
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0) {
            text += CRLF;
        }
        text += messages[i].Text;
        if (text.size() < 2 || text.substr(text.size() - 2) != CRLF) {
            text += CRLF;
        }
    }
    if (messages.size() > listed) {
        text += CRLF;
        text += "and " + FormatInteger(static_cast<long long>(messages.size() - listed)) + " more";
    }
    ui.Warn(messages.front().Title, text);
}

} // namespace vexo
