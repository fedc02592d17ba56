// Streams the lines of a DXF file for the pair reader. DXF lines are short, so a line longer than
// MaxLineLength is cut there (the rest of it is skipped): memory stays bounded whatever the file
// holds, and the whole file is never in memory. Lines end at CR LF, a lone CR or a lone LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vexo {

class DxfLineSource {
public:
    static constexpr std::size_t MaxLineLength = 65536;

    explicit DxfLineSource(const std::string& path);
    ~DxfLineSource();
    DxfLineSource(const DxfLineSource&) = delete;
    DxfLineSource& operator=(const DxfLineSource&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The next line without its end, valid until the next call. False at the end of the file or
    // when reading fails (then Failed() is true).
    bool Next(std::string_view& line);
    bool Failed() const { return failed_; }
    std::uint64_t BytesRead() const { return bytesRead_; }
    std::uint64_t FileSize() const { return fileSize_; }

private:
    bool Fill();
    void Consume(std::size_t count);

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_; // BufferSize bytes, filled as read
    static constexpr std::size_t BufferSize = MaxLineLength + (1 << 18);
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    bool pendingCR_ = false; // the last line ended at a CR that may be followed by its LF
    std::string longLine_;   // the kept head of a line longer than MaxLineLength
    std::uint64_t bytesRead_ = 0;
    std::uint64_t fileSize_ = 0;
};

// Leading and trailing blanks (spaces) removed.
std::string_view TrimSpaces(std::string_view text);

} // namespace vexo
