#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

// What a drive-path lookup asks of a tree of files, in the tree's own paths ("/"
// separated; "." is the current folder).
class NameTree {
public:
    virtual ~NameTree() = default;
    // True when something (a link included) has this path.
    virtual bool exists(const std::string& path) = 0;
    virtual bool is_folder(const std::string& path) = 0;
    // The names in a folder, "." and ".." left out.
    virtual std::vector<std::string> names_in(const std::string& folder) = 0;
    // The attribute word of what the path names.
    virtual std::optional<uint32_t> attribute_word(const std::string& path) = 0;
};

// FileSystem::attributes and FileSystem::find_each over a tree: drive C is the
// tree's root, "C:" alone its current folder; names match ignoring ASCII letter case,
// the exact spelling first, else the first in byte order. The path is walked once:
// each name is looked for in the folder the names before it lead to.
std::optional<uint32_t> drive_path_attributes(NameTree& tree, const std::string& drive_path);
std::vector<std::optional<FileSystem::Entry>> drive_path_entries(NameTree& tree, const std::string& drive_path);

// `name` in `folder`, with one "/" between.
std::string join_path(const std::string& folder, const std::string& name);
