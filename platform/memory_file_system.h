#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/drive_path_lookup.h"
#include "platform/file_system.h"

// Files and folders held in memory, for tests: "/" is the root, and relative paths
// start from the current folder. Like the system's files, an open file is held
// exclusively until it is closed, and a file can be held by "another process".
// Every call can be overridden, so a test can watch the calls or make some fail.
class MemoryFileSystem : public FileSystem {
public:
    // The current folder is `current`, made with its parents.
    explicit MemoryFileSystem(const std::string& current = "/work");
    MemoryFileSystem(const MemoryFileSystem&) = delete;
    MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

    // Test set-up. Each makes missing parent folders and returns *this.
    MemoryFileSystem& add_file(const std::string& path, std::string_view content);
    MemoryFileSystem& add_folder(const std::string& path);
    // A file that another process holds open (or, with false, lets go of).
    MemoryFileSystem& hold(const std::string& path, bool held = true);
    MemoryFileSystem& set_read_only(const std::string& path, bool read_only = true);
    // Closing a handle opened on `path` from now on fails (or, with false, succeeds
    // again), as on file systems that tell a failed write only then; the path need not
    // exist yet. The handle is let go either way and the content stays as written.
    MemoryFileSystem& fail_close(const std::string& path, bool failing = true);

    // A file's content; nothing when the path names no file.
    std::optional<std::string> content(const std::string& path) const;
    bool exists(const std::string& path) const;
    std::size_t open_handles() const { return handles_.size(); }

    std::optional<Status> status(const std::string& path) override;
    bool same_file(const std::string& first, const std::string& second) override;
    Handle open_exclusive(const std::string& path, Access access, Creation creation) override;
    std::optional<int64_t> size(Handle handle) override;
    std::size_t read(Handle handle, char* buffer, std::size_t count) override;
    std::size_t write(Handle handle, std::string_view bytes) override;
    std::optional<int64_t> position(Handle handle) override;
    bool seek(Handle handle, int64_t offset) override;
    bool flush(Handle handle) override;
    bool close(Handle handle) override;
    std::optional<uint32_t> attributes(const std::string& drive_path) override;
    std::vector<std::optional<Entry>> find_each(const std::string& drive_path) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool replace(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    std::string current_folder() override;
    std::vector<FolderItem> list_folder(const std::string& folder) override;

private:
    struct Node {
        bool folder = false;
        bool read_only = false;
        bool held = false;  // by another process or by an open handle
        std::string content;
    };
    struct OpenHandle {
        std::shared_ptr<Node> node;
        std::size_t position = 0;
        bool close_fails = false;
    };
    // The tree as a drive-path lookup sees it.
    class Names final : public NameTree {
    public:
        explicit Names(MemoryFileSystem& files) : files_(files) {}
        bool exists(const std::string& path) override;
        bool is_folder(const std::string& path) override;
        std::vector<std::string> names_in(const std::string& folder) override;
        std::optional<uint32_t> attribute_word(const std::string& path) override;

    private:
        MemoryFileSystem& files_;
    };

    // What remove may delete and replace may move or replace.
    static bool removable(const Node& node) { return !node.folder && !node.read_only && !node.held; }
    static std::shared_ptr<Node> new_node(bool folder) {
        auto node = std::make_shared<Node>();
        node->folder = folder;
        return node;
    }
    // The absolute form of a path whose folders all exist ("." and ".." followed), or
    // nothing; a trailing "/" asks for a folder.
    std::optional<std::string> resolve(const std::string& path) const;
    std::shared_ptr<Node> find(const std::string& path) const;
    std::shared_ptr<Node> make(const std::string& path, bool folder);
    OpenHandle* open_handle(Handle handle);

    std::map<std::string, std::shared_ptr<Node>> nodes_;  // by absolute path, "/" included
    std::map<Handle, OpenHandle> handles_;
    std::set<std::string> failing_closes_;  // by absolute path
    Handle next_handle_ = 3;
    std::string current_;
};
