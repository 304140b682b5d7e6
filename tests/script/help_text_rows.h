#pragma once

#include <string>
#include <vector>

// The help screen's 23 rows on an 80-column screen, trailing blanks dropped; the
// title names the project's version (CADRELLE_VERSION, defined for every test).
inline const std::vector<std::string> help_screen_rows = {
    "",
    "                    Cadrelle v" CADRELLE_VERSION " - join, cut and retime subtitle files",
    "",
    "  JOINING FILES:",
    "",
    "Specify the first and second sub files as arguments, then enter the time offset.",
    "The time offset must be accurate, formatted with milliseconds as `NN:NN:NN.NNN'.",
    "Get it from the first file, as FrameCount/FrameRate=S.ms, converted to H:M:S.ms.",
    "",
    "  CUTTING FILES:",
    "",
    "Specify the sub file, and `cut' as the second argument instead of a second file.",
    "The time offset must be accurate, formatted `NN:NN:NN.NNN' as described above.",
    "",
    "  FIXING TIMING:",
    "",
    "Specify the sub file, and `fix' as the second argument instead of a second file.",
    "The time offset must be accurate, formatted with milliseconds as `?N:NN:NN.NNN',",
    "where `?' is replaced by `-' if the subtitles are late, or `+' if they're early,",
    "or `*', which takes a floating point multiplier to scale the timestamps.",
    "",
    "  NOTE:",
    "Pass IDX or SUB for VobSub file pairs. Just make sure BOTH have matching names.",
};
