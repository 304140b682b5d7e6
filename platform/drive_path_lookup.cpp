#include "platform/drive_path_lookup.h"

#include "platform/wildcard_match.h"

namespace {

bool is_separator(char byte) {
    return byte == '\\' || byte == '/';
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold_case(a[i]) != fold_case(b[i])) return false;
    }
    return true;
}

// The name in `folder` that `wanted` picks: its exact spelling when that exists,
// else the first in byte order of the names that `accepts`.
template <typename Accepts>
std::optional<std::string> pick_name(NameTree& tree, const std::string& folder, const std::string& wanted,
                                     bool need_folder, Accepts accepts) {
    std::string exact = join_path(folder, wanted);
    if (tree.exists(exact) && (!need_folder || tree.is_folder(exact))) return wanted;
    std::optional<std::string> best;
    for (const std::string& name : tree.names_in(folder)) {
        if (!accepts(name)) continue;
        if (best && name >= *best) continue;
        if (need_folder && !tree.is_folder(join_path(folder, name))) continue;
        best = name;
    }
    return best;
}

// A drive path split into the folder it starts from and its names.
struct DrivePath {
    std::string base;
    std::vector<std::string> names;
    bool ends_with_separator = false;
};

std::optional<DrivePath> parse_drive_path(const std::string& path) {
    if (path.size() < 2 || path.find('\0') != std::string::npos || path[1] != ':' ||
        fold_case(path[0]) != 'c') {
        return std::nullopt;
    }
    DrivePath parsed;
    std::size_t start = 2;
    if (path.size() > 2 && is_separator(path[2])) {
        parsed.base = "/";
        start = 3;
    } else {
        parsed.base = ".";
    }
    std::string name;
    for (std::size_t i = start; i < path.size(); ++i) {
        if (is_separator(path[i])) {
            if (!name.empty()) parsed.names.push_back(std::move(name));
            name.clear();
        } else {
            name += path[i];
        }
    }
    if (!name.empty()) parsed.names.push_back(std::move(name));
    parsed.ends_with_separator = path.size() > start && is_separator(path.back());
    return parsed;
}

// The path of the folder named by the first `count` names, each found ignoring case.
std::optional<std::string> resolve_folder(NameTree& tree, const DrivePath& path, std::size_t count) {
    std::string folder = path.base;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& wanted = path.names[i];
        auto name = pick_name(tree, folder, wanted, true,
                              [&](const std::string& candidate) { return same_ignoring_case(wanted, candidate); });
        if (!name) return std::nullopt;
        folder = join_path(folder, *name);
    }
    return folder;
}

}  // namespace

std::string join_path(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::optional<uint32_t> drive_path_attributes(NameTree& tree, const std::string& drive_path) {
    auto path = parse_drive_path(drive_path);
    if (!path) return std::nullopt;
    if (path->names.empty()) return tree.attribute_word(path->base);
    auto folder = resolve_folder(tree, *path, path->names.size() - 1);
    if (!folder) return std::nullopt;
    const std::string& wanted = path->names.back();
    auto name = pick_name(tree, *folder, wanted, path->ends_with_separator,
                          [&](const std::string& candidate) { return same_ignoring_case(wanted, candidate); });
    if (!name) return std::nullopt;
    return tree.attribute_word(join_path(*folder, *name));
}

std::optional<FileSystem::Entry> drive_path_first(NameTree& tree, const std::string& drive_path) {
    auto path = parse_drive_path(drive_path);
    if (!path || path->names.empty() || path->ends_with_separator) return std::nullopt;
    auto folder = resolve_folder(tree, *path, path->names.size() - 1);
    if (!folder) return std::nullopt;
    const std::string& pattern = path->names.back();
    auto name = pick_name(tree, *folder, pattern, false,
                          [&](const std::string& candidate) { return wildcard_match(pattern, candidate); });
    if (!name) return std::nullopt;
    auto word = tree.attribute_word(join_path(*folder, *name));
    if (!word) return std::nullopt;
    return FileSystem::Entry{*word, *name, *name};
}
