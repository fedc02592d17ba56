// Writes a file atomically: the content goes to a temporary file beside the target, which replaces
// the target only on Commit. A writer destroyed without Commit removes its temporary file and
// leaves any previous file untouched.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false (with Error()) when that is impossible or the target is
    // a read-only file.
    bool Open(const std::string& targetPath);
    void Write(std::string_view bytes);
    // Writes the text followed by CR LF.
    void WriteLine(std::string_view text);
    // Reads back `size` bytes written so far, from `offset` on; false when they were not all
    // written or cannot be read. Writing out what is still buffered may fail: that is a write
    // failure (WriteFailed).
    bool ReadBack(std::uint64_t offset, char* data, std::size_t size);
    // Flushes, syncs and renames over the target; false (with Error()) on any failure.
    bool Commit();
    // Drops the temporary file.
    void Abort();
    bool IsOpen() const { return file_ != nullptr; }
    // A write has failed (disk full, file-size limit); Error() says why. A failure that follows
    // from it, such as a read-back of the lost bytes, is to be reported as this one.
    bool WriteFailed() const { return writeFailed_; }
    const std::string& Error() const { return error_; }

private:
    std::vector<char> buffer_; // outlives file_, which writes through it
    std::FILE* file_ = nullptr;
    std::string target_;
    std::string tempPath_;
    std::string error_;
    bool writeFailed_ = false;
    std::uint64_t written_ = 0;
};

// Six random letters or digits that make a temporary name unique beside others; each call gives
// new ones.
std::string RandomNameSuffix();

// "REASON: PATH", the form of every file error the writers report (code: an errno value).
std::string DescribeErrno(int code, const std::string& path);

// Writes the whole content atomically; false with a description in *error on failure.
bool WriteFileAtomically(const std::string& path, std::string_view content,
                         std::string* error = nullptr);

} // namespace vexo
