// The whole tool in process: the embedded script run on random SRT, WebVTT, ASS and
// SSA texts, IDX texts and SUB bytes, with a random entry, for each job, over an
// in-memory console in a scratch folder. A run may end normally or with a script
// error; nothing else is acceptable, and the input files must come out unchanged.
//
// Input: four control bytes (format and the text files' encodings; job and text
// format; which files exist and whether the first is named as an output; entry
// form), then pieces separated by "--8<--": the entry, then the files' contents. SRT
// takes a.srt and b.srt (WebVTT, ASS and SSA the same names with their extension);
// VobSub takes a.idx, b.idx, a.sub and b.sub. A text file is written as given,
// as UTF-16 of either byte order (each byte one unit), or as a UTF-16 mark followed
// by the bytes as they are (any units, unpaired surrogates and an odd last byte
// included). Named as an output, the first file is Output.srt (Output.idx and
// Output.sub), which a job must refuse to replace.
#include <lua.hpp>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "host/library_parts.h"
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

void remove_outputs() {
    for (const char* name : {"Output.srt", "Output_1.srt", "Output_2.srt", "Output.idx", "Output.sub",
                             "Output_1.idx", "Output_2.idx", "Output_1.sub", "Output_2.sub", "Output.vtt",
                             "Output_1.vtt", "Output_2.vtt", "Output.ass", "Output_1.ass", "Output_2.ass",
                             "Output.ssa", "Output_1.ssa", "Output_2.ssa"}) {
        std::remove(name);
    }
}

// The entry: as given, or a time code or factor built around the given digits, in
// the forms a job accepts (two or one hour digits, a fraction of 1 to 3 digits or
// none, a ratio) and some that it refuses.
std::string entry_text(int form, std::string_view given) {
    std::string digits;
    for (char c : given) {
        if (c >= '0' && c <= '9') digits += c;
    }
    digits += "000000000000";
    const std::string separator(1, ".,:"[form / 8 % 3]);
    switch (form % 8) {
        case 0: return std::string(given.substr(0, 16));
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

// A text file's bytes in one of four encodings.
std::string encoded(int form, std::string_view text) {
    if (form % 4 == 0) return std::string(text);
    std::string bytes = form % 4 == 2 ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : text) {
        if (form % 4 == 1) bytes += {c, '\0'};
        if (form % 4 == 2) bytes += {'\0', c};
        if (form % 4 == 3) bytes += c;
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
    const int encodings[2] = {data[0] / 3 % 4, data[0] / 12 % 4};  // the first and second text file
    const std::string stem = data[2] & 0x80 ? "Output" : "a";
    auto views = pieces_of(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
    views.resize(5);
    std::vector<std::string> pieces(views.begin(), views.end());
    for (int i = 0; i < 2; ++i) pieces[i + 1] = encoded(encodings[i], pieces[i + 1]);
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

    MemoryConsole console;
    console.add_text_keys(entry);
    console.add_keys({13});
    LibraryParts parts(console, native_file_system());

    char program[] = "cadrelle";
    std::vector<char*> words = {program, first.data(), second.data()};
    ScriptState script(parts.context(), static_cast<int>(words.size()), words.data());
    lua_State* state = script.lua();
    if (luaL_loadbufferx(state, reinterpret_cast<const char*>(embedded_script), embedded_script_size, "=tool",
                         nullptr) == LUA_OK) {
        lua_pcall(state, 0, 0, 0);
    }

    for (std::size_t i = 0, piece = 1; i < names.size(); ++i, ++piece) {
        if (missing & (1 << i)) continue;
        if (read_file(names[i]) != pieces[piece]) {
            std::fprintf(stderr, "input file %s changed\n", names[i].c_str());
            std::abort();
        }
    }
    remove_outputs();
    return 0;
}
