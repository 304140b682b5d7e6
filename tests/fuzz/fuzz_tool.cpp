// The whole tool in process: the embedded script run on random SRT, WebVTT, ASS and
// SSA texts, IDX texts and SUB bytes, with a random entry, for each job, over an
// in-memory console whose output goes to a file, in a scratch folder. A run may end
// normally, or fail and say why on one line of its own (its reason, or that the job
// failed); the input files must come out unchanged, and a failed run must leave no
// other file behind.
//
// Input: four control bytes (format and the text files' encodings; job, text format
// and the hours of the files' times; which files exist, how the SRT texts are
// reshaped and whether the first is named as an output; entry form), then pieces
// separated by "--8<--": the entry, then
// the files' contents. SRT takes a.srt and b.srt (WebVTT, ASS and SSA the same names
// with their extension); VobSub takes a.idx, b.idx, a.sub and b.sub. A text file is
// written as given; with each byte one unit, as UTF-16 of either byte order with or
// without its mark, or as UTF-32 little-endian; or as a UTF-16 or UTF-32 mark followed
// by the bytes as they are (any units, unpaired surrogates, units that are no character
// and a cut-off last unit included). Named as an output, the first file is Output.srt
// (Output.idx and Output.sub), which a job must refuse to replace. The full time codes
// of any text may be set to hour 23 or 123 (near a day, past 99 hours). A text may
// have its time codes shortened (one hour digit, one fraction digit: in WebVTT the
// forms of SRT times) and a line holding a time code after each timing line; an SRT
// text may lose its cue numbers and begin with a UTF-8 mark; an ASS or SSA text the
// fractions of its times made one or three digits long, and override tags that count
// time put at the end of its event lines. The entry may be padded with blanks and
// longer than the field.
#include <dirent.h>
#include <lua.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "host/library_context.h"
#include "host/runner.h"
#include "host/script_state.h"
#include "platform/memory_console.h"

extern const unsigned char embedded_script[];
extern const std::size_t embedded_script_size;

namespace {

constexpr std::string_view separator = "--8<--";

std::vector<std::string_view> pieces_of(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (;;) {
        std::size_t at = text.find(separator);
        if (at == std::string_view::npos) break;
        pieces.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.push_back(text);
    return pieces;
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs in a folder of its own for the whole process.
void enter_scratch_folder() {
    static bool entered = false;
    if (entered) return;
    char name[] = "/tmp/fuzz-tool-XXXXXX";
    if (mkdtemp(name) == nullptr || chdir(name) != 0) std::abort();
    entered = true;
}

const std::vector<std::string> output_names = {
    "Output.srt",   "Output_1.srt", "Output_2.srt", "Output.idx",   "Output.sub",   "Output_1.idx",
    "Output_2.idx", "Output_1.sub", "Output_2.sub", "Output.vtt",   "Output_1.vtt", "Output_2.vtt",
    "Output.ass",   "Output_1.ass", "Output_2.ass", "Output.ssa",   "Output_1.ssa", "Output_2.ssa"};

void remove_outputs() {
    for (const std::string& name : output_names) std::remove(name.c_str());
}

std::vector<std::string> folder_names() {
    std::vector<std::string> names;
    DIR* dir = opendir(".");
    if (dir == nullptr) std::abort();
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

bool is_one_of(const std::string& name, const std::vector<std::string>& names) {
    for (const std::string& other : names) {
        if (name == other) return true;
    }
    return false;
}

// A failed run's output: what follows the prompt's line (the prompt begins with a
// line break), or all of it when the command line was refused, is one line.
bool tells_one_line(const std::string& output) {
    std::size_t from = 0;
    if (!output.empty() && output[0] == '\n') {
        from = output.find('\n', 1);
        if (from == std::string::npos) return false;
        ++from;
    }
    std::string_view told = std::string_view(output).substr(from);
    return told.size() >= 2 && told.find('\n') == told.size() - 1;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_time_code(std::string_view rest) {
    return rest.size() >= 12 && is_digit(rest[0]) && is_digit(rest[1]) && rest[2] == ':' && is_digit(rest[3]) &&
           is_digit(rest[4]) && rest[5] == ':' && is_digit(rest[6]) && is_digit(rest[7]) && is_digit(rest[9]) &&
           is_digit(rest[10]) && is_digit(rest[11]);
}

// Every full time code (HH:MM:SS, a separator, three digits) with its hours set.
std::string with_hours(std::string_view text, std::string_view hours) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!is_time_code(text.substr(i))) {
            out += text[i++];
            continue;
        }
        out += hours;
        i += 2;
    }
    return out;
}

// The text after a UTF-8 mark, without its lines of digits alone (cue numbers).
std::string marked_without_numbers(std::string_view text) {
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = text.find('\n', i);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(i, (end == std::string_view::npos ? text.size() : end) - i);
        bool digits = !line.empty();
        for (char c : line) digits = digits && (is_digit(c) || c == '\r');
        if (!digits) out += text.substr(i, next - i);
        i = next;
    }
    return out;
}

// Every full time code (HH:MM:SS, a separator, three digits) made short: the first
// hour digit dropped when it is 0, and the last two fraction digits dropped.
std::string shortened(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::string_view rest = text.substr(i);
        if (!is_time_code(rest)) {
            out += text[i++];
            continue;
        }
        out += rest.substr(rest[0] == '0' ? 1 : 0, rest[0] == '0' ? 9 : 10);
        i += 12;
    }
    return out;
}

// A line holding a time code after each line that holds "-->".
std::string with_time_codes_in_text(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = text.find('\n', i);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(i, next - i);
        out += line;
        if (line.find("-->") != std::string_view::npos && end != std::string_view::npos) {
            out += "At 00:00:02,000 --> 00:00:03,000 she said 1:00:00.5\n";
        }
        i = next;
    }
    return out;
}

bool is_ass_time(std::string_view rest) {
    return rest.size() >= 10 && is_digit(rest[0]) && rest[1] == ':' && is_digit(rest[2]) && is_digit(rest[3]) &&
           rest[4] == ':' && is_digit(rest[5]) && is_digit(rest[6]) && rest[7] == '.' && is_digit(rest[8]) &&
           is_digit(rest[9]);
}

// Every ASS time (H:MM:SS.cc) with its fraction made one digit or three long, in
// turn ("05" as "5", "25" as "125").
std::string with_ass_fractions(std::string_view text) {
    std::string out;
    bool three = false;
    for (std::size_t i = 0; i < text.size();) {
        std::string_view rest = text.substr(i);
        if (!is_ass_time(rest)) {
            out += text[i++];
            continue;
        }
        out += rest.substr(0, 8);
        if (three) {
            out += '1';
            out += rest.substr(8, 2);
        } else {
            out += rest[8] == '0' ? rest[9] : rest[8];
        }
        three = !three;
        i += 10;
    }
    return out;
}

// Override tags that count time at the end of each event line: karaoke, a
// transform, a move and both fades.
std::string with_timed_tags(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = text.find('\n', i);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(i, next - i);
        if (end != std::string_view::npos && (line.starts_with("Dialogue:") || line.starts_with("Comment:"))) {
            out += line.substr(0, line.size() - (line.size() > 1 && line[line.size() - 2] == '\r' ? 2 : 1));
            out += "{\\k12\\kf5}la{\\ko30\\K7}la{\\t(0,450,\\fs30)\\move(1,2,3,4,15,990)\\fad(120,80)}"
                   "{\\fade(255,0,255,0,10,20,30,40)\\k1}\n";
        } else {
            out += line;
        }
        i = next;
    }
    return out;
}

// The entry: as given, or a time code or factor built around the given digits, in
// the forms a job accepts (two or one hour digits, a fraction of 1 to 3 digits or
// none, a ratio) and some that it refuses.
std::string entry_form(int form, std::string_view given) {
    std::string digits;
    for (char c : given) {
        if (c >= '0' && c <= '9') digits += c;
    }
    digits += "000000000000";
    const std::string separator(1, ".,:"[form / 8 % 3]);
    switch (form % 8) {
        case 0: return std::string(given.substr(0, 40));
        case 1: return digits.substr(0, 2) + ":" + digits.substr(2, 2) + ":" + digits.substr(4, 2) + "." +
                       digits.substr(6, 3);
        case 2: return "+" + digits.substr(0, 1) + ":" + digits.substr(1, 2) + ":" + digits.substr(3, 2) + "." +
                       digits.substr(5, 3);
        case 3: return "-" + digits.substr(0, 1) + ":" + digits.substr(1, 2) + ":" + digits.substr(3, 2) + "." +
                       digits.substr(5, 3);
        case 4: return "*" + digits.substr(0, 1) + "." + digits.substr(1, 9);
        case 5: return digits.substr(0, 1) + ":" + digits.substr(1, 2) + ":" + digits.substr(3, 2) + separator +
                       digits.substr(5, static_cast<std::size_t>(form / 24 % 3 + 1));
        case 6: return "*" + digits.substr(0, 2) + "/" + digits.substr(2, 2) + "." +
                       digits.substr(4, static_cast<std::size_t>(form / 8 % 4));
        default: return (form / 8 % 2 ? "+" : "") + digits.substr(0, 2) + ":" + digits.substr(2, 2) + ":" +
                        digits.substr(4, 2);
    }
}

// The entry in a form, with blanks before or after it (or both) for some forms.
std::string entry_text(int form, std::string_view given) {
    static const char* const paddings[] = {"", " ", "\t ", "   "};
    const std::string before = form / 72 % 2 ? paddings[form / 16 % 4] : "";
    const std::string after = form / 144 % 2 ? paddings[form / 32 % 4] : "";
    return before + entry_form(form, given) + after;
}

// A text file's bytes in one of eight forms: as given; each byte a unit of UTF-16
// little- or big-endian after its mark, UTF-32 little-endian after its mark, or UTF-16
// of either order without a mark; the bytes as they are after a UTF-16 or a UTF-32 mark.
std::string encoded(int form, std::string_view text) {
    static const std::string_view marks[8] = {"", "\xFF\xFE", "\xFE\xFF", "\xFF\xFE", {"\xFF\xFE\0\0", 4},
                                              {"\0\0\xFE\xFF", 4}, "", ""};
    const int unit_size[8] = {0, 2, 2, 0, 4, 0, 2, 2};
    const bool big_endian = form == 2 || form == 7;
    std::string bytes(marks[form]);
    if (unit_size[form] == 0) return bytes.append(text);
    for (char c : text) {
        std::string unit(static_cast<std::size_t>(unit_size[form]), '\0');
        unit[big_endian ? unit.size() - 1 : 0] = c;
        bytes += unit;
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    enter_scratch_folder();
    static const char* const text_formats[] = {"srt", "vtt", "ass", "ssa"};
    const std::string text_format = text_formats[data[1] / 3 % 4];  // when not VobSub
    const bool vobsub = data[0] % 3 != 0 && text_format == "srt";
    const bool name_sub = data[0] % 3 == 2;
    const int job = data[1] % 3;  // join, cut, fix
    const int missing = data[2];  // bit i: the i-th file is not written
    const bool short_times = !vobsub && (data[2] & 0x10) != 0;
    const bool times_in_text = !vobsub && (data[2] & 0x20) != 0;
    const bool marked_unnumbered = !vobsub && text_format == "srt" && (data[2] & 0x40) != 0;
    static const char* const hours[] = {"", "23", "123"};
    const std::string late_hours = hours[data[1] / 12 % 3];
    const int encodings[2] = {data[0] / 3 % 8, data[0] / 24 % 8};  // the first and second text file
    const std::string stem = data[2] & 0x80 ? "Output" : "a";
    auto views = pieces_of(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
    views.resize(5);
    std::vector<std::string> pieces(views.begin(), views.end());
    if (!late_hours.empty()) {
        for (int i = 1; i < 3; ++i) pieces[i] = with_hours(pieces[i], late_hours);
    }
    const bool ass = text_format == "ass" || text_format == "ssa";
    for (int i = 0; i < 2; ++i) {
        if (marked_unnumbered) pieces[i + 1] = marked_without_numbers(pieces[i + 1]);
        if (short_times) pieces[i + 1] = ass ? with_ass_fractions(pieces[i + 1]) : shortened(pieces[i + 1]);
        if (times_in_text) {
            pieces[i + 1] = ass ? with_timed_tags(pieces[i + 1]) : with_time_codes_in_text(pieces[i + 1]);
        }
        pieces[i + 1] = encoded(encodings[i], pieces[i + 1]);
    }
    const std::string entry = entry_text(data[3], pieces[0]);

    std::vector<std::string> names = vobsub ? std::vector<std::string>{stem + ".idx", "b.idx", stem + ".sub", "b.sub"}
                                            : std::vector<std::string>{stem + "." + text_format, "b." + text_format};
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::remove(names[i].c_str());
        if (missing & (1 << i)) continue;
        write_file(names[i], pieces[i + 1]);
    }
    std::string extension = !vobsub ? text_format : name_sub ? "sub" : "idx";
    std::string first = stem + "." + extension;
    std::string second = job == 0 ? "b." + extension : job == 1 ? "cut" : "fix";

    MemoryConsole::Options redirected;
    redirected.redirected = true;
    MemoryConsole console(redirected);
    console.add_text_keys(entry);
    console.add_keys({13});
    LibraryContext context(console, native_file_system());

    char program[] = "cadrelle";
    std::vector<char*> words = {program, first.data(), second.data()};
    ScriptState script(context, static_cast<int>(words.size()), words.data());
    const bool ran =
        run_script(script.lua(), reinterpret_cast<const char*>(embedded_script), embedded_script_size, "=tool");
    if (!ran && !tells_one_line(console.output())) {
        std::fprintf(stderr, "a failed run did not tell why on one line: %s\n", console.output().c_str());
        std::abort();
    }
    for (const std::string& name : folder_names()) {
        if (!is_one_of(name, names) && !(ran && is_one_of(name, output_names))) {
            std::fprintf(stderr, "file %s left behind\n", name.c_str());
            std::abort();
        }
    }

    for (std::size_t i = 0, piece = 1; i < names.size(); ++i, ++piece) {
        if (missing & (1 << i)) continue;
        if (read_file(names[i]) != pieces[piece]) {
            std::fprintf(stderr, "input file %s changed\n", names[i].c_str());
            std::abort();
        }
    }
    for (const std::string& name : names) std::remove(name.c_str());  // the next run may name others
    remove_outputs();
    return 0;
}
