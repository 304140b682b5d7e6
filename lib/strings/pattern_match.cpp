/*
 * Matches Lua-style patterns against a byte subject under a step budget and a recursion depth
 * limit, and throws PatternError when either runs out or the pattern is malformed. match_at first
 * tries to plan the pattern as a row of one-byte items with counts (no %b, %f, back-references,
 * '-' or '$'). Each thread caches the plans of the last four patterns. A plan whose variable runs
 * cannot contest a byte is matched greedily with no backtracking. Other patterns go to the
 * backtracking do_match, which recurses through captures and quantifiers. required_text separately
 * finds a run of literal bytes that every match holds at a known item offset.
 */
#include "lib/strings/pattern_match.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"

namespace {
constexpr char escape = '%';
// Bounds do_match's recursion, as counted in depth_; deeper nesting throws instead of growing the
// native stack further.
constexpr int max_depth = 200;
// Added per subject byte to base_steps in the constructor: 1000 bytes with a base of 10'000'000
// give 10'256'000 steps.
constexpr uint64_t steps_per_byte = 256;

// The pattern classes (%a, %d, ...) as one bit each, for every byte value.
uint16_t class_bit(int lower_class) {
    // The caller lowers upper-case class letters first; any other letter gives 0, which
    // class_matches reads as a literal byte.
    switch (lower_class) {
        case 'a': return 1 << 0;
        case 'c': return 1 << 1;
        case 'd': return 1 << 2;
        case 'g': return 1 << 3;
        case 'l': return 1 << 4;
        case 'p': return 1 << 5;
        case 's': return 1 << 6;
        case 'u': return 1 << 7;
        case 'w': return 1 << 8;
        case 'x': return 1 << 9;
        case 'z': return 1 << 10;
        default: return 0;
    }
}

struct ClassTable {
    uint16_t bits[256] = {};
    // Built once with the <cctype> tests, so its answers follow the locale in force when the table
    // is built; %z takes byte 0 only.
    ClassTable() {
        for (int c = 0; c < 256; ++c) {
            bits[c] = static_cast<uint16_t>(
                (std::isalpha(c) ? class_bit('a') : 0) | (std::iscntrl(c) ? class_bit('c') : 0) |
                (std::isdigit(c) ? class_bit('d') : 0) | (std::isgraph(c) ? class_bit('g') : 0) |
                (std::islower(c) ? class_bit('l') : 0) | (std::ispunct(c) ? class_bit('p') : 0) |
                (std::isspace(c) ? class_bit('s') : 0) | (std::isupper(c) ? class_bit('u') : 0) |
                (std::isalnum(c) ? class_bit('w') : 0) | (std::isxdigit(c) ? class_bit('x') : 0) |
                (c == 0 ? class_bit('z') : 0));
        }
    }
};

const ClassTable class_table;

bool class_matches(int c, int cl) {
    bool upper = cl >= 'A' && cl <= 'Z';
    uint16_t bit = class_bit(ascii_lower(cl));
    // Not a class letter, so the byte after '%' matches itself: "%." takes only '.'.
    if (bit == 0) return cl == c;
    bool result = (class_table.bits[c] & bit) != 0;
    // An upper-case class letter takes the complement: %D is every byte that is not a digit.
    return upper ? !result : result;
}
}  // namespace

bool is_plain_pattern(const char* pattern, size_t pattern_len) {
    static const char specials[] = "^$*+?.([%-";
    for (size_t i = 0; i < pattern_len; ++i) {
        // The zero check matters, because strchr finds the terminator for '\0' and would otherwise
        // mark a zero byte as special.
        if (pattern[i] != '\0' && std::strchr(specials, pattern[i]) != nullptr) return false;
    }
    return true;
}

namespace {
// The end of the set that starts at `p` ("[" ... "]"), or nullptr when it does not close.
const char* set_end(const char* p, const char* end) {
    // Skips the '[' and an optional '^'. The first byte after them is always consumed, so "[]]" is
    // a set holding ']'.
    ++p;
    if (p < end && *p == '^') ++p;
    do {
        if (p >= end) return nullptr;
        char c = *p++;
        // An escaped byte is skipped together with its '%', so "[%]]" ends at the second ']'.
        if (c == escape && p < end) ++p;
    } while (p >= end || *p != ']');
    return p + 1;
}

// The byte an item stands for when it is a plain character or an escaped punctuation
// character; -1 for items that match more than one byte value.
int literal_of(const char* p) {
    // Letters and digits after '%' stand for classes or back-references and give -1; "%." gives
    // '.'.
    if (*p == escape) return std::isalnum(static_cast<unsigned char>(p[1])) ? -1 : static_cast<unsigned char>(p[1]);
    if (*p == '.' || *p == '[') return -1;
    return static_cast<unsigned char>(*p);
}
}  // namespace

// Walks the items left to right, counting each one as one subject byte in offset, and collects the
// first unbroken row of literal items that cannot be absent. '^', '$' and a stray quantifier end
// the walk. Example: ".ab*c" skips '.', keeps 'a' and stops at "b*", because b may be absent,
// giving "a" at offset 1.
RequiredText required_text(const char* p, const char* end) {
    RequiredText found;
    size_t offset = 0;
    while (p < end) {
        char c = *p;
        if (c == '(' || c == ')') {  // captures take no bytes
            ++p;
            continue;
        }
        const char* item_end = nullptr;
        if (c == escape) {
            // The walk ends at %b, %f and back-references, whose width it does not count.
            if (p + 1 >= end || p[1] == 'b' || p[1] == 'f' || std::isdigit(static_cast<unsigned char>(p[1]))) break;
            item_end = p + 2;
        } else if (c == '[') {
            item_end = set_end(p, end);
            if (item_end == nullptr) break;
        } else if (c != '\0' && std::strchr("^$*+?-]", c) != nullptr) {
            break;
        } else {
            item_end = p + 1;
        }
        char quantifier = item_end < end ? *item_end : '\0';
        bool repeated = quantifier == '*' || quantifier == '?' || quantifier == '-' || quantifier == '+';
        int literal = literal_of(p);
        // "x+" still holds one x, so it is kept and then ends the run; "x*", "x?" and "x-" may
        // take none and are not kept.
        if (literal >= 0 && !(repeated && quantifier != '+')) {
            if (found.length == 0) found.offset = offset;
            found.bytes[found.length++] = static_cast<char>(literal);
            if (repeated || found.length == RequiredText::max_length) break;  // "x+": one x is certain
        } else if (found.length > 0 || repeated) {
            break;
        }
        ++offset;
        p = item_end;
    }
    return found;
}

PatternMatcher::PatternMatcher(const char* subject, size_t subject_len, const char* pattern,
                               size_t pattern_len, uint64_t base_steps)
    : subject_(subject),
      subject_end_(subject + subject_len),
      pattern_end_(pattern + pattern_len),
      steps_left_(base_steps + steps_per_byte * subject_len) {}

void PatternMatcher::charge() {
    // Each call spends one step, and reaching zero throws, which bounds the total work of a search
    // even when the pattern backtracks heavily.
    if (steps_left_ == 0) throw PatternError("pattern too complex");
    --steps_left_;
}

void PatternMatcher::copy_plan(const LinearPlan& from, LinearPlan& to) {
    to.item_count = from.item_count;
    std::copy(from.items, from.items + from.item_count, to.items);
    to.capture_count = from.capture_count;
    std::copy(from.capture_start, from.capture_start + from.capture_count, to.capture_start);
    std::copy(from.capture_end, from.capture_end + from.capture_count, to.capture_end);
    std::copy(from.capture_is_position, from.capture_is_position + from.capture_count, to.capture_is_position);
}

// Caches up to four patterns per thread, keyed by their text from p to the pattern end, and
// overwrites slots in the order they were stored. A hit copies the stored plan into plan_ without
// planning again. A non-linear answer is cached as a flag alone, so such a pattern is not planned
// again either.
bool PatternMatcher::plan_once(const char* p) {
    struct Kept {
        std::string pattern;
        bool used = false;
        bool linear = false;
        LinearPlan plan;
    };
    constexpr int kept_count = 4;
    thread_local Kept kept[kept_count];
    thread_local int next = 0;
    const std::string_view pattern(p, static_cast<size_t>(pattern_end_ - p));
    for (const Kept& plan : kept) {
        if (plan.used && plan.pattern == pattern) {
            if (plan.linear) copy_plan(plan.plan, plan_);
            return plan.linear;
        }
    }
    // plan_linear writes plan_ as it goes, so plan_ holds a usable plan only when linear is true,
    // the only case copied into the cache.
    const bool linear = plan_linear(p);
    Kept& plan = kept[next];
    next = (next + 1) % kept_count;
    plan.pattern.assign(pattern);
    plan.used = true;
    plan.linear = linear;
    if (linear) copy_plan(plan_, plan.plan);
    return linear;
}

const char* PatternMatcher::match_at(const char* start, const char* pattern_start) {
    // Planning runs once per pattern start for this matcher; calls at later subject positions
    // reuse linear_ and plan_.
    if (planned_for_ != pattern_start) {
        planned_for_ = pattern_start;
        linear_ = plan_once(pattern_start);
    }
    // Captures and depth are reset for each attempt, so a failed start leaves nothing behind for
    // the next one.
    level_ = 0;
    depth_ = 0;
    if (linear_) return match_linear(start);
    return do_match(start, pattern_start);
}

size_t PatternMatcher::capture_position(int index) const {
    // One-based, as scripts count positions: a capture at the subject's first byte gives 1.
    return static_cast<size_t>(captures_[index].init - subject_) + 1;
}

int PatternMatcher::check_capture(int l) const {
    // l arrives as the ASCII digit after '%', so "%1" gives index 0. A capture still open, or not
    // yet opened, is an error.
    l -= '1';
    if (l < 0 || l >= level_ || captures_[l].len == unfinished) {
        throw PatternError("invalid capture index");
    }
    return l;
}

int PatternMatcher::capture_to_close() const {
    int level = level_;
    // The innermost open capture closes first, so in "(a(b)c)" the first ')' closes the second
    // capture.
    for (--level; level >= 0; --level) {
        if (captures_[level].len == unfinished) return level;
    }
    throw PatternError("invalid pattern capture");
}

// Returns the end of the single item at p: past "%x", past the closing ']', or one byte on. A
// quantifier, if there is one, follows it.
const char* PatternMatcher::class_end(const char* p) const {
    if (p >= pattern_end_) throw PatternError("malformed pattern");
    char c = *p++;
    if (c == escape) {
        if (p >= pattern_end_) throw PatternError("malformed pattern (ends with '%')");
        return p + 1;
    }
    if (c == '[') {
        if (p < pattern_end_ && *p == '^') ++p;
        do {
            if (p >= pattern_end_) throw PatternError("malformed pattern (missing ']')");
            c = *p++;
            if (c == escape && p < pattern_end_) ++p;
        } while (p >= pattern_end_ || *p != ']');
        return p + 1;
    }
    return p;
}

namespace {
bool bracket_matches(int c, const char* p, const char* ec) {
    bool want = true;
    // p is the '[' and ec its closing ']'; a '^' right after the '[' inverts the answer.
    if (*(p + 1) == '^') {
        want = false;
        ++p;
    }
    while (++p < ec) {
        if (*p == escape) {
            ++p;
            if (class_matches(c, static_cast<unsigned char>(*p))) return want;
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            // The bounds are compared as unsigned bytes, so ranges over bytes above 127 work.
            if (static_cast<unsigned char>(*(p - 2)) <= c && c <= static_cast<unsigned char>(*p)) {
                return want;
            }
        } else if (static_cast<unsigned char>(*p) == c) {
            return want;
        }
    }
    return !want;
}
}  // namespace

namespace {
// Whether the one-byte item [p, ep) takes the byte c.
bool item_takes(char byte, const char* p, const char* ep) {
    // The byte is widened as unsigned, so the class table and the range tests see 0..255.
    int c = static_cast<unsigned char>(byte);
    switch (*p) {
        case '.': return true;
        case escape: return class_matches(c, static_cast<unsigned char>(*(p + 1)));
        case '[': return bracket_matches(c, p, ep - 1);
        default: return static_cast<unsigned char>(*p) == c;
    }
}
}  // namespace

bool PatternMatcher::single_match(const char* s, const char* p, const char* ep) const {
    // Past the subject's end nothing matches, which stops every run and quantifier at the end.
    return s < subject_end_ && item_takes(*s, p, ep);
}

namespace {
// The bytes of a class letter ("d", "D", ...), or the letter alone when it names no
// class ("%." is "."): the same answers as class_matches.
ByteSet class_bytes(int cl) {
    // Cached per class letter for the life of the process; each letter's set is built from
    // class_matches on first use.
    static ByteSet sets[256];  // each worked out once, when first asked for
    static bool ready[256] = {};
    if (!ready[cl]) {
        for (int c = 0; c < 256; ++c) {
            if (class_matches(c, cl)) sets[cl].add(static_cast<unsigned char>(c));
        }
        ready[cl] = true;
    }
    return sets[cl];
}

// The bytes of the set that starts at p ("[") and ends at ec ("]"), read as
// bracket_matches reads it.
ByteSet set_bytes(const char* p, const char* ec) {
    ByteSet bytes{};
    // Mirrors bracket_matches with the same escape, range and literal rules, but gathers the whole
    // set and then inverts it for '^'.
    bool negated = *(p + 1) == '^';
    if (negated) ++p;
    while (++p < ec) {
        if (*p == escape) {
            ++p;
            bytes.unite(class_bytes(static_cast<unsigned char>(*p)));
        } else if (*(p + 1) == '-' && p + 2 < ec) {
            p += 2;
            for (int c = static_cast<unsigned char>(*(p - 2)); c <= static_cast<unsigned char>(*p); ++c) {
                bytes.add(static_cast<unsigned char>(c));
            }
        } else {
            bytes.add(static_cast<unsigned char>(*p));
        }
    }
    if (negated) bytes.invert();
    return bytes;
}

// The bytes a one-byte item [p, ep) takes: the same answers as item_takes, read
// from the pattern once.
ByteSet item_bytes(const char* p, const char* ep) {
    ByteSet bytes{};
    if (*p == '.') {
        // '.' takes every byte: an empty set, inverted.
        bytes.invert();
    } else if (*p == escape) {
        bytes = class_bytes(static_cast<unsigned char>(p[1]));
    } else if (*p == '[') {
        bytes = set_bytes(p, ep - 1);
    } else {
        bytes.add(static_cast<unsigned char>(*p));
    }
    return bytes;
}
}  // namespace

// Reads the pattern into plan_ as a row of items with least and most counts, and records capture
// edges as item indices. It refuses anything that needs backtracking or that it does not handle.
// Adjacent identical bounded items merge into one run.
bool PatternMatcher::plan_linear(const char* p) {
    plan_.item_count = 0;  // planned on every search: the rest is written as it is used
    plan_.capture_count = 0;
    int open[max_captures];
    int open_count = 0;
    bool run_may_grow = false;  // whether the next item may join the last item's run
    while (p < pattern_end_) {
        if (*p == '(' || *p == ')') {
            if (!plan_capture_edge(p, open, open_count)) return false;
            run_may_grow = false;  // a capture's edge stands between them
            continue;
        }
        LinearPlan::Item item;
        if (!read_plan_item(p, item) || !add_plan_item(item, run_may_grow)) return false;
        run_may_grow = true;
    }
    // An unfinished capture is left to the general matcher's error.
    return open_count == 0 && runs_stand_apart();
}

bool PatternMatcher::plan_capture_edge(const char*& p, int* open, int& open_count) {
    if (*p == ')') {
        // A ')' with no open capture refuses the plan, leaving the general matcher to raise its
        // error.
        if (open_count == 0) return false;
        // capture_end stores the item index where the capture stops; match_linear turns it into a
        // subject pointer through item_start.
        plan_.capture_end[open[--open_count]] = plan_.item_count;
        ++p;
        return true;
    }
    // Past max_captures the plan is refused, and the general matcher throws "too many captures".
    if (plan_.capture_count == max_captures) return false;
    int index = plan_.capture_count++;
    plan_.capture_start[index] = plan_.item_count;
    // "()" is a position capture: it starts and ends at the same item and reports a position
    // instead of a length.
    plan_.capture_is_position[index] = p + 1 < pattern_end_ && p[1] == ')';
    if (plan_.capture_is_position[index]) {
        plan_.capture_end[index] = plan_.item_count;
        p += 2;
        return true;
    }
    open[open_count++] = index;
    ++p;
    return true;
}

bool PatternMatcher::read_plan_item(const char*& p, LinearPlan::Item& item) const {
    char c = *p;
    // '$' is refused anywhere, even as the final anchor, so an anchored pattern always takes the
    // general matcher.
    if (c == '$') return false;
    if (c == escape) {
        if (p + 1 >= pattern_end_) return false;
        char kind = p[1];
        if (kind == 'b' || kind == 'f' || std::isdigit(static_cast<unsigned char>(kind))) return false;
    }
    // An unclosed set is refused here, so class_end, which would throw, never meets one during
    // planning.
    if (c == '[' && set_end(p, pattern_end_) == nullptr) return false;
    item.p = p;
    item.ep = class_end(p);
    item.least = 1;
    item.most = 1;
    p = item.ep;
    if (p < pattern_end_) {
        switch (*p) {
            // '-' is lazy and needs backtracking to choose its count, so it refuses the plan.
            case '-': return false;
            case '?': item.least = 0; break;
            case '+': item.most = LinearPlan::unbounded; break;
            case '*': item.least = 0; item.most = LinearPlan::unbounded; break;
            // Any other following byte starts the next item, so the count stays at exactly one.
            default: return true;
        }
        ++p;
    }
    return true;
}

bool PatternMatcher::add_plan_item(const LinearPlan::Item& item, bool run_may_grow) {
    // Only a fixed single item may join, and only onto a bounded run of the same pattern text:
    // "a?aa" becomes one item that takes 2 to 3 a's.
    if (run_may_grow && item.most == 1) {
        LinearPlan::Item& last = plan_.items[plan_.item_count - 1];
        if (last.most != LinearPlan::unbounded && last.ep - last.p == item.ep - item.p &&
            std::memcmp(last.p, item.p, static_cast<size_t>(item.ep - item.p)) == 0) {
            last.least += item.least;
            last.most += item.most;
            return true;
        }
    }
    if (plan_.item_count == LinearPlan::max_items) return false;
    // The item's byte set is worked out once here, so matching tests membership instead of reading
    // the pattern again.
    plan_.items[plan_.item_count++] = {item.p, item.ep, item.least, item.most, item_bytes(item.p, item.ep)};
    return true;
}

// A variable run can take bytes a later item needs only if their byte sets meet. Checking each
// variable item against the items after it, up to the first that must take a byte, lets
// match_linear stay greedy without losing a match. "a*b" passes, while "a*a" and "%d*%w" are
// refused.
bool PatternMatcher::runs_stand_apart() const {
    // A run's next byte may go to any item up to the first that must take one.
    for (int i = 0; i < plan_.item_count; ++i) {
        // A fixed count takes exactly that many bytes and leaves nothing to contest.
        if (plan_.items[i].least == plan_.items[i].most) continue;
        for (int j = i + 1; j < plan_.item_count; ++j) {
            if (plan_.items[i].takes.meets(plan_.items[j].takes)) return false;
            if (plan_.items[j].least > 0) break;
        }
    }
    return true;
}

const char* PatternMatcher::match_linear(const char* s) {
    // item_start[i] is where item i began, and the extra last slot holds the end, so capture edges
    // stated as item indices become subject pointers.
    const char* item_start[LinearPlan::max_items + 1];
    for (int i = 0; i < plan_.item_count; ++i) {
        const LinearPlan::Item& item = plan_.items[i];
        item_start[i] = s;
        // A single-byte item: an optional one that does not match simply takes nothing.
        if (item.most == 1) {
            if (item_matches(s, item)) {
                ++s;
            } else if (item.least == 1) {
                return nullptr;
            }
            continue;
        }
        const char* run = s;
        // Greedy, taking as many bytes as allowed; runs_stand_apart ensures that giving any back
        // could not help a later item.
        while (run - s < item.most && item_matches(run, item)) {
            charge();  // a run retried from every start would otherwise cost without limit
            ++run;
        }
        if (run - s < item.least) return nullptr;
        s = run;
    }
    item_start[plan_.item_count] = s;
    // Captures are written only after the whole plan has matched, so a failed attempt reports
    // none.
    level_ = plan_.capture_count;
    for (int i = 0; i < level_; ++i) {
        const char* init = item_start[plan_.capture_start[i]];
        captures_[i] = {init, plan_.capture_is_position[i] ? position : item_start[plan_.capture_end[i]] - init};
    }
    return s;
}

// For "%bxy", p points at x. Counts the nesting of x against y and returns just past the y that
// balances the first x. Example: "%b()" on "(a(b))c" returns after the sixth byte.
const char* PatternMatcher::match_balance(const char* s, const char* p) const {
    if (p + 1 >= pattern_end_) throw PatternError("malformed pattern (missing arguments to '%b')");
    if (s >= subject_end_ || *s != *p) return nullptr;
    char open = *p;
    char close = *(p + 1);
    int count = 1;
    while (++s < subject_end_) {
        // close is tested before open, so when the two bytes are equal the next such byte ends the
        // match.
        if (*s == close) {
            if (--count == 0) return s + 1;
        } else if (*s == open) {
            ++count;
        }
    }
    return nullptr;
}

// Greedy: counts how many bytes the item can take, then tries the rest of the pattern from the
// longest count down to zero and returns the first success.
const char* PatternMatcher::max_expand(const char* s, const char* p, const char* ep) {
    ptrdiff_t i = 0;
    while (single_match(s + i, p, ep)) ++i;
    while (i >= 0) {
        charge();
        // ep + 1 skips the quantifier that follows the item.
        const char* result = do_match(s + i, ep + 1);
        if (result != nullptr) return result;
        --i;
    }
    return nullptr;
}

// Lazy: tries the rest of the pattern first, then takes one more byte at a time while the item
// still matches.
const char* PatternMatcher::min_expand(const char* s, const char* p, const char* ep) {
    for (;;) {
        charge();
        const char* result = do_match(s, ep + 1);
        if (result != nullptr) return result;
        if (single_match(s, p, ep)) {
            ++s;
        } else {
            return nullptr;
        }
    }
}

// what is unfinished for '(' or position for "()"; the level is undone on failure, so a retry
// reuses the slot.
const char* PatternMatcher::start_capture(const char* s, const char* p, ptrdiff_t what) {
    if (level_ >= max_captures) throw PatternError("too many captures");
    captures_[level_].init = s;
    captures_[level_].len = what;
    ++level_;
    const char* result = do_match(s, p);
    if (result == nullptr) --level_;
    return result;
}

const char* PatternMatcher::end_capture(const char* s, const char* p) {
    int l = capture_to_close();
    captures_[l].len = s - captures_[l].init;
    const char* result = do_match(s, p);
    // Reopens the capture on failure, so an outer retry of this ')' at another position finds it
    // still open.
    if (result == nullptr) captures_[l].len = unfinished;
    return result;
}

const char* PatternMatcher::match_capture(const char* s, int l) {
    l = check_capture(l);
    size_t len = static_cast<size_t>(captures_[l].len);
    // Matches only when the capture's bytes follow s again; an empty capture always matches.
    if (static_cast<size_t>(subject_end_ - s) >= len && std::memcmp(captures_[l].init, s, len) == 0) {
        return s + len;
    }
    return nullptr;
}

const char* PatternMatcher::do_match(const char* s, const char* p) {
    // Each nested call counts toward max_depth, and the guard lowers depth_ on every exit, a
    // thrown PatternError included.
    if (++depth_ > max_depth) throw PatternError("pattern too complex");
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{depth_};
    for (;;) {
        charge();
        // Reaching the pattern's end is success, and s tells how far the subject was taken.
        if (p == pattern_end_) return s;
        switch (*p) {
            case '(':
                if (p + 1 < pattern_end_ && *(p + 1) == ')') return start_capture(s, p + 2, position);
                return start_capture(s, p + 1, unfinished);
            case ')':
                return end_capture(s, p + 1);
            case '$':
                // '$' anchors only as the last pattern byte; anywhere else it falls through as a
                // literal.
                if (p + 1 == pattern_end_) return (s == subject_end_) ? s : nullptr;
                break;
            case escape:
                if (p + 1 < pattern_end_) {
                    if (*(p + 1) == 'b') {
                        s = match_balance(s, p + 2);
                        if (s == nullptr) return nullptr;
                        // Skips the '%', the 'b' and the two delimiter bytes.
                        p += 4;
                        continue;
                    }
                    if (std::isdigit(static_cast<unsigned char>(*(p + 1)))) {
                        s = match_capture(s, static_cast<unsigned char>(*(p + 1)));
                        if (s == nullptr) return nullptr;
                        p += 2;
                        continue;
                    }
                }
                break;
            default:
                break;
        }
        const char* ep = class_end(p);
        bool matched = single_match(s, p, ep);
        if (ep < pattern_end_) {
            switch (*ep) {
                case '?': {
                    // '?': tries the rest with the byte taken, and on failure goes on without it
                    // in this same loop instead of recursing.
                    if (matched) {
                        const char* result = do_match(s + 1, ep + 1);
                        if (result != nullptr) return result;
                    }
                    p = ep + 1;
                    continue;
                }
                case '*': return max_expand(s, p, ep);
                // '+' needs one byte first, then works as '*' on the rest.
                case '+': return matched ? max_expand(s + 1, p, ep) : nullptr;
                case '-': return min_expand(s, p, ep);
                default: break;
            }
        }
        // With no quantifier, the item must take exactly this byte.
        if (!matched) return nullptr;
        ++s;
        p = ep;
    }
}
