/*
 * Splits a filter text at "|" or zero bytes into description and pattern pairs, and tests a name
 * against a pair's pattern, whose ";"-separated wildcards each match alone. Zero bytes split the
 * same as "|", so a list like "Text\0*.txt\0\0" parses too.
 */
#include "lib/console/file_filter.h"

#include "platform/wildcard_match.h"

namespace {
constexpr std::size_t filter_limit = 1024;
}  // namespace

bool FileType::matches(std::string_view name) const {
    std::string_view rest = pattern;
    for (;;) {
        std::size_t end = rest.find(';');
        std::string_view one = rest.substr(0, end);
        while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
        // An empty alternative, as in "*.srt;;", is skipped rather than handed to wildcard_match.
        if (!one.empty() && wildcard_match(one, name)) return true;
        if (end == std::string_view::npos) return false;
        rest.remove_prefix(end + 1);
    }
}

std::vector<FileType> parse_file_types(std::string_view filter) {
    // A pattern cut by the limit is kept in its shortened form.
    filter = filter.substr(0, filter_limit);
    std::vector<std::string> parts;
    std::string part;
    for (char byte : filter) {
        if (byte == '|' || byte == '\0') {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += byte;
        }
    }
    parts.push_back(std::move(part));
    std::vector<FileType> types;
    // Parts are taken two at a time, and an odd last part is dropped: "Subtitles|*.srt|All files"
    // gives one pair.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() || parts[i + 1].empty()) break;
        types.push_back({parts[i], parts[i + 1]});
    }
    return types;
}
