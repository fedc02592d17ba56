#include "core/dxfimport/dxf_line_source.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vexo {

namespace {
// Position of the first CR or LF in [from, to), or `to`. memchr is much faster than a byte loop.
const char* FindLineEnd(const char* from, const char* to) {
    const void* lf = std::memchr(from, '\n', static_cast<std::size_t>(to - from));
    const char* limit = lf != nullptr ? static_cast<const char*>(lf) : to;
    const void* cr = std::memchr(from, '\r', static_cast<std::size_t>(limit - from));
    return cr != nullptr ? static_cast<const char*>(cr) : limit;
}
} // namespace

DxfLineSource::DxfLineSource(const std::string& path) {
    std::error_code error;
    if (path.empty() || std::filesystem::is_directory(path, error)) {
        return;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ != nullptr) {
        auto size = std::filesystem::file_size(path, error);
        fileSize_ = error ? 0 : static_cast<std::uint64_t>(size);
        buffer_.reset(new char[BufferSize]); // uninitialised: only bytes read are looked at
    }
}

DxfLineSource::~DxfLineSource() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool DxfLineSource::Fill() {
    if (eof_ || failed_) {
        return false;
    }
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    std::size_t got = std::fread(buffer_.get() + end_, 1, BufferSize - end_, file_);
    end_ += got;
    if (got == 0) {
        if (std::ferror(file_) != 0) {
            failed_ = true;
        } else {
            eof_ = true;
        }
        return false;
    }
    return true;
}

void DxfLineSource::Consume(std::size_t count) {
    begin_ += count;
    bytesRead_ += count;
}

bool DxfLineSource::Next(std::string_view& line) {
    if (file_ == nullptr) {
        return false;
    }
    if (pendingCR_) {
        if (begin_ == end_) {
            Fill();
        }
        if (begin_ < end_ && buffer_[begin_] == '\n') {
            Consume(1);
        }
        pendingCR_ = false;
    }
    longLine_.clear();
    bool cut = false; // the line is longer than MaxLineLength: its head is in longLine_
    std::size_t scanned = 0;
    while (true) {
        const char* base = buffer_.get();
        const char* stop = FindLineEnd(base + begin_ + scanned, base + end_);
        if (stop != base + end_) {
            const std::size_t length = static_cast<std::size_t>(stop - (base + begin_));
            if (cut) {
                line = longLine_;
            } else {
                line = std::string_view(base + begin_, std::min(length, MaxLineLength));
            }
            const bool isCR = *stop == '\r';
            Consume(length + 1);
            if (isCR) {
                if (begin_ < end_) {
                    if (buffer_[begin_] == '\n') {
                        Consume(1);
                    }
                } else {
                    pendingCR_ = true;
                }
            }
            return true;
        }
        scanned = end_ - begin_;
        if (!cut && scanned >= MaxLineLength) {
            longLine_.assign(base + begin_, MaxLineLength);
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
                line = std::string_view(buffer_.get() + begin_, end_ - begin_);
                Consume(end_ - begin_);
                return true;
            }
            return false;
        }
    }
}

std::string_view TrimSpaces(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ') {
        ++first;
    }
    while (last > first && text[last - 1] == ' ') {
        --last;
    }
    return text.substr(first, last - first);
}

} // namespace vexo
