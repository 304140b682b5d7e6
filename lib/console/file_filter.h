#pragma once

#include <string>
#include <string_view>
#include <vector>

// The picker's list of file types: pairs of a shown description and a pattern
// such as "*.srt" or "*.srt;*.sub".
struct FileType {
    std::string description;
    std::string pattern;

    // True when the name matches one of the pattern's ";"-separated wildcards.
    bool matches(std::string_view name) const;
};

// At most the first 1024 characters of the text, pairs separated by "|"
// ("Subtitles|*.srt|All files|*.*"). The list ends at an empty description or
// at a description without its pattern.
std::vector<FileType> parse_file_types(std::string_view filter);
