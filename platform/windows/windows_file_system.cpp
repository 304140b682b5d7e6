// The file layer over the Windows file calls. A file is opened with share mode 0,
// so no other process opens it while it is held; its handle is kept as a C runtime
// descriptor, which is what the layer's handles are.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/drive_path_names.h"
#include "platform/file_system.h"

namespace {

bool usable(const std::string& path) {
    // Empty paths and paths holding a zero byte are refused, since the C string passed to Windows
    // would end at that byte.
    return !path.empty() && path.find('\0') == std::string::npos;
}

HANDLE os_handle(FileSystem::Handle handle) {
    // The layer's handles are C runtime descriptors; this gives the Windows handle that a
    // descriptor wraps.
    return reinterpret_cast<HANDLE>(_get_osfhandle(handle));
}

std::string with_separator(std::string folder) {
    // A folder already ending in either slash is kept as it is; an empty folder becomes "\" alone.
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
    return folder;
}

// The first directory entry that a path matches; its last name may hold "*" and "?".
std::optional<FileSystem::Entry> first_entry(const std::string& path) {
    if (!usable(path)) return std::nullopt;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    // Only the first match is wanted, so the search is closed at once.
    FindClose(search);
    // A name that is a short name already has no other.
    std::string short_name = found.cAlternateFileName[0] != '\0' ? found.cAlternateFileName : found.cFileName;
    return FileSystem::Entry{found.dwFileAttributes, found.cFileName, std::move(short_name)};
}

// The volume and index that name one file, with the file opened for no access.
std::optional<BY_HANDLE_FILE_INFORMATION> identity(const std::string& path) {
    // Opening for no access with full sharing lets the file be identified even while others hold
    // it open; backup semantics let a folder be opened too.
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    if (!known) return std::nullopt;
    return info;
}

class WindowsFileSystem final : public FileSystem {
public:
    std::optional<Status> status(const std::string& path) override {
        struct _stat64 info {};
        if (!usable(path) || _stat64(path.c_str(), &info) != 0) return std::nullopt;
        return Status{static_cast<int64_t>(info.st_size)};
    }

    bool same_file(const std::string& first, const std::string& second) override {
        if (!usable(first) || !usable(second)) return false;
        auto one = identity(first);
        auto two = identity(second);
        // Two paths are one file when the volume serial and both halves of the file index agree; a
        // path that cannot be opened gives false.
        return one && two && one->dwVolumeSerialNumber == two->dwVolumeSerialNumber &&
               one->nFileIndexHigh == two->nFileIndexHigh && one->nFileIndexLow == two->nFileIndexLow;
    }

    Handle open_exclusive(const std::string& path, Access access, Creation creation) override {
        if (!usable(path)) return invalid_handle;
        // Any creation other than open_existing and open_always creates the file or empties an
        // existing one.
        const DWORD disposition = creation == Creation::open_existing ? OPEN_EXISTING
                                  : creation == Creation::open_always ? OPEN_ALWAYS
                                                                      : CREATE_ALWAYS;
        // Share mode 0 makes this open fail while another handle to the file is open, and blocks
        // any other open while this one lives.
        HANDLE file = CreateFileA(path.c_str(), access == Access::read ? GENERIC_READ : GENERIC_WRITE, 0,
                                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return invalid_handle;
        // Reading is limited to disk files, so a device or pipe opened by name is refused.
        if (access == Access::read && GetFileType(file) != FILE_TYPE_DISK) {
            CloseHandle(file);
            return invalid_handle;
        }
        // On success the descriptor owns the Windows handle, and closing it releases both; on
        // failure the handle is closed here.
        const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file),
                                               access == Access::read ? _O_RDONLY : _O_WRONLY);
        if (descriptor < 0) CloseHandle(file);
        return descriptor < 0 ? invalid_handle : descriptor;
    }

    std::optional<int64_t> size(Handle handle) override {
        LARGE_INTEGER bytes;
        if (!GetFileSizeEx(os_handle(handle), &bytes)) return std::nullopt;
        return static_cast<int64_t>(bytes.QuadPart);
    }

    std::size_t read(Handle handle, char* buffer, std::size_t count) override {
        DWORD got = 0;
        // One call reads at most largest_call bytes, so the caller repeats for more. A failed read
        // returns 0, the same as the end of the file.
        const auto asked = static_cast<DWORD>(count < largest_call ? count : largest_call);
        if (!ReadFile(os_handle(handle), buffer, asked, &got, nullptr)) {
            return 0;
        }
        return got;
    }

    std::size_t write(Handle handle, std::string_view bytes) override {
        std::size_t done = 0;
        // Writes repeat until every byte is done; a failed or zero-byte write stops the loop, and
        // the count done so far is returned.
        while (done < bytes.size()) {
            const std::size_t left = bytes.size() - done;
            const auto asked = static_cast<DWORD>(left < largest_call ? left : largest_call);
            DWORD put = 0;
            if (!WriteFile(os_handle(handle), bytes.data() + done, asked, &put, nullptr) || put == 0) {
                break;
            }
            done += put;
        }
        return done;
    }

    std::optional<int64_t> position(Handle handle) override {
        HANDLE file = os_handle(handle);
        // Only disk files have a position.
        if (GetFileType(file) != FILE_TYPE_DISK) return std::nullopt;
        LONG high = 0;
        // INVALID_SET_FILE_POINTER is also a valid low half, so the last error is cleared first to
        // tell failure apart from a real position.
        SetLastError(NO_ERROR);
        const DWORD low = SetFilePointer(file, 0, &high, FILE_CURRENT);
        if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return std::nullopt;
        // The two halves join into one offset: high 1 and low 0x10 give 0x100000010.
        return (static_cast<int64_t>(high) << 32) | low;
    }

    bool seek(Handle handle, int64_t offset) override {
        LARGE_INTEGER to;
        to.QuadPart = offset;
        // The offset is counted from the start of the file.
        return SetFilePointerEx(os_handle(handle), to, nullptr, FILE_BEGIN) != 0;
    }

    bool flush(Handle handle) override {
        return FlushFileBuffers(os_handle(handle)) != 0;
    }

    bool close(Handle handle) override {
        // Closing the descriptor also closes the Windows handle it owns.
        return _close(handle) == 0;
    }

    std::optional<uint32_t> attributes(const std::string& drive_path) override {
        if (!usable(drive_path)) return std::nullopt;
        const DWORD word = GetFileAttributesA(drive_path.c_str());
        if (word == INVALID_FILE_ATTRIBUTES) return std::nullopt;
        return word;
    }

    std::vector<std::optional<Entry>> find_each(const std::string& drive_path) override {
        std::vector<std::optional<Entry>> entries;
        for (const DrivePathName& name : drive_path_names(drive_path)) {
            // There is one slot for each name drive_path_names gives, each looked up for the path
            // cut at that name's end; a lookup that finds nothing leaves an empty slot.
            entries.push_back(first_entry(drive_path.substr(0, name.end)));
        }
        return entries;
    }

    bool rename(const std::string& from, const std::string& to) override {
        return usable(from) && usable(to) && std::rename(from.c_str(), to.c_str()) == 0;
    }

    bool replace(const std::string& from, const std::string& to) override {
        if (!usable(from) || !usable(to)) return false;
        // A file held by another process is refused by the move itself.
        const DWORD refused = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY;
        const DWORD source = GetFileAttributesA(from.c_str());
        // A missing source, a folder or a read-only file on either side is refused before the
        // move; a missing target is allowed.
        if (source == INVALID_FILE_ATTRIBUTES || (source & refused) != 0) return false;
        const DWORD target = GetFileAttributesA(to.c_str());
        if (target != INVALID_FILE_ATTRIBUTES && (target & refused) != 0) return false;
        // MOVEFILE_REPLACE_EXISTING lets the move overwrite an existing target.
        return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    }

    bool remove(const std::string& path) override {
        return usable(path) && std::remove(path.c_str()) == 0;
    }

    std::string current_folder() override {
        // The first call gives the size needed, counting the terminating zero. The second call
        // fills the buffer and returns the length without that zero.
        const DWORD length = GetCurrentDirectoryA(0, nullptr);
        std::string folder(length, '\0');
        const DWORD written = GetCurrentDirectoryA(length, folder.data());
        // A failure, or a folder that grew between the two calls, gives the root "\" instead.
        if (written == 0 || written >= length) return "\\";
        folder.resize(written);
        return with_separator(std::move(folder));
    }

    std::vector<FolderItem> list_folder(const std::string& folder) override {
        std::vector<FolderItem> items;
        if (!usable(folder)) return items;
        WIN32_FIND_DATAA found;
        // The "*" pattern lists every name in the folder.
        HANDLE search = FindFirstFileA((with_separator(folder) + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return items;
        do {
            const std::string name = found.cFileName;
            // "." and ".." name the folder itself and its parent, so they are left out.
            if (name == "." || name == "..") continue;
            items.push_back({name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return items;
    }
};

}  // namespace

FileSystem& native_file_system() {
    // One file layer serves the whole process; it is made on first use.
    static WindowsFileSystem layer;
    return layer;
}
