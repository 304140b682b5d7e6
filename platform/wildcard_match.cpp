/*
 * Matches a name against a pattern with "*" and "?", ignoring ASCII case, by a forward scan that
 * backtracks only to the latest star.
 */
#include "platform/wildcard_match.h"

#include "platform/ascii_case.h"

bool wildcard_match(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") pattern = "*";
    // Greedy match with one backtrack point: the last "*" seen.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, star_name = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_name = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || ascii_lower(pattern[p]) == ascii_lower(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // On a mismatch after a star, that star takes one more name character and matching
            // restarts just past it.
            p = star + 1;
            n = ++star_name;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}
