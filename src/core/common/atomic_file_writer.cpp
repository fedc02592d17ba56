#include "core/common/atomic_file_writer.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <system_error>
#include <unistd.h>

#include "core/common/paths.h"

namespace vexo {

namespace {

// Names tried for the temporary file before giving up; a clash is already rare at the first.
constexpr int MaxNameAttempts = 100;
// The write buffer. The library's default follows the file system's block size (4 KiB to 1 MiB),
// so a write failure would show at a different call on every machine; one size makes it the same.
constexpr std::size_t BufferSize = 1 << 16;

// Seeded differently in every thread: the clock and the generator's address, and the system's
// random device where it has one.
std::mt19937_64 NameGenerator() {
    thread_local int anchor = 0;
    auto seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        reinterpret_cast<std::uintptr_t>(&anchor);
    try {
        seed ^= std::random_device{}();
    } catch (const std::exception&) {
        // The clock and the address alone still differ between threads and runs.
    }
    return std::mt19937_64(seed);
}

} // namespace

std::string RandomNameSuffix() {
    thread_local std::mt19937_64 random = NameGenerator();
    constexpr std::string_view Characters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, Characters.size() - 1);
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = Characters[pick(random)];
    }
    return suffix;
}

std::string DescribeErrno(int code, const std::string& path) {
    return std::generic_category().message(code) + ": " + path;
}

AtomicFileWriter::~AtomicFileWriter() {
    Abort();
}

bool AtomicFileWriter::Open(const std::string& targetPath) {
    Abort();
    error_.clear();
    writeFailed_ = false;
    written_ = 0;
    target_ = targetPath;
    const std::filesystem::path target(targetPath);
    const std::string name = target.filename().string();
    if (name.empty()) {
        error_ = "Invalid file name: " + targetPath;
        return false;
    }
    // The rename would replace a file its owner made read-only (even for root), so it is refused
    // here, once for every writer.
    if (IsReadOnlyFile(targetPath)) {
        error_ = "The file is read-only: " + targetPath;
        return false;
    }
    // The temporary file lives beside the target so that the final rename stays on one file
    // system and is atomic. "x" creates it only when no file of that name exists, so a name
    // another writer chose at the same moment is never shared; "+" lets ReadBack read it.
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        tempPath_ = (target.parent_path() / ("." + name + ".tmp-" + RandomNameSuffix())).string();
        errno = 0;
        file_ = std::fopen(tempPath_.c_str(), "w+bx");
        if (file_ != nullptr) {
            buffer_.resize(BufferSize);
            std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error_ = DescribeErrno(errno != 0 ? errno : EEXIST, targetPath);
    tempPath_.clear();
    return false;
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
}

void AtomicFileWriter::WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

bool AtomicFileWriter::ReadBack(std::uint64_t offset, char* data, std::size_t size) {
    if (file_ == nullptr || writeFailed_ || offset > written_ || size > written_ - offset) {
        return false;
    }
    // The bytes to read may still be in the buffer: writing them out is the write that fails
    // on a full disk or at the file-size limit, and is reported as such.
    if (std::fflush(file_) != 0) {
        writeFailed_ = true;
        error_ = DescribeErrno(errno, target_);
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
        // Keep the permissions an existing file had; a new file keeps the usual 0666 & ~umask
        // it was created with.
        std::error_code error;
        auto status = std::filesystem::status(target_, error);
        if (!error && std::filesystem::exists(status)) {
            std::filesystem::permissions(tempPath_, status.permissions(), error);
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
