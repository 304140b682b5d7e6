#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "lib/strings/pattern_match.h"
#include "lib/strings/string_args.h"
#include "lib/strings/string_functions.h"
#include "lib/glue/text_buffer.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "platform/byte_search.h"

namespace {

void push_capture(lua_State* state, const PatternMatcher& matcher, int index) {
    const PatternMatcher::Capture& capture = matcher.capture(index);
    if (capture.len == PatternMatcher::unfinished) throw PatternError("unfinished capture");
    if (capture.len == PatternMatcher::position) {
        lua_pushinteger(state, static_cast<lua_Integer>(matcher.capture_position(index)));
    } else {
        lua_pushlstring(state, capture.init, static_cast<size_t>(capture.len));
    }
}

int push_captures(lua_State* state, const PatternMatcher& matcher) {
    luaL_checkstack(state, matcher.level(), "too many captures");
    for (int i = 0; i < matcher.level(); ++i) push_capture(state, matcher, i);
    return matcher.level();
}

// The first occurrence of needle in haystack. A short needle is found by jumping
// between occurrences of its first byte, which costs far less a call than memmem
// when, as with line ends, the matches lie a few dozen bytes apart; a longer one by
// search_bytes, linear whatever the bytes.
const char* find_bytes(const char* haystack, size_t haystack_len, const char* needle, size_t needle_len) {
    constexpr size_t short_needle = 4;
    if (needle_len == 0) return haystack;
    if (needle_len > haystack_len) return nullptr;
    if (needle_len > short_needle) {
        return search_bytes(haystack, haystack_len, needle, needle_len);
    }
    const char* last = haystack + (haystack_len - needle_len);
    for (const char* at = haystack; at <= last; ++at) {
        at = static_cast<const char*>(std::memchr(at, static_cast<unsigned char>(needle[0]),
                                                  static_cast<size_t>(last - at) + 1));
        if (at == nullptr) return nullptr;
        size_t same = 1;
        while (same < needle_len && at[same] == needle[same]) ++same;
        if (same == needle_len) return at;
    }
    return nullptr;
}

// Where the next match can start: the next place holding the pattern's required
// text at its offset, or `from` itself when the pattern has none.
const char* next_candidate(const char* from, const char* end, const RequiredText& required) {
    if (required.length == 0 || from >= end) return from;
    if (static_cast<size_t>(end - from) < required.offset + required.length) return end;
    const char* window = from + required.offset;
    size_t window_len = static_cast<size_t>(end - window);
    const char* found = find_bytes(window, window_len, required.bytes, required.length);
    return found != nullptr ? found - required.offset : end;
}

// A pattern without its anchor, and the text its matches must hold (none when anchored).
struct PatternBody {
    const char* items;
    bool anchored;
    RequiredText required;
};

PatternBody pattern_body(std::string_view pattern) {
    const char* items = pattern.data();
    bool anchored = !pattern.empty() && *items == '^';
    if (anchored) ++items;
    RequiredText required;
    if (!anchored) required = required_text(items, pattern.data() + pattern.size());
    return {items, anchored, required};
}

int find_with_pattern(lua_State* state, std::string_view text, std::string_view pattern, size_t init) {
    PatternMatcher matcher(text.data(), text.size(), pattern.data(), pattern.size(),
                           pattern_steps_of(state));
    auto [p, anchored, required] = pattern_body(pattern);
    const char* end_of_text = matcher.subject_end();
    const char* s = text.data() + init;
    do {
        s = next_candidate(s, end_of_text, required);
        const char* end = matcher.match_at(s, p);
        if (end != nullptr) {
            lua_pushinteger(state, static_cast<lua_Integer>(s - text.data() + 1));
            lua_pushinteger(state, static_cast<lua_Integer>(end - text.data()));
            return push_captures(state, matcher) + 2;
        }
    } while (s++ < end_of_text && !anchored);
    lua_pushnil(state);
    return 1;
}

// The text a replacement string gives when the pattern has no captures: "%x" stands
// for x; nullopt when it names a capture, which is an error at the first match.
std::optional<std::string> constant_replacement(std::string_view replacement) {
    std::string out;
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c == '%' && i + 1 < replacement.size()) {
            c = replacement[++i];
            if (c >= '0' && c <= '9') return std::nullopt;
        }
        out.push_back(c);
    }
    return out;
}

// gsub of plain text by a string: a byte search counts the matches, then the result
// is built in one buffer of its exact size. Gives the count; `out` stays empty when
// nothing matched.
int64_t replace_plain(TextBuffer& out, std::string_view text, std::string_view needle,
                      std::string_view replacement, int64_t max_replacements) {
    auto next = [&](size_t from) {
        return find_bytes(text.data() + from, text.size() - from, needle.data(), needle.size());
    };
    const char* found = next(0);
    if (found == nullptr || max_replacements <= 0) return 0;
    std::optional<std::string> constant = constant_replacement(replacement);
    if (!constant) throw PatternError("invalid capture index");
    // Room for the longest result, up to twice the text: pages never written cost nothing.
    size_t longest = text.size();
    if (constant->size() > needle.size()) {
        size_t most = text.size() / needle.size();
        longest = text.size() - most * needle.size() + most * constant->size();
    }
    out.reserve(std::min(longest, 2 * text.size()));
    size_t from = 0;
    int64_t count = 0;
    while (found != nullptr && count < max_replacements) {
        size_t at = static_cast<size_t>(found - text.data());
        out.append(text.data() + from, at - from);
        out.append(*constant);
        from = at + needle.size();
        if (++count < max_replacements) found = next(from);
    }
    out.append(text.data() + from, text.size() - from);
    return count;
}

// Appends the replacement text for one match; `%1`..`%9` stand for captures.
void add_replacement(TextBuffer& out, std::string_view replacement,
                     const PatternMatcher& matcher) {
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c != '%' || i + 1 == replacement.size()) {
            out.push_back(c);
            continue;
        }
        char next = replacement[++i];
        if (next < '0' || next > '9') {
            out.push_back(next);
            continue;
        }
        int index = next - '1';
        if (index < 0 || index >= matcher.level() ||
            matcher.capture(index).len == PatternMatcher::unfinished) {
            throw PatternError("invalid capture index");
        }
        const PatternMatcher::Capture& capture = matcher.capture(index);
        if (capture.len == PatternMatcher::position) {
            out.append(number_text(static_cast<double>(matcher.capture_position(index))));
        } else {
            out.append(capture.init, static_cast<size_t>(capture.len));
        }
    }
}

// Calls the replacement function with the captures; a string or number result is added.
void add_call_result(lua_State* state, TextBuffer& out, const PatternMatcher& matcher) {
    lua_pushvalue(state, 3);
    int count = push_captures(state, matcher);
    lua_call(state, count, 1);
    int type = lua_type(state, -1);
    if (type == LUA_TSTRING) {
        size_t length = 0;
        const char* bytes = lua_tolstring(state, -1, &length);
        out.append(bytes, length);
    } else if (type == LUA_TNUMBER) {
        out.append(number_text(lua_tonumber(state, -1)));
    }
    lua_pop(state, 1);
}

// gsub by the pattern matcher. Unmatched text is copied in runs, once a match has
// begun the result; `out` stays empty when nothing matched.
int64_t replace_matches(lua_State* state, TextBuffer& out, std::string_view text, std::string_view pattern,
                        bool by_function, std::string_view replacement, int64_t max_replacements) {
    PatternMatcher matcher(text.data(), text.size(), pattern.data(), pattern.size(),
                           pattern_steps_of(state));
    auto [p, anchored, required] = pattern_body(pattern);
    const char* s = text.data();
    const char* copied_to = s;  // text before this is in `out`
    const char* end_of_text = matcher.subject_end();
    int64_t count = 0;
    while (count < max_replacements) {
        s = next_candidate(s, end_of_text, required);
        const char* end = matcher.match_at(s, p);
        if (end != nullptr) {
            if (count++ == 0) out.reserve(text.size());
            out.append(copied_to, static_cast<size_t>(s - copied_to));
            if (by_function) {
                add_call_result(state, out, matcher);
                if (count % 1024 == 0) lua_gc(state, LUA_GCSTEP, 0);
            } else {
                add_replacement(out, replacement, matcher);
            }
            copied_to = end;
        }
        if (end != nullptr && end > s) {
            s = end;
        } else if (s < end_of_text) {
            ++s;
        } else {
            break;
        }
        if (anchored) break;
    }
    if (count > 0) out.append(copied_to, static_cast<size_t>(end_of_text - copied_to));
    return count;
}

}  // namespace

int str_find(lua_State* state) {
    std::string_view text = check_text(state, 1);
    std::string_view pattern = check_text(state, 2);
    int64_t init = relative_position(opt_count(state, 3, 1), text.size()) - 1;
    luaL_argcheck(state, init >= 0 && init <= static_cast<int64_t>(text.size()), 3, "out of range");
    size_t start = static_cast<size_t>(init);
    if (lua_gettop(state) > 3 || is_plain_pattern(pattern.data(), pattern.size())) {
        const char* found = find_bytes(text.data() + start, text.size() - start, pattern.data(), pattern.size());
        if (found == nullptr) {
            lua_pushnil(state);
            return 1;
        }
        lua_Integer first = found - text.data() + 1;
        lua_pushinteger(state, first);
        lua_pushinteger(state, first + static_cast<lua_Integer>(pattern.size()) - 1);
        return 2;
    }
    try {
        return find_with_pattern(state, text, pattern, start);
    } catch (const PatternError& error) {
        return luaL_error(state, "%s", error.what());
    }
}

int str_gsub(lua_State* state) {
    std::string_view text = check_text(state, 1);
    std::string_view pattern = check_text(state, 2);
    int type = lua_type(state, 3);
    luaL_argexpected(state, type == LUA_TSTRING || type == LUA_TNUMBER || type == LUA_TFUNCTION, 3,
                     "string or function");
    std::string_view replacement;
    if (type != LUA_TFUNCTION) replacement = check_text(state, 3);
    int64_t max_replacements = opt_count(state, 4, static_cast<int64_t>(text.size()) + 1);

    // A large result is built beside its subject and copied once more into a script
    // string: free what the script has let go of first, so those copies do not stack
    // up on texts it no longer holds.
    constexpr size_t large_text = size_t{1} << 20;
    if (text.size() >= large_text) lua_gc(state, LUA_GCCOLLECT);

    TextBuffer out(state);
    int64_t count = 0;
    try {
        // A ")" is no special character to find, but gsub reads it as a pattern.
        if (type != LUA_TFUNCTION && !pattern.empty() && pattern[0] != '^' &&
            is_plain_pattern(pattern.data(), pattern.size()) && pattern.find(')') == std::string_view::npos) {
            count = replace_plain(out, text, pattern, replacement, max_replacements);
        } else {
            count = replace_matches(state, out, text, pattern, type == LUA_TFUNCTION, replacement,
                                    max_replacements);
        }
    } catch (const PatternError& error) {
        return luaL_error(state, "%s", error.what());
    }
    if (count == 0) {
        lua_pushvalue(state, 1);  // nothing replaced: the text itself, not a copy
    } else {
        out.push();
    }
    lua_pushinteger(state, static_cast<lua_Integer>(count));
    return 2;
}
