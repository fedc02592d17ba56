// The outcome of every fallible reader, writer and command: Status for work without a value,
// Result<T> for work that produces one. Callers turn a failure into their own message (a message
// box, or one line on standard error and an exit status); nothing recovers error texts from a
// message sink.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace vexo {

enum class StatusKind {
    Ok,
    NotFound,    // an input file does not exist
    Input,       // an input is unreadable or invalid
    Unsupported, // an input is valid but of a kind this program cannot use
    Generator,   // the content could not be produced (invalid options, a non-finite coordinate)
    Output,      // the output could not be created or written
    Cancelled,   // the user stopped the work
};

class [[nodiscard]] Status {
public:
    Status() = default;
    static Status Success() { return {}; }
    // code carries a number the user sees with the description (e.g. "53 - File not found").
    static Status Fail(StatusKind kind, std::string description, std::string file = {},
                       std::int32_t code = 0) {
        Status status;
        status.kind_ = kind == StatusKind::Ok ? StatusKind::Input : kind;
        status.description_ = std::move(description);
        status.file_ = std::move(file);
        status.code_ = code;
        return status;
    }

    bool Ok() const { return kind_ == StatusKind::Ok; }
    explicit operator bool() const { return Ok(); }
    StatusKind Kind() const { return kind_; }
    const std::string& Description() const { return description_; }
    const std::string& File() const { return file_; }
    std::int32_t Code() const { return code_; }

    // The same failure about another file (a reader's status re-addressed by its caller).
    Status WithFile(std::string file) const {
        Status status = *this;
        status.file_ = std::move(file);
        return status;
    }

    friend bool operator==(const Status&, const Status&) = default;

private:
    StatusKind kind_ = StatusKind::Ok;
    std::string description_;
    std::string file_;
    std::int32_t code_ = 0;
};

// A value, or the failed status that prevented it.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : data_(std::move(value)) {}
    // A failure; a successful status here would leave no value, so it counts as an input fault.
    Result(Status failure)
        : data_(failure.Ok() ? Status::Fail(StatusKind::Input, "no value") : std::move(failure)) {}

    bool Ok() const { return data_.index() == 0; }
    explicit operator bool() const { return Ok(); }
    T& Value() & { return std::get<0>(data_); }
    const T& Value() const& { return std::get<0>(data_); }
    T&& Value() && { return std::get<0>(std::move(data_)); }
    const Status& Error() const { return std::get<1>(data_); }
    // The status of the work: Success when a value is held.
    Status ToStatus() const { return Ok() ? Status::Success() : Error(); }

private:
    std::variant<T, Status> data_;
};

} // namespace vexo
