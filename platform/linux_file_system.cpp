// The file layer over Linux system calls. Exclusive opening is a non-blocking
// flock(2) lock taken right after open(2), so it keeps out processes that lock too.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/drive_path_lookup.h"
#include "platform/file_system.h"

namespace {

// A path is usable only when it is non-empty and holds no NUL byte, since the C string given to
// the system calls would end at the first NUL and name a different file.
bool usable(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// stat follows links, so a link to a folder counts as a folder, and any stat failure counts as not
// a folder.
bool is_folder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Entries come in readdir order without "." and "..". A folder that cannot be opened gives the
// same empty list as an empty folder.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(dir);
    return names;
}

std::optional<uint32_t> attribute_word(const std::string& path) {
    struct stat info {};
    // stat is tried first so a link reports what it points at. lstat is the fallback, so a
    // dangling link is still found and reported as a file.
    if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return FileSystem::folder_attribute;
    uint32_t word = FileSystem::file_attribute;
    // Read-only is judged by access(W_OK) for this process's own permissions, not by the mode bits
    // alone.
    if (::access(path.c_str(), W_OK) != 0) word |= FileSystem::read_only_attribute;
    return word;
}

// A file that may be removed or replaced, held under an exclusive lock while it is
// (when it can be opened): a link, or a file that is writable and that no other
// process holds. A folder never may.
class Removable {
public:
    // exists_ comes from lstat, so a dangling link exists. A missing path or a folder returns
    // early with allowed_ still false.
    explicit Removable(const std::string& path) {
        struct stat info {};
        exists_ = ::lstat(path.c_str(), &info) == 0;
        if (!exists_ || S_ISDIR(info.st_mode)) return;
        if (S_ISLNK(info.st_mode)) {
            allowed_ = true;
            return;
        }
        if (::access(path.c_str(), W_OK) != 0) return;
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        // This is allowed when the open fails, when the lock is granted, or when flock fails with
        // anything but EWOULDBLOCK. Only a lock another holder already has forbids it.
        allowed_ = fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
    }
    // Closing the descriptor drops the flock lock, so each Removable must outlive the rename or
    // unlink it guards.
    ~Removable() {
        if (fd_ >= 0) ::close(fd_);
    }
    Removable(const Removable&) = delete;
    Removable& operator=(const Removable&) = delete;

    bool exists() const { return exists_; }
    bool allowed() const { return allowed_; }

private:
    bool exists_ = false;
    bool allowed_ = false;
    int fd_ = -1;
};

// The Linux files as a tree for drive-path lookups.
class LinuxNames final : public NameTree {
public:
    // lstat, so a dangling link still counts as existing for lookups.
    bool exists(const std::string& path) override {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0;
    }
    bool is_folder(const std::string& path) override { return ::is_folder(path); }
    std::vector<std::string> names_in(const std::string& folder) override { return ::names_in(folder); }
    std::optional<uint32_t> attribute_word(const std::string& path) override { return ::attribute_word(path); }
};

class LinuxFileSystem final : public FileSystem {
public:
    std::optional<Status> status(const std::string& path) override {
        struct stat info {};
        if (!usable(path) || ::stat(path.c_str(), &info) != 0) return std::nullopt;
        return Status{static_cast<int64_t>(info.st_size)};
    }

    bool same_file(const std::string& first, const std::string& second) override {
        struct stat one {};
        struct stat two {};
        // Equal device and inode numbers mean one file, so a hard link or a symbolic link followed
        // by stat compares equal to its target.
        return usable(first) && usable(second) && ::stat(first.c_str(), &one) == 0 &&
               ::stat(second.c_str(), &two) == 0 && one.st_dev == two.st_dev && one.st_ino == two.st_ino;
    }

    Handle open_exclusive(const std::string& path, Access access, Creation creation) override {
        if (!usable(path)) return invalid_handle;
        // O_NONBLOCK keeps open from waiting on a FIFO or device. It is cleared once the file is
        // locked.
        int flags = (access == Access::read ? O_RDONLY : O_WRONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
        // O_CREAT without O_EXCL, so every mode but open_existing opens an existing file as well
        // as creating a missing one.
        if (creation != Creation::open_existing) flags |= O_CREAT;
        int fd = ::open(path.c_str(), flags, 0666);
        if (fd < 0) return invalid_handle;
        struct stat info {};
        // A folder is refused for either access. Reading also demands a regular file, while
        // writing accepts a device or pipe.
        bool fails = ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) ||
                     (access == Access::read && !S_ISREG(info.st_mode));
        // As in Removable, only EWOULDBLOCK fails. A file system that refuses flock for another
        // reason still yields a handle.
        if (!fails && ::flock(fd, LOCK_EX | LOCK_NB) != 0) fails = errno == EWOULDBLOCK;
        // Blocking mode comes back so later read and write calls wait instead of failing with
        // EAGAIN.
        if (!fails) fails = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0;
        // A file that is empty once held is left alone: ext4 writes a file truncated
        // to nothing out to disk when it is closed, which a new output need not wait for.
        if (!fails && creation == Creation::create_always && S_ISREG(info.st_mode)) {
            // Truncation happens only after the lock is held, so a file another process holds is
            // never emptied.
            fails = ::fstat(fd, &info) != 0 || (info.st_size > 0 && ::ftruncate(fd, 0) != 0);
        }
        if (fails) {
            ::close(fd);
            return invalid_handle;
        }
        return fd;
    }

    std::optional<int64_t> size(Handle handle) override {
        struct stat info {};
        if (::fstat(handle, &info) != 0) return std::nullopt;
        return static_cast<int64_t>(info.st_size);
    }

    std::size_t read(Handle handle, char* buffer, std::size_t count) override {
        for (;;) {
            ssize_t got = ::read(handle, buffer, count);
            // Only EINTR is retried. Any other error returns 0, which a caller cannot tell apart
            // from end of file.
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) return 0;
        }
    }

    std::size_t write(Handle handle, std::string_view bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // write may put fewer bytes than asked, hence the loop. A 0 or a non-EINTR error stops
            // it, so a return below bytes.size() means failure.
            ssize_t put = ::write(handle, bytes.data() + done, bytes.size() - done);
            if (put > 0) {
                done += static_cast<std::size_t>(put);
            } else if (put < 0 && errno == EINTR) {
                continue;
            } else {
                break;
            }
        }
        return done;
    }

    // Inside the kernel by copy_file_range(2) where the two files allow it; the rest
    // through a buffer when it is refused (another file system, an old kernel, a
    // device) or stops short (some file systems copy nothing and say so by a 0).
    int64_t copy(Handle from, Handle to, int64_t count) override {
        int64_t done = 0;
        while (done < count) {
            // Each call asks for at most largest_call bytes. For example, with count 10, a move of
            // 4 and then a 0 gives done 4, and the base copy is asked for the other 6.
            auto want = static_cast<std::size_t>(std::min<int64_t>(count - done, largest_call));
            ssize_t moved = ::copy_file_range(from, nullptr, to, nullptr, want, 0);
            if (moved > 0) {
                done += moved;
            } else if (moved == 0 || errno != EINTR) {
                return done + FileSystem::copy(from, to, count - done);
            }
        }
        return done;
    }

    std::optional<int64_t> position(Handle handle) override {
        off_t at = ::lseek(handle, 0, SEEK_CUR);
        if (at < 0) return std::nullopt;
        return static_cast<int64_t>(at);
    }

    bool seek(Handle handle, int64_t offset) override {
        // This succeeds only when lseek lands exactly on the offset asked for.
        return ::lseek(handle, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
    }

    bool flush(Handle handle) override {
        // fsync, so flush waits until the data reaches the device, not just the kernel.
        return ::fsync(handle) == 0;
    }

    bool close(Handle handle) override {
        return ::close(handle) == 0;
    }

    std::optional<uint32_t> attributes(const std::string& drive_path) override {
        return drive_path_attributes(names_, drive_path);
    }

    std::vector<std::optional<Entry>> find_each(const std::string& drive_path) override {
        return drive_path_entries(names_, drive_path);
    }

    bool rename(const std::string& from, const std::string& to) override {
        if (!usable(from) || !usable(to)) return false;
        // RENAME_NOREPLACE checks and renames in one step, so an existing target is never
        // overwritten.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
        // EINVAL and ENOSYS mean the flag or the call is unsupported. Every other error is a real
        // failure.
        if (errno != EINVAL && errno != ENOSYS) return false;
        // File systems without no-replace renames: test, then rename.
        struct stat info {};
        // lstat, so even a dangling link at the target blocks the rename.
        if (::lstat(to.c_str(), &info) == 0) return false;
        return ::rename(from.c_str(), to.c_str()) == 0;
    }

    bool replace(const std::string& from, const std::string& to) override {
        if (!usable(from) || !usable(to)) return false;
        // Both Removable objects keep their locks until return, across the rename.
        Removable source(from);
        if (!source.allowed()) return false;
        Removable target(to);
        // A missing target is fine, since rename creates it.
        if (target.exists() && !target.allowed()) return false;
        return ::rename(from.c_str(), to.c_str()) == 0;
    }

    bool remove(const std::string& path) override {
        if (!usable(path)) return false;
        Removable file(path);
        // The lock is held during unlink and released when file goes out of scope.
        return file.allowed() && ::unlink(path.c_str()) == 0;
    }

    std::string current_folder() override {
        std::vector<char> buffer(4096);
        while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
            // ERANGE means the buffer was too small, so it doubles (4096, 8192, ...). Any other
            // error gives "/".
            if (errno != ERANGE) return "/";
            buffer.resize(buffer.size() * 2);
        }
        std::string folder = buffer.data();
        // For example, "/home" becomes "/home/"; "/" stays as it is.
        if (folder.empty() || folder.back() != '/') folder += '/';
        return folder;
    }

    std::vector<FolderItem> list_folder(const std::string& folder) override {
        std::vector<FolderItem> items;
        if (!usable(folder)) return items;
        for (std::string& name : names_in(folder)) {
            // is_folder follows links, so a link to a folder is listed as a folder.
            bool folder_item = is_folder(join_path(folder, name));
            items.push_back({std::move(name), folder_item});
        }
        return items;
    }

private:
    LinuxNames names_;
};

}  // namespace

FileSystem& native_file_system() {
    // A function-local static, built on first call and shared by every caller.
    static LinuxFileSystem layer;
    return layer;
}
