#pragma once

#include <string>
#include <vector>

// The help screen's 24 rows on an 80-column screen, trailing blanks dropped; the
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
    "It may also be given as a third argument: `cadrelle a.srt b.srt 00:42:10.500'.",
    "",
    "  CUTTING FILES:",
    "",
    "Specify the sub file, and `cut' as the second argument instead of a second file.",
    "The time offset, typed or given as a third argument, is formatted as above.",
    "",
    "  FIXING TIMING:",
    "",
    "Specify the sub file, and `fix' as the second argument instead of a second file.",
    "The correction, typed or given as a third argument, is formatted `?N:NN:NN.NNN',",
    "where `?' is replaced by `-' if the subtitles are late, or `+' if they're early,",
    "or `*', which takes a multiplier to scale the timestamps (*1.0427, *25/23.976).",
    "",
    "  NOTE:",
    "Formats: SRT, WebVTT, ASS/SSA, VobSub IDX/SUB (pass either; names must match).",
};
