// Reading and writing text files as bytes (Windows-1252 character codes). Readers end a line at
// CR LF, at a lone CR and at a lone LF: files edited on this platform often lose their CRs, and a
// file read as one single line would silently lose everything. Writers end lines with CR LF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Streams the lines of a file without holding it whole in memory.
class LineReader {
public:
    // With a maximum line length, a longer line is cut there and the rest of it skipped, so memory
    // stays bounded whatever the file holds; 0 keeps lines of any length.
    explicit LineReader(const std::string& path, std::size_t maxLineLength = 0);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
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

    std::FILE* file_ = nullptr;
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

// Writes a file atomically: the content goes to a temporary file beside the target, which replaces
// the target only on Commit. A writer destroyed without Commit removes its temporary file and
// leaves any previous file untouched.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false (with Error()) when that is impossible.
    bool Open(const std::string& targetPath);
    void Write(std::string_view bytes);
    // Writes the text followed by CR LF.
    void WriteLine(std::string_view text);
    // Flushes, syncs and renames over the target; false (with Error()) on any failure.
    bool Commit();
    // Drops the temporary file.
    void Abort();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Error() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    std::string target_;
    std::string tempPath_;
    std::string error_;
    bool writeFailed_ = false;
};

// Writes the whole content atomically; false with a description in *error on failure.
bool WriteFileAtomically(const std::string& path, std::string_view content,
                         std::string* error = nullptr);

} // namespace vexo
