// Speed hints a long one-shot job may give the operating system; they never change a result. The
// core asks for them through this interface and calls nothing beyond the standard library for
// them: the base class gives no hint, so the core and its tests build and behave the same on any
// system. The executable passes in the real one (platform/posix_system_tuning.h).
#pragma once

#include <cstddef>
#include <string>

namespace vexo {

class SystemTuning {
public:
    virtual ~SystemTuning() = default;

    // Called by a job that is about to build about `bytes` in many small lists and then end (the
    // command-line conversion). May change the heap for the rest of the process.
    virtual void PrepareHeapFor(std::size_t bytes) const { (void)bytes; }

    // Called on a fresh block of memory that is about to be filled once (a reader's element
    // chunks, its final list).
    virtual void AdviseFillOnce(void* data, std::size_t bytes) const {
        (void)data;
        (void)bytes;
    }

    // Makes everything written so far to the file system that holds the folder at path durable
    // at once, as a sync of each file would one by one (thousands of batch programs). False when
    // it cannot; the caller then syncs file by file.
    virtual bool SyncFileSystem(const std::string& path) const {
        (void)path;
        return false;
    }
};

// The hint-free tuning, for everyone who is given none.
const SystemTuning& NoSystemTuning();

} // namespace vexo
