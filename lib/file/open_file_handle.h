#pragma once

#include <string>

#include "platform/file_system.h"

// A file held open through a file layer, closed when it goes out of scope
// (also when a script error unwinds the call).
class OpenFile {
public:
    OpenFile(FileSystem& files, const std::string& path, FileSystem::Access access,
             FileSystem::Creation creation)
        : files_(files), handle_(files.open_exclusive(path, access, creation)) {}
    ~OpenFile() {
        if (is_open()) files_.close(handle_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool is_open() const { return handle_ != FileSystem::invalid_handle; }
    FileSystem::Handle handle() const { return handle_; }

    // Closes now; true when the close succeeded.
    bool close() {
        bool closed = files_.close(handle_);
        handle_ = FileSystem::invalid_handle;
        return closed;
    }

private:
    FileSystem& files_;
    FileSystem::Handle handle_;
};
