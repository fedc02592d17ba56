// Reading text files as bytes (Windows-1252 character codes). Readers end a line at CR LF, at a
// lone CR and at a lone LF: files edited on this platform often lose their CRs, and a file read as
// one single line would silently lose everything. (Writers end lines with CR LF; see
// atomic_file_writer.h.)
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Bytes already in memory, to be read as the lines of a file; they must outlive the reader.
struct BytesInMemory {
    std::string_view Bytes;
};

// Streams the lines of a file without holding it whole in memory, or splits bytes in memory into
// the same lines (without copying them).
class LineReader {
public:
    // With a maximum line length, a longer line is cut there and the rest of it skipped, so memory
    // stays bounded whatever the file holds; 0 keeps lines of any length.
    explicit LineReader(const std::string& path, std::size_t maxLineLength = 0);
    explicit LineReader(BytesInMemory memory, std::size_t maxLineLength = 0);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool IsOpen() const { return file_ != nullptr || inMemory_; }
    // The next line without its end, valid until the next call; false at the end of the file or
    // on a read error.
    bool Next(std::string_view& line);
    // The same, copied.
    bool Next(std::string& line);
    // True when reading stopped because of an error rather than the end of the file.
    bool Failed() const { return failed_; }
    std::uint64_t BytesRead() const { return bytesRead_; }
    std::uint64_t FileSize() const { return fileSize_; }

private:
    bool Fill();
    void Consume(std::size_t count);
    const char* Base() const { return inMemory_ ? memory_.data() : buffer_.data(); }

    std::FILE* file_ = nullptr;
    bool inMemory_ = false;
    std::string_view memory_; // the bytes, with begin_ and end_ indexing them
    std::size_t maxLineLength_ = 0;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    bool pendingCR_ = false; // the previous line ended at a CR that may be followed by LF
    std::string longLine_;   // the kept head of a line longer than maxLineLength_
    std::uint64_t bytesRead_ = 0;
    std::uint64_t fileSize_ = 0;
};

// All lines of a file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> ReadAllLines(const std::string& path);

// The whole file as bytes, or nothing when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// A file read whole up to a limit. Reading stops at the limit, so a file that grows meanwhile or a
// device that never ends costs no more memory than the limit.
enum class FileReadFault { None, Missing, CannotOpen, Unreadable, TooLarge };
struct CappedFileRead {
    std::string Bytes;
    FileReadFault Fault = FileReadFault::None;
    int OpenError = 0; // errno when the file exists but cannot be opened
};
CappedFileRead ReadFileBytesUpTo(const std::string& path, std::size_t maxBytes);

} // namespace vexo
