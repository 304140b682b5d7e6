#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file operations the file library relies on. One layer serves a script state:
// the system's files in the program; in tests an in-memory one, or one that watches
// the system's.
// A path holding a zero byte names nothing.
class FileSystem {
public:
    using Handle = int;
    static constexpr Handle invalid_handle = -1;

    enum class Access { read, write };
    enum class Creation {
        open_existing,  // fails when the file does not exist
        open_always,    // creates it when missing, keeps the content
        create_always,  // creates it when missing, empties it otherwise
    };

    // The most bytes one read, write or copy asks the system for: Linux moves at most
    // about 2 GiB a call, and Windows counts them in 32 bits.
    static constexpr std::size_t largest_call = std::size_t{1} << 30;
    // The bytes a copy through a buffer moves at a time.
    static constexpr std::size_t copy_piece = std::size_t{1} << 20;

    // Attribute word bits.
    static constexpr uint32_t read_only_attribute = 1;
    static constexpr uint32_t folder_attribute = 16;
    static constexpr uint32_t file_attribute = 32;

    struct Status {
        int64_t size = 0;
    };

    struct Entry {
        uint32_t attributes = 0;
        std::string long_name;   // as stored in the directory
        std::string short_name;  // no short names here: the long name
    };

    struct FolderItem {
        std::string name;
        bool is_folder = false;
    };

    virtual ~FileSystem() = default;

    // Size of what `path` names (a file or a folder); nothing when it names nothing.
    virtual std::optional<Status> status(const std::string& path) = 0;
    // True when both paths name one existing file or folder: the same device and inode.
    virtual bool same_file(const std::string& first, const std::string& second) = 0;

    // Opens a file (never a folder; for reading, only a regular file, whose size the
    // status tells) for one access, keeping every other cooperating process out while
    // it is open: fails when another holds it. An emptied file is emptied only once
    // it is held.
    virtual Handle open_exclusive(const std::string& path, Access access, Creation creation) = 0;
    // The size of an open file, or nothing when the system cannot tell it.
    virtual std::optional<int64_t> size(Handle handle) = 0;
    // Reads up to `count` bytes at the current position; 0 at the end or on failure.
    virtual std::size_t read(Handle handle, char* buffer, std::size_t count) = 0;
    // Writes the bytes at the current position; the count written.
    virtual std::size_t write(Handle handle, std::string_view bytes) = 0;
    // Copies up to `count` bytes from the current position of `from` to that of `to`;
    // the count written, short when `from` ends first or a read or write fails. Here
    // through a buffer of `copy_piece` bytes by read and write; a layer may copy
    // inside the system.
    virtual int64_t copy(Handle from, Handle to, int64_t count);
    // The current position, or nothing for a handle without one (a pipe).
    virtual std::optional<int64_t> position(Handle handle) = 0;
    // Moves the position to `offset` bytes from the start; false when it cannot.
    virtual bool seek(Handle handle, int64_t offset) = 0;
    virtual bool flush(Handle handle) = 0;
    // Lets go of the handle, whatever the result; false when the system reports a
    // failure, which some file systems (network ones, a quota reached) give for a
    // write only here.
    virtual bool close(Handle handle) = 0;

    // Drive paths: "X:" followed by names separated by "\" or "/". Drive C is the
    // root of the file system ("C:\" names "/"); "C:" alone names the current folder;
    // other letters name no drive. Names are matched ignoring ASCII letter case; when
    // several match, the exact spelling wins, else the first in byte order.

    // The attribute word of what a drive path names.
    virtual std::optional<uint32_t> attributes(const std::string& drive_path) = 0;
    // For each name of a drive path (platform/drive_path_names.h), the first entry that
    // matches the path up to that name, whose last name may hold "*" and "?"; nothing
    // where none matches, and for an empty name.
    virtual std::vector<std::optional<Entry>> find_each(const std::string& drive_path) = 0;

    // Renames or moves; fails when `from` is missing or `to` exists.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Renames or moves the file (or link) `from` to `to`, replacing a file or link
    // there in one step. Only what `remove` could delete is moved or replaced: fails,
    // changing nothing, when `from` is missing, or when either is a folder, a
    // read-only file or a file held by another.
    virtual bool replace(const std::string& from, const std::string& to) = 0;
    // Deletes a file; fails when it is missing, a folder, read-only or held by another.
    virtual bool remove(const std::string& path) = 0;

    // The folder the process works in, absolute, ending with "/".
    virtual std::string current_folder() = 0;
    // The entries of a folder, "." and ".." left out; empty when it cannot be read.
    virtual std::vector<FolderItem> list_folder(const std::string& folder) = 0;
};

// The system's own files (defined by the platform's layer): the program's host asks
// for it, and layers that pass calls on to it.
FileSystem& native_file_system();
