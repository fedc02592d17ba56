// A temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <string>
#include <string_view>

namespace vexo::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path of a file inside the folder.
    std::string File(std::string_view name) const;
    // Writes bytes exactly as given and returns the file's path.
    std::string Write(std::string_view name, std::string_view bytes) const;

private:
    std::string path_;
};

// The whole file as bytes; empty when missing.
std::string ReadBytes(const std::string& path);

// Path of a file under tests/data.
std::string DataFile(std::string_view relative);

// The build tree's program folder (default.chr, Fonts/).
std::string BuildProgramFolder();

} // namespace vexo::test
