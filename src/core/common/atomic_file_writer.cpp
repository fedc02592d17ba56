#include "core/common/atomic_file_writer.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vexo {

namespace {

// The disk is asked to start storing a file after every this many bytes.
constexpr std::uint64_t WritebackStep = std::uint64_t{8} << 20;

// "REASON: PATH", the form of every error this writer reports.
std::string DescribeErrno(int code, const std::string& path) {
    return std::generic_category().message(code) + ": " + path;
}

} // namespace

AtomicFileWriter::~AtomicFileWriter() {
    Abort();
}

bool AtomicFileWriter::Open(const std::string& targetPath) {
    Abort();
    error_.clear();
    writeFailed_ = false;
    written_ = 0;
    writebackStarted_ = 0;
    target_ = targetPath;
    const std::filesystem::path target(targetPath);
    const std::string name = target.filename().string();
    if (name.empty()) {
        error_ = "Invalid file name: " + targetPath;
        return false;
    }
    // The temporary file lives beside the target so that the final rename stays on one file
    // system and is atomic.
    tempPath_ = (target.parent_path() / ("." + name + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(tempPath_.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = DescribeErrno(errno, targetPath);
        tempPath_.clear();
        return false;
    }
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        error_ = DescribeErrno(errno, targetPath);
        ::close(fd);
        std::remove(tempPath_.c_str());
        tempPath_.clear();
        return false;
    }
    return true;
}

void AtomicFileWriter::Write(std::string_view bytes) {
    if (file_ == nullptr || writeFailed_ || bytes.empty()) {
        return;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        writeFailed_ = true;
        error_ = DescribeErrno(errno, target_);
        return;
    }
    written_ += bytes.size();
    if (written_ - writebackStarted_ >= WritebackStep) {
        StartWriteback();
    }
}

// Large files are handed to the disk while they are still being written, so that the final sync
// waits only for the last few megabytes instead of the whole file.
void AtomicFileWriter::StartWriteback() {
#ifdef SYNC_FILE_RANGE_WRITE
    if (std::fflush(file_) == 0) {
        // Only a request to start: it neither waits nor reports anything the final sync will not.
        ::sync_file_range(::fileno(file_), static_cast<off_t>(writebackStarted_),
                          static_cast<off_t>(written_ - writebackStarted_), SYNC_FILE_RANGE_WRITE);
    }
#endif
    writebackStarted_ = written_;
}

void AtomicFileWriter::WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

bool AtomicFileWriter::ReadBack(std::uint64_t offset, char* data, std::size_t size) {
    if (file_ == nullptr || writeFailed_ || offset > written_ || size > written_ - offset ||
        std::fflush(file_) != 0) {
        return false;
    }
    const int fd = ::fileno(file_);
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (file_ == nullptr) {
        if (error_.empty()) {
            error_ = "File not open: " + target_;
        }
        return false;
    }
    bool ok = !writeFailed_;
    if (ok && std::fflush(file_) != 0) {
        ok = false;
        error_ = DescribeErrno(errno, target_);
    }
    if (ok && ::fsync(::fileno(file_)) != 0) {
        ok = false;
        error_ = DescribeErrno(errno, target_);
    }
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        error_ = DescribeErrno(errno, target_);
    }
    file_ = nullptr;
    if (ok) {
        // Keep the permissions an existing file had; a new file gets the usual 0666 & ~umask
        // instead of mkstemp's 0600.
        std::error_code error;
        auto status = std::filesystem::status(target_, error);
        if (!error && std::filesystem::exists(status)) {
            std::filesystem::permissions(tempPath_, status.permissions(), error);
        } else {
            mode_t mask = ::umask(0);
            ::umask(mask);
            std::filesystem::permissions(tempPath_,
                                         static_cast<std::filesystem::perms>(0666 & ~mask), error);
        }
        if (std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
            ok = false;
            error_ = DescribeErrno(errno, target_);
        }
    }
    if (!ok) {
        std::remove(tempPath_.c_str());
    }
    tempPath_.clear();
    return ok;
}

void AtomicFileWriter::Abort() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        std::remove(tempPath_.c_str());
        tempPath_.clear();
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view content, std::string* error) {
    AtomicFileWriter writer;
    if (!writer.Open(path)) {
        if (error != nullptr) {
            *error = writer.Error();
        }
        return false;
    }
    writer.Write(content);
    if (!writer.Commit()) {
        if (error != nullptr) {
            *error = writer.Error();
        }
        return false;
    }
    return true;
}

} // namespace vexo
