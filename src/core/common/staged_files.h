// Many files written as one: each is written into a hidden staging folder inside the folder of
// the outputs as soon as it is made, and none replaces its output until Commit. Commit makes them
// durable with one sync of the file system (SystemTuning::SyncFileSystem; file by file where
// the system has no such call) and only then renames them into place, so a run that fails or is
// given up leaves the folder as it was, and memory holds names, not contents.
//
// What a crash can leave: before Commit's renames, a hidden folder ".vexograph-staged-XXXXXX"
// with complete or partly written files beside the untouched outputs; during the renames, some
// outputs replaced by their complete new files (they were synced before the first rename), the
// others as they were, and their new files still in that hidden folder. Nothing is ever left
// half written under an output's own name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/progress.h"
#include "core/common/result.h"
#include "core/common/system_tuning.h"

namespace vexo {

class StagedFiles {
public:
    StagedFiles() = default;
    // Outputs go into folder (a file-system path), which is made when missing.
    explicit StagedFiles(std::string folder) : folder_(std::move(folder)) {}
    ~StagedFiles();
    StagedFiles(StagedFiles&& other) noexcept;
    StagedFiles& operator=(StagedFiles&& other) noexcept;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Writes content as the coming file folder/name (name: a plain file name). Fails (Output,
    // naming the output) when the folder or the staged file cannot be made or written, or the
    // output is a folder or a read-only file that Commit could not replace.
    [[nodiscard]] Status Add(const std::string& name, std::string_view content);

    // Makes every staged file durable and renames them into place, reporting the files done to
    // progress (whose answer is ignored: once renaming has begun it goes to the end). When a
    // rename fails, the outputs this commit made are removed again and the failure names the
    // output; outputs it replaced keep their new contents.
    [[nodiscard]] Status Commit(const SystemTuning& tuning, Progress& progress);

    // Removes the staged files, the staging folder and the output folder when it was made here
    // and is still empty.
    void Abandon();

    std::size_t Count() const { return names_.size(); }
    std::string OutputPath(std::size_t index) const;
    const std::string& Folder() const { return folder_; }

private:
    Status MakeStagingFolder();

    std::string folder_;
    std::string staging_;       // empty until the first Add
    std::string createdFolder_; // the highest folder Add made for the outputs, if any
    std::vector<std::string> names_;
};

} // namespace vexo
