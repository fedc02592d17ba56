#include "core/common/staged_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "core/common/atomic_file_writer.h"
#include "core/common/paths.h"

namespace vexo {

namespace {

constexpr int MaxNameAttempts = 100;

namespace fs = std::filesystem;

// fsync of one file or folder, for systems without a sync of the whole file system.
bool SyncPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

Status OutputFailure(int code, const std::string& path) {
    return Status::Fail(StatusKind::Output, DescribeErrno(code, path), path);
}

} // namespace

StagedFiles::~StagedFiles() {
    Abandon();
}

StagedFiles::StagedFiles(StagedFiles&& other) noexcept
    : folder_(std::move(other.folder_)), staging_(std::exchange(other.staging_, {})),
      createdFolder_(std::exchange(other.createdFolder_, {})), names_(std::move(other.names_)) {}

StagedFiles& StagedFiles::operator=(StagedFiles&& other) noexcept {
    if (this != &other) {
        Abandon();
        folder_ = std::move(other.folder_);
        staging_ = std::exchange(other.staging_, {});
        createdFolder_ = std::exchange(other.createdFolder_, {});
        names_ = std::move(other.names_);
    }
    return *this;
}

std::string StagedFiles::OutputPath(std::size_t index) const {
    return JoinPath(folder_, names_[index]);
}

Status StagedFiles::MakeStagingFolder() {
    std::error_code error;
    if (!fs::exists(folder_, error)) {
        // Remember the highest folder made here, to take it away again on Abandon.
        fs::path highest = folder_;
        while (highest.has_parent_path() && highest.parent_path() != highest &&
               !fs::exists(highest.parent_path(), error)) {
            highest = highest.parent_path();
        }
        fs::create_directories(folder_, error);
        if (error) {
            return Status::Fail(StatusKind::Output, error.message() + ": " + folder_, folder_);
        }
        createdFolder_ = highest.string();
    }
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        const std::string path = JoinPath(folder_, ".vexograph-staged-" + RandomNameSuffix());
        if (fs::create_directory(path, error)) {
            staging_ = path;
            return Status::Success();
        }
        if (error) {
            return Status::Fail(StatusKind::Output, error.message() + ": " + folder_, folder_);
        }
    }
    return OutputFailure(EEXIST, folder_);
}

Status StagedFiles::Add(const std::string& name, std::string_view content) {
    const std::string output = JoinPath(folder_, name);
    if (staging_.empty()) {
        if (const Status made = MakeStagingFolder(); !made) {
            return made;
        }
    }
    // Refused here rather than at the rename, so that nothing is replaced before it shows.
    std::error_code error;
    if (fs::is_directory(output, error)) {
        return OutputFailure(EISDIR, output);
    }
    if (IsReadOnlyFile(output)) {
        return Status::Fail(StatusKind::Output, "The file is read-only: " + output, output);
    }
    const std::string staged = JoinPath(staging_, name);
    std::FILE* file = std::fopen(staged.c_str(), "wbx");
    if (file == nullptr) {
        return OutputFailure(errno, output);
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        const int code = !written ? writeError : errno;
        std::remove(staged.c_str());
        return OutputFailure(code, output);
    }
    names_.push_back(name);
    return Status::Success();
}

Status StagedFiles::Commit(const SystemTuning& tuning, Progress& progress) {
    if (staging_.empty()) {
        return Status::Success();
    }
    if (!tuning.SyncFileSystem(staging_)) {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (!SyncPath(JoinPath(staging_, names_[i]))) {
                const Status failure = OutputFailure(errno, OutputPath(i));
                Abandon();
                return failure;
            }
        }
    }
    std::vector<std::string> made;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const std::string output = OutputPath(i);
        const std::string staged = JoinPath(staging_, names_[i]);
        std::error_code error;
        const fs::file_status previous = fs::status(output, error);
        const bool existed = !error && fs::exists(previous);
        if (existed) {
            // A replaced program keeps the permissions its file had.
            fs::permissions(staged, previous.permissions(), error);
        }
        if (std::rename(staged.c_str(), output.c_str()) != 0) {
            const Status failure = OutputFailure(errno, output);
            for (const std::string& path : made) {
                fs::remove(path, error);
            }
            Abandon();
            return failure;
        }
        if (!existed) {
            made.push_back(output);
        }
        (void)progress.Report(i + 1, names_.size());
    }
    // The renames themselves, made durable; the contents already are.
    if (!tuning.SyncFileSystem(folder_)) {
        SyncPath(folder_);
    }
    std::error_code error;
    fs::remove(staging_, error);
    staging_.clear();
    createdFolder_.clear();
    return Status::Success();
}

void StagedFiles::Abandon() {
    std::error_code error;
    if (!staging_.empty()) {
        fs::remove_all(staging_, error);
        staging_.clear();
    }
    if (!createdFolder_.empty()) {
        // Only empty folders go: fs::remove refuses the others.
        for (fs::path folder = folder_; !folder.empty(); folder = folder.parent_path()) {
            if (!fs::remove(folder, error) || folder == fs::path(createdFolder_)) {
                break;
            }
        }
        createdFolder_.clear();
    }
}

} // namespace vexo
