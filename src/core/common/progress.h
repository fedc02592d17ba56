// Long work (reading a large drawing, laying out a large project, printing) reports how far it
// got and asks whether to go on. The editor answers from a progress dialog with Cancel, in its
// own thread; the command line does not ask. Nothing in the core processes user-interface
// events.
#pragma once

#include <cstdint>

namespace vexo {

class Progress {
public:
    virtual ~Progress() = default;
    // done of total units (bytes, characters, objects) are finished; total 0 means unknown.
    // Returns false when the work is to stop as soon as it can.
    [[nodiscard]] virtual bool Report(std::uint64_t done, std::uint64_t total) = 0;
};

// Goes on whatever happens: for work nobody watches.
class NoProgress final : public Progress {
public:
    bool Report(std::uint64_t, std::uint64_t) override { return true; }
};

} // namespace vexo
