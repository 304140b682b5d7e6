/*
 * Keeps a flat, sorted map from absolute path to a shared Node. A folder is just a Node marked
 * folder, and its children are the paths beneath it. resolve turns any path into such a key,
 * checking that each folder on the way exists, and lookups, creation and the file operations all
 * go through it. Open handles are numbered from 3 and keep a shared pointer to their Node plus a
 * position, so a handle follows its Node, not its path. The held flag, set from open until close,
 * blocks a second open and keeps remove and replace off the file. Drive-path lookups read the same
 * map through Names.
 */
#include "platform/memory_file_system.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The parent of an absolute path ("/" for a name in the root).
std::string parent_of(const std::string& path) {
    // For "/a/b" the slash is at 2, giving "/a"; for "/a" it is at 0, giving "/".
    std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The names of the folders and file a path passes through, in order.
std::vector<std::string> names_of(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Empty pieces from repeated, leading or trailing slashes are dropped, so "/a//b/" gives {"a",
    // "b"}. "." and ".." are kept as names here; only resolve follows them.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string path_of(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) path += "/" + name;
    return path.empty() ? "/" : path;
}

// True when `path` lies directly in `folder`.
bool directly_in(const std::string& path, const std::string& folder) {
    // parent_of("/") is "/" itself, so without the first test the root would be listed inside
    // itself.
    return path != folder && parent_of(path) == folder;
}

}  // namespace

MemoryFileSystem::MemoryFileSystem(const std::string& current) {
    nodes_["/"] = new_node(true);
    // Going through names_of and path_of makes "work/" and "//work" both "/work".
    current_ = path_of(names_of(current));
    add_folder(current_);
}

MemoryFileSystem& MemoryFileSystem::add_file(const std::string& path, std::string_view content) {
    make(path, false)->content = content;
    return *this;
}

MemoryFileSystem& MemoryFileSystem::add_folder(const std::string& path) {
    make(path, true);
    return *this;
}

MemoryFileSystem& MemoryFileSystem::hold(const std::string& path, bool held) {
    if (auto node = find(path)) node->held = held;
    return *this;
}

MemoryFileSystem& MemoryFileSystem::set_read_only(const std::string& path, bool read_only) {
    if (auto node = find(path)) node->read_only = read_only;
    return *this;
}

MemoryFileSystem& MemoryFileSystem::fail_close(const std::string& path, bool failing) {
    if (auto resolved = resolve(path)) {
        if (failing) {
            failing_closes_.insert(*resolved);
        } else {
            failing_closes_.erase(*resolved);
        }
    }
    return *this;
}

std::optional<std::string> MemoryFileSystem::content(const std::string& path) const {
    auto node = find(path);
    if (!node || node->folder) return std::nullopt;
    return node->content;
}

bool MemoryFileSystem::exists(const std::string& path) const { return find(path) != nullptr; }

std::optional<std::string> MemoryFileSystem::resolve(const std::string& path) const {
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    // A relative path starts from the current folder's names, an absolute one from the root.
    std::vector<std::string> names = path[0] == '/' ? std::vector<std::string>{} : names_of(current_);
    const std::vector<std::string> steps = names_of(path);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i] == "..") {
            // ".." at the root stays at the root.
            if (!names.empty()) names.pop_back();
        } else if (steps[i] != ".") {
            names.push_back(steps[i]);
        }
        // Every name but the last must be a folder that exists.
        if (i + 1 < steps.size()) {
            // This is checked after each step, so "/a/x/.." fails when "/a/x" is missing, even
            // though "/a" exists.
            auto folder = nodes_.find(path_of(names));
            if (folder == nodes_.end() || !folder->second->folder) return std::nullopt;
        }
    }
    std::string resolved = path_of(names);
    // For example, "/a/f/" fails when "/a/f" is a file.
    if (path.back() == '/') {
        auto folder = nodes_.find(resolved);
        if (folder == nodes_.end() || !folder->second->folder) return std::nullopt;
    }
    // The last name need not exist, which lets open_exclusive create a new file at the result.
    return resolved;
}

std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::find(const std::string& path) const {
    auto resolved = resolve(path);
    if (!resolved) return nullptr;
    auto node = nodes_.find(*resolved);
    return node == nodes_.end() ? nullptr : node->second;
}

std::shared_ptr<MemoryFileSystem::Node> MemoryFileSystem::make(const std::string& path, bool folder) {
    // Names are taken as they come, "." and ".." included, and each missing ancestor is made a
    // folder.
    std::vector<std::string> names = path[0] == '/' ? std::vector<std::string>{} : names_of(current_);
    for (const std::string& name : names_of(path)) names.push_back(name);
    std::string made = "/";
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        made = join_path(made, names[i]);
        auto& parent = nodes_[made];
        // A Node already at an ancestor path is kept unchanged, even a file.
        if (!parent) parent = new_node(true);
    }
    auto& node = nodes_[path_of(names)];
    // An existing Node comes back unchanged, so add_file on it only replaces the content, and
    // add_folder on a file leaves it a file.
    if (!node) node = new_node(folder);
    return node;
}

MemoryFileSystem::OpenHandle* MemoryFileSystem::open_handle(Handle handle) {
    auto open = handles_.find(handle);
    return open == handles_.end() ? nullptr : &open->second;
}

std::optional<FileSystem::Status> MemoryFileSystem::status(const std::string& path) {
    auto node = find(path);
    if (!node) return std::nullopt;
    // A folder's content is always empty, so its size reads as 0.
    return Status{static_cast<int64_t>(node->content.size())};
}

bool MemoryFileSystem::same_file(const std::string& first, const std::string& second) {
    auto node = find(first);
    // Both paths must reach one shared Node, as "/work/a" and "a" do from "/work".
    return node != nullptr && node == find(second);
}

FileSystem::Handle MemoryFileSystem::open_exclusive(const std::string& path, Access access,
                                                    Creation creation) {
    auto resolved = resolve(path);
    if (!resolved) return invalid_handle;
    auto node = find(*resolved);
    if (!node) {
        if (creation == Creation::open_existing) return invalid_handle;
        node = make(*resolved, false);
    }
    // held stands for both another process and an open handle, so a file is open through at most
    // one handle.
    if (node->folder || node->held || (access == Access::write && node->read_only)) return invalid_handle;
    if (creation == Creation::create_always) node->content.clear();
    node->held = true;
    // close_fails is fixed at open time, so a later fail_close does not change this handle.
    handles_[next_handle_] = OpenHandle{node, 0, failing_closes_.count(*resolved) > 0};
    // Handles count up and are never reused.
    return next_handle_++;
}

std::optional<int64_t> MemoryFileSystem::size(Handle handle) {
    OpenHandle* open = open_handle(handle);
    if (open == nullptr) return std::nullopt;
    return static_cast<int64_t>(open->node->content.size());
}

std::size_t MemoryFileSystem::read(Handle handle, char* buffer, std::size_t count) {
    OpenHandle* open = open_handle(handle);
    if (open == nullptr || open->position >= open->node->content.size()) return 0;
    count = std::min(count, open->node->content.size() - open->position);
    std::memcpy(buffer, open->node->content.data() + open->position, count);
    open->position += count;
    return count;
}

std::size_t MemoryFileSystem::write(Handle handle, std::string_view bytes) {
    OpenHandle* open = open_handle(handle);
    if (open == nullptr) return 0;
    std::string& content = open->node->content;
    // Writing past the end grows the file, and resize fills any gap left by a seek beyond the end
    // with zero bytes.
    if (content.size() < open->position + bytes.size()) content.resize(open->position + bytes.size());
    content.replace(open->position, bytes.size(), bytes);
    open->position += bytes.size();
    return bytes.size();
}

std::optional<int64_t> MemoryFileSystem::position(Handle handle) {
    OpenHandle* open = open_handle(handle);
    if (open == nullptr) return std::nullopt;
    return static_cast<int64_t>(open->position);
}

bool MemoryFileSystem::seek(Handle handle, int64_t offset) {
    OpenHandle* open = open_handle(handle);
    if (open == nullptr || offset < 0) return false;
    // A seek past the end is allowed, and the next write fills the gap.
    open->position = static_cast<std::size_t>(offset);
    return true;
}

bool MemoryFileSystem::flush(Handle handle) { return open_handle(handle) != nullptr; }

bool MemoryFileSystem::close(Handle handle) {
    OpenHandle* open = open_handle(handle);
    if (open == nullptr) return false;
    // The file is let go even when close reports failure.
    open->node->held = false;
    const bool closed = !open->close_fails;
    handles_.erase(handle);
    return closed;
}

std::optional<uint32_t> MemoryFileSystem::attributes(const std::string& drive_path) {
    Names names(*this);
    return drive_path_attributes(names, drive_path);
}

std::vector<std::optional<FileSystem::Entry>> MemoryFileSystem::find_each(const std::string& drive_path) {
    Names names(*this);
    return drive_path_entries(names, drive_path);
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    auto source = resolve(from);
    auto target = resolve(to);
    if (!source || !target || !nodes_.count(*source) || nodes_.count(*target) || *source == "/") return false;
    // A folder takes everything inside it along.
    std::vector<std::pair<std::string, std::shared_ptr<Node>>> moved;
    for (auto it = nodes_.begin(); it != nodes_.end();) {
        const std::string& path = it->first;
        // The added "/" keeps "/ab" from matching a source of "/a".
        if (path == *source || path.rfind(*source + "/", 0) == 0) {
            // For example, renaming "/a" to "/b" moves "/a/f" to "/b/f".
            moved.emplace_back(*target + path.substr(source->size()), it->second);
            it = nodes_.erase(it);
        } else {
            ++it;
        }
    }
    // Moved entries are put back only after the scan, so the loop never meets paths it has just
    // inserted.
    for (auto& [path, node] : moved) nodes_[path] = std::move(node);
    return true;
}

bool MemoryFileSystem::replace(const std::string& from, const std::string& to) {
    auto source = resolve(from);
    auto target = resolve(to);
    if (!source || !target) return false;
    auto moving = nodes_.find(*source);
    if (moving == nodes_.end() || !removable(*moving->second)) return false;
    auto replaced = nodes_.find(*target);
    // A target that exists must pass the same test, and the assignment below drops its Node.
    if (replaced != nodes_.end() && !removable(*replaced->second)) return false;
    std::shared_ptr<Node> node = moving->second;
    nodes_.erase(moving);
    nodes_[*target] = std::move(node);
    return true;
}

bool MemoryFileSystem::remove(const std::string& path) {
    auto resolved = resolve(path);
    if (!resolved) return false;
    auto node = nodes_.find(*resolved);
    if (node == nodes_.end() || !removable(*node->second)) return false;
    // A folder is never removable, so nothing beneath a removed path is left behind.
    nodes_.erase(node);
    return true;
}

// Every folder but the root gets a trailing slash.
std::string MemoryFileSystem::current_folder() { return current_ == "/" ? "/" : current_ + "/"; }

std::vector<FileSystem::FolderItem> MemoryFileSystem::list_folder(const std::string& folder) {
    std::vector<FolderItem> items;
    auto resolved = resolve(folder);
    if (!resolved) return items;
    for (const auto& [path, node] : nodes_) {
        // This scans the whole map, so items come in sorted path order. Each name is the part
        // after the last slash.
        if (directly_in(path, *resolved)) items.push_back({path.substr(path.rfind('/') + 1), node->folder});
    }
    return items;
}

bool MemoryFileSystem::Names::exists(const std::string& path) { return files_.exists(path); }

bool MemoryFileSystem::Names::is_folder(const std::string& path) {
    auto node = files_.find(path);
    return node && node->folder;
}

std::vector<std::string> MemoryFileSystem::Names::names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (FolderItem& item : files_.list_folder(folder)) names.push_back(std::move(item.name));
    return names;
}

std::optional<uint32_t> MemoryFileSystem::Names::attribute_word(const std::string& path) {
    auto node = files_.find(path);
    if (!node) return std::nullopt;
    if (node->folder) return folder_attribute;
    // This gives the same words as the Linux layer: the folder attribute alone, or the file
    // attribute with read-only added.
    return node->read_only ? file_attribute | read_only_attribute : file_attribute;
}
