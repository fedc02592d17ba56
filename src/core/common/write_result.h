// The outcome of writing an output file: success, or which step failed and why. Callers turn it
// into their own message (a message box, a line on standard error and an exit status).
#pragma once

#include <string>

namespace vexo {

enum class WriteFailure {
    None,
    Generator, // the content could not be produced (invalid options, a non-finite coordinate)
    Output,    // the file could not be created or written
};

struct [[nodiscard]] WriteResult {
    WriteFailure Failure = WriteFailure::None;
    std::string Description;

    bool Ok() const { return Failure == WriteFailure::None; }
    static WriteResult Success() { return {}; }
    static WriteResult Fail(WriteFailure failure, std::string description) {
        return {failure, std::move(description)};
    }
};

} // namespace vexo
