#include "core/common/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace vexo {

namespace {
constexpr std::size_t ChunkSize = 1 << 16;

// Position of the first CR or LF in [from, to), or `to`. memchr is much faster than a byte loop.
const char* FindLineEnd(const char* from, const char* to) {
    const void* lf = std::memchr(from, '\n', static_cast<std::size_t>(to - from));
    const char* limit = lf != nullptr ? static_cast<const char*>(lf) : to;
    const void* cr = std::memchr(from, '\r', static_cast<std::size_t>(limit - from));
    return cr != nullptr ? static_cast<const char*>(cr) : limit;
}

constexpr std::size_t ReadSize = std::size_t{1} << 18;
} // namespace

LineReader::LineReader(const std::string& path, std::size_t maxLineLength)
    : maxLineLength_(maxLineLength) {
    std::error_code error;
    if (path.empty() || std::filesystem::is_directory(path, error)) {
        return;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ != nullptr) {
        auto size = std::filesystem::file_size(path, error);
        fileSize_ = error ? 0 : static_cast<std::uint64_t>(size);
        // Room for a whole kept line plus a read, so a bounded line never needs a larger buffer.
        buffer_.resize(maxLineLength_ + ReadSize);
    }
}

LineReader::LineReader(BytesInMemory memory, std::size_t maxLineLength)
    : inMemory_(true), memory_(memory.Bytes), maxLineLength_(maxLineLength) {
    end_ = memory_.size();
    eof_ = true; // everything is already there: Fill has nothing to add
    fileSize_ = memory_.size();
}

LineReader::~LineReader() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool LineReader::Fill() {
    if (eof_ || failed_ || file_ == nullptr) {
        return false;
    }
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size()) {
        buffer_.resize(buffer_.size() * 2); // an unbounded line that does not fit yet
    }
    std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    end_ += got;
    if (got == 0) {
        if (std::ferror(file_)) {
            failed_ = true;
        } else {
            eof_ = true;
        }
        return false;
    }
    return true;
}

void LineReader::Consume(std::size_t count) {
    begin_ += count;
    bytesRead_ += count;
}

bool LineReader::Next(std::string_view& line) {
    if (!IsOpen()) {
        return false;
    }
    if (pendingCR_) {
        // A CR ended the previous line at the end of the buffer: drop the LF of a CR LF pair.
        if (begin_ == end_) {
            Fill();
        }
        if (begin_ < end_ && Base()[begin_] == '\n') {
            Consume(1);
        }
        pendingCR_ = false;
        if (failed_) {
            return false;
        }
    }
    bool cut = false; // the line is longer than maxLineLength_: its head is in longLine_
    std::size_t scanned = 0;
    while (true) {
        const char* base = Base();
        const char* stop = FindLineEnd(base + begin_ + scanned, base + end_);
        if (stop != base + end_) {
            const auto length = static_cast<std::size_t>(stop - (base + begin_));
            line = cut ? std::string_view(longLine_)
                       : std::string_view(base + begin_, maxLineLength_ == 0
                                                             ? length
                                                             : std::min(length, maxLineLength_));
            const bool isCR = *stop == '\r';
            Consume(length + 1);
            if (isCR) {
                if (begin_ < end_) {
                    if (base[begin_] == '\n') {
                        Consume(1);
                    }
                } else {
                    pendingCR_ = true;
                }
            }
            return true;
        }
        scanned = end_ - begin_;
        if (maxLineLength_ != 0 && !cut && scanned >= maxLineLength_) {
            longLine_.assign(base + begin_, maxLineLength_);
            cut = true;
        }
        if (cut) {
            // Drop what was scanned; only the head of the line is kept.
            Consume(scanned);
            scanned = 0;
        }
        if (!Fill()) {
            if (failed_) {
                return false;
            }
            if (cut) {
                line = longLine_;
                return true;
            }
            if (end_ > begin_) {
                line = std::string_view(Base() + begin_, end_ - begin_);
                Consume(end_ - begin_);
                return true;
            }
            return false;
        }
    }
}

bool LineReader::Next(std::string& line) {
    std::string_view view;
    if (!Next(view)) {
        return false;
    }
    line.assign(view);
    return true;
}

std::optional<std::vector<std::string>> ReadAllLines(const std::string& path) {
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line)) {
        lines.emplace_back(line);
    }
    if (reader.Failed()) {
        return std::nullopt;
    }
    return lines;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    CappedFileRead read = ReadFileBytesUpTo(path, std::numeric_limits<std::size_t>::max());
    if (read.Fault != FileReadFault::None) {
        return std::nullopt;
    }
    return std::move(read.Bytes);
}

CappedFileRead ReadFileBytesUpTo(const std::string& path, std::size_t maxBytes) {
    CappedFileRead read;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        read.Fault = FileReadFault::CannotOpen;
        read.OpenError = EISDIR;
        return read;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        read.OpenError = errno;
        read.Fault = std::filesystem::exists(path, error) ? FileReadFault::CannotOpen
                                                          : FileReadFault::Missing;
        return read;
    }
    char chunk[ChunkSize];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (got > maxBytes - read.Bytes.size()) {
            read.Fault = FileReadFault::TooLarge;
            break;
        }
        read.Bytes.append(chunk, got);
    }
    if (read.Fault == FileReadFault::None && std::ferror(file) != 0) {
        read.Fault = FileReadFault::Unreadable;
    }
    std::fclose(file);
    if (read.Fault != FileReadFault::None) {
        read.Bytes.clear();
    }
    return read;
}

} // namespace vexo
