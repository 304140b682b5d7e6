#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// The string library's pattern language, matched over byte ranges.

struct PatternError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A set of byte values; `ByteSet{}` is empty.
struct ByteSet {
    uint64_t words[4];
    bool has(unsigned char c) const { return (words[c >> 6] >> (c & 63) & 1) != 0; }
    void add(unsigned char c) { words[c >> 6] |= uint64_t{1} << (c & 63); }
    void unite(const ByteSet& other) {
        for (int i = 0; i < 4; ++i) words[i] |= other.words[i];
    }
    void invert() {
        for (uint64_t& word : words) word = ~word;
    }
    bool meets(const ByteSet& other) const {
        return ((words[0] & other.words[0]) | (words[1] & other.words[1]) | (words[2] & other.words[2]) |
                (words[3] & other.words[3])) != 0;
    }
};

class PatternMatcher {
public:
    static constexpr int max_captures = 32;
    static constexpr ptrdiff_t unfinished = -1;
    static constexpr ptrdiff_t position = -2;

    struct Capture {
        const char* init;
        ptrdiff_t len;  // or `unfinished`, or `position`
    };

    // A search may take `base_steps` steps beside 256 per subject byte.
    PatternMatcher(const char* subject, size_t subject_len, const char* pattern, size_t pattern_len,
                   uint64_t base_steps);

    // Tries the pattern (without its anchor) at `start`; gives the end of the match
    // or nullptr. Captures are reset on every call.
    const char* match_at(const char* start, const char* pattern_start);

    const char* subject_end() const { return subject_end_; }
    int level() const { return level_; }
    const Capture& capture(int index) const { return captures_[index]; }

    // The 1-based position in the subject that a position capture ("()") holds.
    size_t capture_position(int index) const;

private:
    const char* do_match(const char* s, const char* p);
    const char* class_end(const char* p) const;
    bool single_match(const char* s, const char* p, const char* ep) const;
    const char* match_balance(const char* s, const char* p) const;
    const char* max_expand(const char* s, const char* p, const char* ep);
    const char* min_expand(const char* s, const char* p, const char* ep);
    const char* start_capture(const char* s, const char* p, ptrdiff_t what);
    const char* end_capture(const char* s, const char* p);
    const char* match_capture(const char* s, int l);
    int check_capture(int l) const;
    int capture_to_close() const;
    // Counts one step of matching; a search that runs out of steps raises an error
    // instead of backtracking for ever.
    void charge();

    // A pattern that never needs to backtrack: one-byte items, each once, or with "?",
    // "+" or "*" as often as it repeats where no item that can stand next to its run
    // can take the bytes it takes ("\n(%d+)\n(%d%d?):"), and captures (position
    // captures too). Its longest run is then its only possible one, so the match is
    // checked item by item, without the general matcher's recursion. The same item
    // written several times in a row with "?" or none ("%d%d?%d?") is one run of
    // bounded length. Worked out on the first match_at from a pattern start;
    // `linear_` tells whether the pattern is one.
    struct LinearPlan {
        static constexpr int max_items = 64;
        static constexpr int unbounded = 1 << 30;
        struct Item {
            const char* p;
            const char* ep;
            int least;       // bytes its run takes at least
            int most;        // and at most (`unbounded`)
            ByteSet takes;  // the bytes it takes, worked out once when planned
        };
        int item_count = 0;
        Item items[max_items];  // as many as item_count hold values
        int capture_count = 0;
        int capture_start[max_captures];  // item index where each capture opens
        int capture_end[max_captures];    // and where it closes
        bool capture_is_position[max_captures];
    };
    // plan_linear, made once for a pattern that a few earlier searches in this thread
    // planned already (a script searching entry by entry plans one pattern again and
    // again): their plans are kept by the pattern's text. A kept plan's item pointers
    // are into an older copy of the text, which only planning reads.
    bool plan_once(const char* p);
    static void copy_plan(const LinearPlan& from, LinearPlan& to);
    // Plans the pattern from p; false when it is not one the plan can check.
    bool plan_linear(const char* p);
    // A capture's "(" or ")" at p, p moved past it ("()" whole); false when the plan
    // cannot take it (too many captures, a ")" that closes none).
    bool plan_capture_edge(const char*& p, int* open, int& open_count);
    // The one-byte item at p with its quantifier, p moved past them (`takes` left
    // unset); false for what only the general matcher does: "$", "%b", "%f", a back
    // reference, a malformed set, the shortest run "-".
    bool read_plan_item(const char*& p, LinearPlan::Item& item) const;
    // The item added to the last item's run when it is the same item taken at most
    // once and that run is bounded, else as an item of its own with the bytes it
    // takes; false when the plan is full.
    bool add_plan_item(const LinearPlan::Item& item, bool run_may_grow);
    // True when no run's longest take can leave to a later item a byte that item
    // needs: no item from the run's next to the first that must take a byte takes a
    // byte the run takes.
    bool runs_stand_apart() const;
    bool item_matches(const char* s, const LinearPlan::Item& item) const {
        return s < subject_end_ && item.takes.has(static_cast<unsigned char>(*s));
    }
    const char* match_linear(const char* s);

    const char* planned_for_ = nullptr;
    bool linear_ = false;
    LinearPlan plan_;

    const char* subject_;
    const char* subject_end_;
    const char* pattern_end_;
    int level_ = 0;
    int depth_ = 0;
    uint64_t steps_left_;
    Capture captures_[max_captures];
};

// True when a pattern has none of the characters that make it more than plain text.
bool is_plain_pattern(const char* pattern, size_t pattern_len);

// Literal bytes that every match holds at a fixed distance from its start: the
// first run of plain characters that follows only one-byte items (captures aside).
// Empty (`length` 0) when the pattern has none. `pattern` is past any anchor.
struct RequiredText {
    static constexpr size_t max_length = 32;
    size_t offset = 0;
    size_t length = 0;
    char bytes[max_length] = {};
};

RequiredText required_text(const char* pattern, const char* pattern_end);
