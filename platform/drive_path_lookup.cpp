#include "platform/drive_path_lookup.h"

#include "platform/ascii_case.h"
#include "platform/drive_path_names.h"
#include "platform/wildcard_match.h"

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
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

// The folder a drive path starts from: the tree's root, or the current folder for
// "C:" without a separator; nothing for another drive or a path holding a zero byte.
std::optional<std::string> base_folder(const std::string& path) {
    if (path.size() < 2 || path.find('\0') != std::string::npos || path[1] != ':' ||
        ascii_lower(path[0]) != 'c') {
        return std::nullopt;
    }
    return path.size() > 2 && is_path_separator(path[2]) ? "/" : ".";
}

// The folder `wanted` names in `folder`, found ignoring case.
std::optional<std::string> subfolder(NameTree& tree, const std::string& folder, const std::string& wanted) {
    auto name = pick_name(tree, folder, wanted, true,
                          [&](const std::string& candidate) { return same_ignoring_case(wanted, candidate); });
    if (!name) return std::nullopt;
    return join_path(folder, *name);
}

// The first entry of `folder` that `pattern` matches.
std::optional<FileSystem::Entry> first_match(NameTree& tree, const std::string& folder, const std::string& pattern) {
    auto name = pick_name(tree, folder, pattern, false,
                          [&](const std::string& candidate) { return wildcard_match(pattern, candidate); });
    if (!name) return std::nullopt;
    auto word = tree.attribute_word(join_path(folder, *name));
    if (!word) return std::nullopt;
    return FileSystem::Entry{*word, *name, *name};
}

}  // namespace

std::string join_path(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::optional<uint32_t> drive_path_attributes(NameTree& tree, const std::string& drive_path) {
    std::optional<std::string> folder = base_folder(drive_path);
    if (!folder) return std::nullopt;
    // The names that are not empty: the last is looked up, the others lead to it.
    std::vector<std::string> names;
    for (const DrivePathName& name : drive_path_names(drive_path)) {
        if (!name.text.empty()) names.emplace_back(name.text);
    }
    if (names.empty()) return tree.attribute_word(*folder);
    for (std::size_t i = 0; folder && i + 1 < names.size(); ++i) folder = subfolder(tree, *folder, names[i]);
    if (!folder) return std::nullopt;
    const std::string& wanted = names.back();
    const bool ends_with_separator = is_path_separator(drive_path.back());
    auto name = pick_name(tree, *folder, wanted, ends_with_separator,
                          [&](const std::string& candidate) { return same_ignoring_case(wanted, candidate); });
    if (!name) return std::nullopt;
    return tree.attribute_word(join_path(*folder, *name));
}

std::vector<std::optional<FileSystem::Entry>> drive_path_entries(NameTree& tree, const std::string& drive_path) {
    const std::vector<DrivePathName> names = drive_path_names(drive_path);
    std::vector<std::optional<FileSystem::Entry>> entries(names.size());
    std::optional<std::string> folder = base_folder(drive_path);
    // An empty name matches nothing and leads nowhere: the next name is looked for in
    // the same folder. Once a folder is not found, no later name is.
    for (std::size_t i = 0; folder && i < names.size(); ++i) {
        if (names[i].text.empty()) continue;
        const std::string wanted(names[i].text);
        entries[i] = first_match(tree, *folder, wanted);
        if (i + 1 < names.size()) folder = subfolder(tree, *folder, wanted);
    }
    return entries;
}
