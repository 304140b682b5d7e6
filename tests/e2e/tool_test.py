#!/usr/bin/env python3
"""End-to-end runs of the program: each case writes its input files into a fresh
folder, runs the program there with the entry on stdin and stdout redirected, and
checks the exit status, the exact stdout bytes, the exact bytes of every output
file, that no other file appeared, and that the input files are unchanged.

Usage: tool_test.py PROGRAM
"""
import os
import re
import subprocess
import sys
import tempfile

PROGRAM = os.path.abspath(sys.argv[1])

FIX_PROMPT = b"\nEnter a correction as [+|-]N:NN:NN.NNN or *N.NNNNNNNNN: "
OFFSET_PROMPT = b"\nTo join or cut files, enter the offset as NN:NN:NN.NNN: "

BANNER = (b"\n     CADRELLE: A PROGRAM TO JOIN OR CUT SUBTITLE FILES, AND FIX TIMESTAMPS.\n\n"
          b" Formats: SRT, IDX/SUB.  Method: Cadrelle File File|cut|fix.  Help: Cadrelle /?\n\n")

HELP_TITLE = re.compile(rb"\n {20}Cadrelle v1\.1[^\n]*\n")
HELP_BODY = (
    b"\n  JOINING FILES:\n\n"
    b"Specify the first and second sub files as arguments, then enter the time offset."
    b"The time offset must be accurate, formatted with milliseconds as `NN:NN:NN.NNN'."
    b"Get it from the first file, as FrameCount/FrameRate=S.ms, converted to H:M:S.ms."
    b"\n  CUTTING FILES:\n\n"
    b"Specify the sub file, and `cut' as the second argument instead of a second file."
    b"The time offset must be accurate, formatted `NN:NN:NN.NNN' as described above.\n"
    b"\n  FIXING TIMING:\n\n"
    b"Specify the sub file, and `fix' as the second argument instead of a second file."
    b"The time offset must be accurate, formatted with milliseconds as `?N:NN:NN.NNN',"
    b"where `?' is replaced by `-' if the subtitles are late, or `+' if they're early,"
    b"or `*', which takes a floating point multiplier to scale the timestamps.\n"
    b"\n  NOTE:\n"
    b"Pass IDX or SUB for VobSub file pairs. Just make sure BOTH have matching names.\n")

HELP = object()  # stdout marker: the help screen


def crlf(text):
    """Expected output text: LF written in the table, CR LF in the file."""
    return text.replace("\n", "\r\n").encode()


def lines(text, end):
    return text.replace("\n", end).encode()


def fix_out(entry):
    return FIX_PROMPT + entry + b"\n"


def offset_out(entry):
    return OFFSET_PROMPT + entry + b"\n"


# ---------------------------------------------------------------- SRT fixtures

THREE_CUES = """1
00:00:01,000 --> 00:00:02,000
Hello

2
00:00:03,000 --> 00:00:04,500
1999
Second

3
00:00:05,000 --> 00:00:06,000
Meet at 00:00:05,500 sharp
"""

THREE_CUES_SHIFTED = """1
00:00:02,500 --> 00:00:03,500
Hello

2
00:00:04,500 --> 00:00:06,000
1999
Second

3
00:00:06,500 --> 00:00:07,500
Meet at 00:00:07,000 sharp
"""

LAST_IS_57 = """56
00:00:10,000 --> 00:00:11,000
Before

57
00:00:12,000 --> 00:00:13,000
Final score
2020
"""

JOINED_AFTER_57 = LAST_IS_57 + """
58
00:01:01,000 --> 00:01:02,000
Hello

59
00:01:03,000 --> 00:01:04,500
1999
Second

60
00:01:05,000 --> 00:01:06,000
Meet at 00:01:05,500 sharp

"""

FIVE_DIGITS = """10000
00:00:01,000 --> 00:00:02,000
One

10001
00:00:03,000 --> 00:00:04,000
Two

10002
00:00:05,000 --> 00:00:06,000
Three
"""

BOM = "\ufeff"

# ------------------------------------------------------------ VobSub fixtures

IDX_HEAD = """# VobSub index file, v7 (do not modify this line!)
size: 720x480
id: en, index: 0
"""

FIRST_IDX = IDX_HEAD + """# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:02:000, filepos: 000000800
"""

SECOND_IDX = IDX_HEAD + """# Vob/Cell ID: 2, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:02:000, filepos: 000002800
# Vob/Cell ID: 2, 2 (PTS: 3000)
timestamp: 00:00:03:000, filepos: 00000A0C0
"""

# The first SUB is 0x1a000 bytes long.
JOINED_IDX = FIRST_IDX + """timestamp: 00:01:01:000, filepos: 00001a000
timestamp: 00:01:02:000, filepos: 00001c800
# Vob/Cell ID: 2, 2 (PTS: 3000)
timestamp: 00:01:03:000, filepos: 0000240c0

"""

CUT_IDX = IDX_HEAD + """# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:02:000, filepos: 000001000
# Vob/Cell ID: 1, 2 (PTS: 2500)
timestamp: 00:00:03:000, filepos: 000004800
timestamp: 00:00:04:000, filepos: 000004000
timestamp: 00:00:05:000, filepos: 000005000
"""

CUT_IDX_PART_1 = IDX_HEAD + """# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:02:000, filepos: 000001000
# Vob/Cell ID: 1, 2 (PTS: 2500)

"""

# Cut at 00:00:02.000: the entry at 2.000 stays; the cut entry is at 0x4800.
CUT_IDX_PART_2 = IDX_HEAD + """# Vob/Cell ID: 1, 2 (PTS: 2500)
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:02:000, filepos: 0fffff800
timestamp: 00:00:03:000, filepos: 000000800

"""

# Cut at 00:00:01.500: the cut entry is at 0x1000, a cell line follows it.
CUT_EARLY_PART_2 = IDX_HEAD + """# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:00:500, filepos: 000000000
# Vob/Cell ID: 1, 2 (PTS: 2500)
timestamp: 00:00:01:500, filepos: 000003800
timestamp: 00:00:02:500, filepos: 000003000
timestamp: 00:00:03:500, filepos: 000004000

"""

FIX_IDX = IDX_HEAD + """# delay: 00:00:00:250
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:02:000, filepos: 00000ABCD
"""

FIX_IDX_SHIFTED = IDX_HEAD + """# delay: 00:00:01:250
timestamp: 00:00:02:000, filepos: 000000000
timestamp: 00:00:03:000, filepos: 00000ABCD
"""

NO_ZERO_IDX = IDX_HEAD + """timestamp: 10:00:01:000, filepos: 000000000
timestamp: 10:00:02:000, filepos: 000000800
"""


def sub_data(size, seed=0):
    return bytes((i * 7 + seed) % 256 for i in range(size))


FIRST_SUB = sub_data(0x1A000)
SECOND_SUB = sub_data(0x40, seed=3)
CUT_SUB = sub_data(0x6000, seed=5)
VOBSUB_JOIN = {"first.idx": FIRST_IDX.encode(), "first.sub": FIRST_SUB,
               "second.idx": crlf(SECOND_IDX), "second.sub": SECOND_SUB}
VOBSUB_CUT = {"movie.idx": CUT_IDX.encode(), "movie.sub": CUT_SUB}
VOBSUB_CUT_OUT = {"Output_1.idx": crlf(CUT_IDX_PART_1), "Output_2.idx": crlf(CUT_IDX_PART_2),
                  "Output_1.sub": CUT_SUB[:0x4800], "Output_2.sub": CUT_SUB[0x4800:]}

# ------------------------------------------------ VobSub pairs of several tracks

TRACKS_HEAD = """# VobSub index file, v7 (do not modify this line!)
size: 720x480
langidx: 0
"""

# Two tracks; the SUB is 0x2000 bytes long.
TWO_TRACKS = TRACKS_HEAD + """
# English
id: en, index: 0
# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:03:000, filepos: 000001000

# French
id: fr, index: 1
# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000800
timestamp: 00:00:03:000, filepos: 000001800
"""

# Three tracks in another order, German only here.
THREE_TRACKS = TRACKS_HEAD + """
# French
id: fr, index: 1
# Vob/Cell ID: 2, 1 (PTS: 0)
timestamp: 00:00:00:500, filepos: 000000000
# Vob/Cell ID: 2, 2 (PTS: 2000)
timestamp: 00:00:02:500, filepos: 000001000

# English
id: en, index: 0
# Vob/Cell ID: 2, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000800

# German
id: de, index: 2
# Vob/Cell ID: 2, 1 (PTS: 0)
timestamp: 00:00:02:000, filepos: 00000180A
"""

# Joined at 00:01:00.000: each track's entries after the same track's, a track that
# the first lacks at the end with its id line.
TWO_THEN_THREE = TRACKS_HEAD + """
# English
id: en, index: 0
# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:03:000, filepos: 000001000
timestamp: 00:01:01:000, filepos: 000002800

# French
id: fr, index: 1
# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000800
timestamp: 00:00:03:000, filepos: 000001800
timestamp: 00:01:00:500, filepos: 000002000
# Vob/Cell ID: 2, 2 (PTS: 2000)
timestamp: 00:01:02:500, filepos: 000003000

id: de, index: 2
timestamp: 00:01:02:000, filepos: 00000380a

"""

# The other way round (the first SUB is 0x1900 bytes long): German, which only the
# first has, stays as it was.
THREE_THEN_TWO = TRACKS_HEAD + """
# French
id: fr, index: 1
# Vob/Cell ID: 2, 1 (PTS: 0)
timestamp: 00:00:00:500, filepos: 000000000
# Vob/Cell ID: 2, 2 (PTS: 2000)
timestamp: 00:00:02:500, filepos: 000001000
timestamp: 00:01:01:000, filepos: 000002100
timestamp: 00:01:03:000, filepos: 000003100

# English
id: en, index: 0
# Vob/Cell ID: 2, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000800
timestamp: 00:01:01:000, filepos: 000001900
timestamp: 00:01:03:000, filepos: 000002900

# German
id: de, index: 2
# Vob/Cell ID: 2, 1 (PTS: 0)
timestamp: 00:00:02:000, filepos: 00000180A

"""

# Cut at 00:00:02.500: the entries after it are English 3.0 (0x1800) and 5.0, German
# 2.8 (0x1000) and 4.0, so the cut is at 0x1000. French lies wholly before it, German
# wholly after.
TRACKS_CUT = TRACKS_HEAD + """
# English
id: en, index: 0
# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000
# Vob/Cell ID: 1, 2 (PTS: 2500)
timestamp: 00:00:03:000, filepos: 000001800
timestamp: 00:00:05:000, filepos: 000003000

# French
id: fr, index: 1
# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:500, filepos: 000000800

# German
id: de, index: 2
# Vob/Cell ID: 1, 2 (PTS: 2500)
timestamp: 00:00:02:800, filepos: 000001000
timestamp: 00:00:04:000, filepos: 000002800
"""

TRACKS_CUT_PART_1 = TRACKS_HEAD + """
# English
id: en, index: 0
# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000
# Vob/Cell ID: 1, 2 (PTS: 2500)

# French
id: fr, index: 1
# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:500, filepos: 000000800

# German
id: de, index: 2
# Vob/Cell ID: 1, 2 (PTS: 2500)

"""

TRACKS_CUT_PART_2 = TRACKS_HEAD + """
# English
id: en, index: 0
# Vob/Cell ID: 1, 2 (PTS: 2500)
timestamp: 00:00:00:500, filepos: 000000800
timestamp: 00:00:02:500, filepos: 000002000

# French
id: fr, index: 1

# German
id: de, index: 2
# Vob/Cell ID: 1, 2 (PTS: 2500)
timestamp: 00:00:00:300, filepos: 000000000
timestamp: 00:00:01:500, filepos: 000001800

"""

# An English entry below the cut (0x1000) that stands after the cut entry stays in part 1.
LATE_LOW_ENTRY = TRACKS_HEAD + """id: en, index: 0
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:03:000, filepos: 000001000
timestamp: 00:00:02:000, filepos: 000000800
id: fr, index: 1
timestamp: 00:00:01:500, filepos: 000000400
"""

LATE_LOW_PART_1 = TRACKS_HEAD + """id: en, index: 0
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 00:00:02:000, filepos: 000000800
id: fr, index: 1
timestamp: 00:00:01:500, filepos: 000000400

"""

LATE_LOW_PART_2 = TRACKS_HEAD + """id: en, index: 0
timestamp: 00:00:00:500, filepos: 000000000
id: fr, index: 1

"""

TWO_SUB = sub_data(0x2000, seed=7)
THREE_SUB = sub_data(0x1900, seed=9)
TRACKS_SUB = sub_data(0x4000, seed=11)
TRACKS_JOIN = {"a.idx": TWO_TRACKS.encode(), "a.sub": TWO_SUB, "b.idx": crlf(THREE_TRACKS), "b.sub": THREE_SUB}


def pair_names(stem, scheme):
    """A pair's two names in a letter-case scheme: MOVIE.IDX/MOVIE.SUB,
    Movie.idx/Movie.SUB or movie.idx/movie.sub."""
    if scheme == "upper":
        return stem.upper() + ".IDX", stem.upper() + ".SUB"
    if scheme == "mixed":
        return stem.capitalize() + ".idx", stem.capitalize() + ".SUB"
    return stem + ".idx", stem + ".sub"


def naming_cases():
    """Every job on pairs named in each letter-case scheme, named by either file."""
    cases = []
    for scheme in ("upper", "mixed", "lower"):
        for named_by in (0, 1):
            first, second, movie = pair_names("first", scheme), pair_names("second", scheme), pair_names("movie", scheme)
            label = f"{scheme} names by {'idx' if named_by == 0 else 'sub'}"
            cases.append((f"join, {label}", {first[0]: FIRST_IDX.encode(), first[1]: FIRST_SUB,
                                             second[0]: crlf(SECOND_IDX), second[1]: SECOND_SUB},
                          [first[named_by], second[named_by]], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
                          {"Output.sub": FIRST_SUB + SECOND_SUB, "Output.idx": crlf(JOINED_IDX)}))
            cases.append((f"cut, {label}", {movie[0]: CUT_IDX.encode(), movie[1]: CUT_SUB},
                          [movie[named_by], "cut"], b"00:00:02.000\n", 0, offset_out(b"00:00:02.000"),
                          VOBSUB_CUT_OUT))
            cases.append((f"fix, {label}", {movie[0]: FIX_IDX.encode(), movie[1]: b""},
                          [movie[named_by], "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
                          {"Output.idx": crlf(FIX_IDX_SHIFTED)}))
    return cases


# ------------------------------------------------------------------ the cases
# (name, input files, arguments, stdin, exit status, stdout, output files)

REFUSALS = [
    ("banner", {}, [], b"", 0, BANNER, {}),
    ("help /?", {}, ["/?"], b"", 0, HELP, {}),
    ("help -h with more arguments", {}, ["-h", "a", "b", "c"], b"", 0, HELP, {}),
    ("help /", {}, ["/"], b"", 0, HELP, {}),
    ("help /name of no file", {}, ["/nothing.srt", "fix"], b"", 0, HELP, {}),
    ("root folder name is a path", {}, ["/etc", "fix"], b"", 0, b"Invalid first file type!\n", {}),
    ("absolute path", {"a.srt": crlf(THREE_CUES)}, ["{dir}/a.srt", "fix"], b"+0:00:01.500\n", 0,
     fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
    ("absolute path of no file", {}, ["/no/such/movie.srt", "fix"], b"", 0,
     b"The first specified file was not found!\n", {}),
    ("one argument", {"movie.srt": b"x"}, ["movie.srt"], b"", 0,
     b"Cadrelle needs a file or a command as its second argument.\n", {}),
    ("three arguments", {}, ["a.txt", "b", "c"], b"", 0,
     b"Too many arguments! Cadrelle processes ONE or TWO subtitle files.\n", {}),
    ("empty third argument", {}, ["a.srt", "fix", ""], b"", 0,
     b"Too many arguments! Cadrelle processes ONE or TWO subtitle files.\n", {}),
    ("first type", {"movie.txt": b"x"}, ["movie.txt", "cut"], b"", 0, b"Invalid first file type!\n", {}),
    ("short first argument", {"ab": b"x"}, ["ab", "fix"], b"", 0, b"Invalid first file type!\n", {}),
    ("first missing before the keyword", {}, ["movie.srt", "nonsense"], b"", 0,
     b"The first specified file was not found!\n", {}),
    ("second type", {"movie.srt": b"x", "other.txt": b"x"}, ["movie.srt", "other.txt"], b"", 0,
     b"Invalid second file type!\n", {}),
    ("idx with sub", {"a.idx": b"x", "b.sub": b"x"}, ["a.idx", "b.sub"], b"", 0,
     b"The two file types do not match! They must be the same.\n", {}),
    ("srt with idx", {"a.srt": b"x", "b.idx": b"x"}, ["a.srt", "b.idx"], b"", 0,
     b"The two file types do not match! They must be the same.\n", {}),
    ("second missing", {"a.srt": b"x"}, ["a.srt", "b.srt"], b"", 0,
     b"The second specified file was not found!\n", {}),
]

ENTRIES = [
    ("empty entry", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"], b"\n", 0, fix_out(b""), {}),
    ("end of input is Esc", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"], b"", 0, offset_out(b""), {}),
    ("one-digit hour without sign", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"], b"0:00:01.500\n", 1,
     fix_out(b"0:00:01.500"), {}),
    ("not a time code", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"], b"+0:0x:01.500\n", 1,
     fix_out(b"+0:0x:01.500"), {}),
    ("thirteenth key ignored", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "FIX"], b"00:00:01.5009\n", 0,
     fix_out(b"00:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
    ("Esc empties the field, Backspace corrects", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"],
     b"99\x1b+0:00:01.6\x08500\n", 0, fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
]

SRT_FIX = [
    (f"shift, {name} line ends", {"Movie.SRT": lines(THREE_CUES, end) + tail}, ["Movie.SRT", "fix"],
     b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)})
    for name, end, tail in [("LF", "\n", b""), ("CR LF", "\r\n", b"\r\n\r\n\r\n"), ("CR", "\r", b"\r\r"),
                            ("LF CR", "\n\r", b"\n\r\n\r"), ("mixed", "\r\n", b"\n\r\r\n\n")]
] + [
    ("shift back past zero", {"a.srt": THREE_CUES.encode()}, ["a.srt", "fix"], b"-0:00:01.500\n", 0,
     fix_out(b"-0:00:01.500"),
     {"Output.srt": crlf(THREE_CUES.replace("00:00:01,000 --> 00:00:02,000", "00:00:00,000 --> 00:00:00,500")
                         .replace("00:00:03,000 --> 00:00:04,500", "00:00:01,500 --> 00:00:03,000")
                         .replace("00:00:05,000 --> 00:00:06,000", "00:00:03,500 --> 00:00:04,500")
                         .replace("00:00:05,500", "00:00:04,000"))}),
    ("hours modulo 24", {"a.srt": b"1\n20:00:00,000 --> 23:59:59,999\nLate\n"}, ["a.srt", "fix"],
     b"+9:00:00.000\n", 0, fix_out(b"+9:00:00.000"),
     {"Output.srt": crlf("1\n05:00:00,000 --> 08:59:59,999\nLate\n")}),
    ("scale rounds half up", {"a.srt": b"1\n00:10:00,000 --> 00:00:01,999\nx\n"}, ["a.srt", "fix"],
     b"*1.001\n", 0, fix_out(b"*1.001"), {"Output.srt": crlf("1\n00:10:00,600 --> 00:00:02,001\nx\n")}),
    ("scale past 596 hours still counts hours modulo 24", {"a.srt": b"1\n00:10:00,000 --> 01:00:00,000\nx\n"},
     ["a.srt", "fix"], b"*10000\n", 0, fix_out(b"*10000"),
     {"Output.srt": crlf("1\n10:40:00,000 --> 16:00:00,000\nx\n")}),
    ("scale by a factor that is not a number", {"a.srt": THREE_CUES.encode()}, ["a.srt", "fix"],
     b"*fast\n", 1, fix_out(b"*fast"), {}),
    ("BOM and digit lines untouched", {"a.srt": (BOM + FIVE_DIGITS).encode()}, ["a.srt", "fix"],
     b"00:00:00.001\n", 0, fix_out(b"00:00:00.001"),
     {"Output.srt": crlf(BOM + FIVE_DIGITS.replace(",000", ",001"))}),
]

SRT_JOIN = [
    ("numbers go on from the last cue, digit lines stay", {"a.srt": LAST_IS_57.encode(), "b.srt": crlf(THREE_CUES)},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"), {"Output.srt": crlf(JOINED_AFTER_57)}),
    ("blank lines at the ends, CR line ends", {"a.srt": lines(LAST_IS_57, "\r") + b"\r\r\r",
                                               "b.srt": THREE_CUES.encode() + b"\n\n"},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"), {"Output.srt": crlf(JOINED_AFTER_57)}),
    ("BOM of the second file dropped, of the first kept",
     {"a.srt": (BOM + LAST_IS_57).encode(), "b.srt": (BOM + THREE_CUES).encode()},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(BOM + JOINED_AFTER_57)}),
    ("first file of one cue", {"a.srt": b"1\n00:00:01,000 --> 00:00:02,000\nOnly\n",
                               "b.srt": b"1\n00:00:01,000 --> 00:00:02,000\nNext\n"},
     ["a.srt", "b.srt"], b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output.srt": crlf("1\n00:00:01,000 --> 00:00:02,000\nOnly\n\n2\n00:00:01,000 --> 00:00:02,000\nNext\n\n")}),
    ("first file of one cue after a BOM", {"a.srt": (BOM + "7\n00:00:01,000 --> 00:00:02,000\nOnly\n").encode(),
                                           "b.srt": b"1\n00:00:01,000 --> 00:00:02,000\nNext\n"},
     ["a.srt", "b.srt"], b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output.srt": crlf(BOM + "7\n00:00:01,000 --> 00:00:02,000\nOnly\n\n8\n00:00:01,000 --> 00:00:02,000\nNext\n\n")}),
    ("cue numbers past 32 bits", {"a.srt": b"4294967296\n00:00:01,000 --> 00:00:02,000\nA\n",
                                  "b.srt": b"123456789012\n00:00:01,000 --> 00:00:02,000\nB\n"},
     ["a.srt", "b.srt"], b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output.srt": crlf("4294967296\n00:00:01,000 --> 00:00:02,000\nA\n\n"
                         "127751756308\n00:00:01,000 --> 00:00:02,000\nB\n\n")}),
    ("last cue far before the end, a longer digit line after it",
     {"a.srt": (LAST_IS_57 + "\nNotes\n" + "more notes\n" * 1000 +
                "\n1234567890123456\n00:09:00,000 --> 00:09:01,000\nNo cue number\n").encode(),
      "b.srt": b"1\n00:00:01,000 --> 00:00:02,000\nB\n"},
     ["a.srt", "b.srt"], b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output.srt": crlf(LAST_IS_57 + "\nNotes\n" + "more notes\n" * 1000 +
                         "\n1234567890123456\n00:09:00,000 --> 00:09:01,000\nNo cue number\n\n"
                         "58\n00:00:01,000 --> 00:00:02,000\nB\n\n")}),
    ("first file without cue numbers", {"a.srt": b"just text\n", "b.srt": THREE_CUES.encode()},
     ["a.srt", "b.srt"], b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output.srt": crlf("just text\n\n" + THREE_CUES + "\n")}),
    ("five-digit numbers", {"a.SRT": FIVE_DIGITS.encode(), "b.srt": FIVE_DIGITS.encode()},
     ["a.SRT", "b.srt"], b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output.srt": crlf(FIVE_DIGITS + "\n" + FIVE_DIGITS.replace("10000\n", "20002\n")
                         .replace("10001\n", "20003\n").replace("10002\n", "20004\n") + "\n")}),
    ("scale entry scales the second file", {"a.srt": b"1\n00:00:01,000 --> 00:00:02,000\nA\n",
                                            "b.srt": b"1\n00:00:01,000 --> 00:00:02,000\nB\n"},
     ["a.srt", "b.srt"], b"*2\n", 0, offset_out(b"*2"),
     {"Output.srt": crlf("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:02,000 --> 00:00:04,000\nB\n\n")}),
]

THREE_CUES_PART_1 = THREE_CUES.split("\n3\n")[0] + "\n"
SRT_CUT = [
    ("a cue starting at the offset stays in part 1", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"],
     b"00:00:03.000\n", 0, offset_out(b"00:00:03.000"),
     {"Output_1.srt": crlf(THREE_CUES_PART_1),
      "Output_2.srt": crlf("1\n00:00:02,000 --> 00:00:03,000\nMeet at 00:00:02,500 sharp\n\n")}),
    ("offset before every cue: the first cue alone", {"a.srt": lines(THREE_CUES, "\n\r")}, ["a.srt", "haircut"],
     b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output_1.srt": crlf(THREE_CUES.split("\n2\n")[0] + "\n"),
      "Output_2.srt": crlf("1\n" + THREE_CUES.split("\n2\n")[1].replace("\n3\n", "\n2\n") + "\n")}),
    ("offset at the last cue's start", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"],
     b"00:00:05.000\n", 1, offset_out(b"00:00:05.000"), {}),
    ("five-digit cue chosen and renumbered", {"a.srt": FIVE_DIGITS.encode() + b"\n\n\n"}, ["a.srt", "cut"],
     b"00:00:02.000\n", 0, offset_out(b"00:00:02.000"),
     {"Output_1.srt": crlf(FIVE_DIGITS.split("\n10001\n")[0] + "\n"),
      "Output_2.srt": crlf("1\n00:00:01,000 --> 00:00:02,000\nTwo\n\n2\n00:00:03,000 --> 00:00:04,000\nThree\n\n")}),
]

VOBSUB = [
    ("join moves positions and drops the second head", VOBSUB_JOIN, ["first.idx", "second.idx"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.sub": FIRST_SUB + SECOND_SUB, "Output.idx": crlf(JOINED_IDX)}),
    ("join named by the SUB files", VOBSUB_JOIN, ["first.sub", "second.sub"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.sub": FIRST_SUB + SECOND_SUB, "Output.idx": crlf(JOINED_IDX)}),
    ("join of an empty first SUB", {**VOBSUB_JOIN, "first.sub": b""}, ["first.idx", "second.idx"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.sub": SECOND_SUB, "Output.idx": crlf(JOINED_IDX.replace("00001a000", "000000000")
                                                   .replace("00001c800", "000002800").replace("0000240c0", "00000a0c0"))}),
    ("cut splits the SUB at the cut entry", VOBSUB_CUT, ["movie.idx", "cut"],
     b"00:00:02.000\n", 0, offset_out(b"00:00:02.000"), VOBSUB_CUT_OUT),
    ("cut carries the cell line in effect", VOBSUB_CUT, ["movie.sub", "cut"],
     b"00:00:01.500\n", 0, offset_out(b"00:00:01.500"),
     {"Output_1.idx": crlf(IDX_HEAD + "# Vob/Cell ID: 1, 1 (PTS: 0)\ntimestamp: 00:00:01:000, filepos: 000000000\n\n"),
      "Output_2.idx": crlf(CUT_EARLY_PART_2), "Output_1.sub": CUT_SUB[:0x1000], "Output_2.sub": CUT_SUB[0x1000:]}),
    ("cut at a position past the SUB's end", {**VOBSUB_CUT, "movie.sub": CUT_SUB[:0x4000]}, ["movie.idx", "cut"],
     b"00:00:02.000\n", 0, offset_out(b"00:00:02.000"),
     {**VOBSUB_CUT_OUT, "Output_1.sub": CUT_SUB[:0x4000], "Output_2.sub": b""}),
    ("cut reads the SUB of the pair's own name", {"Movie.IDX": b"x", "Movie.idx": CUT_IDX.encode(),
                                                 "Movie.sub": CUT_SUB, "movie.sub": b"wrong"},
     ["Movie.IDX", "cut"], b"00:00:02.000\n", 0, offset_out(b"00:00:02.000"), VOBSUB_CUT_OUT),
    ("cut falls back to the lower-cased SUB name", {"Movie.IDX": b"x", "Movie.idx": CUT_IDX.encode(),
                                                   "movie.sub": CUT_SUB},
     ["Movie.IDX", "cut"], b"00:00:02.000\n", 0, offset_out(b"00:00:02.000"), VOBSUB_CUT_OUT),
    ("fix retimes every time code, SUB untouched", {"Movie.IDX": b"x", "Movie.idx": FIX_IDX.encode(),
                                                   "Movie.sub": CUT_SUB},
     ["Movie.IDX", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.idx": crlf(FIX_IDX_SHIFTED)}),
    ("fix named by the SUB file", {"Movie.idx": lines(FIX_IDX, "\r") + b"\r\r", "Movie.sub": b""},
     ["Movie.sub", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"), {"Output.idx": crlf(FIX_IDX_SHIFTED)}),
]

VOBSUB_TRACKS = [
    ("join of two tracks and three, track by track", TRACKS_JOIN, ["a.idx", "b.idx"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.sub": TWO_SUB + THREE_SUB, "Output.idx": crlf(TWO_THEN_THREE)}),
    ("join keeps a track only the first has", TRACKS_JOIN, ["b.sub", "a.sub"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.sub": THREE_SUB + TWO_SUB, "Output.idx": crlf(THREE_THEN_TWO)}),
    ("cut of three tracks at the smallest position after the offset",
     {"movie.idx": TRACKS_CUT.encode(), "movie.sub": TRACKS_SUB}, ["movie.idx", "cut"],
     b"00:00:02.500\n", 0, offset_out(b"00:00:02.500"),
     {"Output_1.idx": crlf(TRACKS_CUT_PART_1), "Output_2.idx": crlf(TRACKS_CUT_PART_2),
      "Output_1.sub": TRACKS_SUB[:0x1000], "Output_2.sub": TRACKS_SUB[0x1000:]}),
    ("cut keeps an entry below the cut position in part 1",
     {"movie.idx": LATE_LOW_ENTRY.encode(), "movie.sub": TRACKS_SUB}, ["movie.idx", "cut"],
     b"00:00:02.500\n", 0, offset_out(b"00:00:02.500"),
     {"Output_1.idx": crlf(LATE_LOW_PART_1), "Output_2.idx": crlf(LATE_LOW_PART_2),
      "Output_1.sub": TRACKS_SUB[:0x1000], "Output_2.sub": TRACKS_SUB[0x1000:]}),
    ("cut of tracks with no entry after the offset", {"movie.idx": TRACKS_CUT.encode(), "movie.sub": TRACKS_SUB},
     ["movie.idx", "cut"], b"00:00:05.000\n", 1, offset_out(b"00:00:05.000"), {}),
]

VOBSUB_NAMING = naming_cases() + [
    ("upper-case pair named by an absolute path", {"MOVIE.IDX": FIX_IDX.encode(), "MOVIE.SUB": b""},
     ["{dir}/MOVIE.SUB", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.idx": crlf(FIX_IDX_SHIFTED)}),
    ("a wildcard in a pair name matches no other file", {"MOV?.IDX": FIX_IDX.encode(), "MOV!.idx": b"wrong"},
     ["MOV?.IDX", "fix"], b"+0:00:01.000\n", 1, fix_out(b"+0:00:01.000"), {}),
    ("three-track cut of an upper-case pair", {"MOVIE.IDX": TRACKS_CUT.encode(), "MOVIE.SUB": TRACKS_SUB},
     ["MOVIE.IDX", "cut"], b"00:00:02.500\n", 0, offset_out(b"00:00:02.500"),
     {"Output_1.idx": crlf(TRACKS_CUT_PART_1), "Output_2.idx": crlf(TRACKS_CUT_PART_2),
      "Output_1.sub": TRACKS_SUB[:0x1000], "Output_2.sub": TRACKS_SUB[0x1000:]}),
]

FAILURES = [
    ("join: second SUB missing", {"first.idx": FIRST_IDX.encode(), "first.sub": b"s",
                                  "second.idx": SECOND_IDX.encode()},
     ["first.idx", "second.idx"], b"00:00:01.000\n", 1, offset_out(b"00:00:01.000"), {}),
    ("join: second IDX missing", {"first.idx": FIRST_IDX.encode(), "first.sub": b"s", "second.sub": b"t"},
     ["first.sub", "second.sub"], b"00:00:01.000\n", 1, offset_out(b"00:00:01.000"), {"Output.sub": b"st"}),
    ("join: factor not a number", VOBSUB_JOIN, ["first.idx", "second.idx"], b"*x\n", 1, offset_out(b"*x"),
     {"Output.sub": FIRST_SUB + SECOND_SUB}),
    ("fix: IDX missing", {"movie.sub": b"s"}, ["movie.sub", "fix"], b"+0:00:01.000\n", 1,
     fix_out(b"+0:00:01.000"), {}),
    ("cut: IDX missing", {"movie.sub": b"s"}, ["movie.sub", "cut"], b"00:00:01.000\n", 1,
     offset_out(b"00:00:01.000"), {}),
    ("cut: no entry after the offset", VOBSUB_CUT, ["movie.idx", "cut"], b"00:00:05.000\n", 1,
     offset_out(b"00:00:05.000"), {}),
    ("cut: no timestamp: 0", {"movie.idx": NO_ZERO_IDX.encode(), "movie.sub": b"s"}, ["movie.idx", "cut"],
     b"00:00:00.000\n", 1, offset_out(b"00:00:00.000"), {}),
    ("cut: SUB missing", {"movie.idx": CUT_IDX.encode()}, ["movie.idx", "cut"], b"00:00:02.000\n", 1,
     offset_out(b"00:00:02.000"),
     {"Output_1.idx": crlf(CUT_IDX_PART_1), "Output_2.idx": crlf(CUT_IDX_PART_2)}),
    ("failed save of an SRT fix", {"a.srt": THREE_CUES.encode(), "Output.srt/": b""}, ["a.srt", "fix"],
     b"+0:00:01.500\n", 1, fix_out(b"+0:00:01.500"), {}),
    ("failed save late in a VobSub cut", {**VOBSUB_CUT, "Output_2.idx/": b""}, ["movie.idx", "cut"],
     b"00:00:02.000\n", 1, offset_out(b"00:00:02.000"), {"Output_1.idx": crlf(CUT_IDX_PART_1)}),
]


def write_inputs(folder, files):
    for name, data in files.items():
        path = os.path.join(folder, name)
        if name.endswith("/"):
            os.mkdir(path)  # a folder in the way of an output file
        else:
            with open(path, "wb") as handle:
                handle.write(data)


def read_folder(folder):
    found = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isdir(path):
            found[name + "/"] = b""
        else:
            with open(path, "rb") as handle:
                found[name] = handle.read()
    return found


def run_case(case):
    name, files, args, entry, want_status, want_stdout, want_outputs = case
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        write_inputs(folder, files)
        args = [word.replace("{dir}", folder) for word in args]
        result = subprocess.run([PROGRAM] + args, cwd=folder, input=entry, capture_output=True, timeout=60)
        if result.returncode != want_status:
            problems.append(f"exit status {result.returncode}, want {want_status}")
        if want_stdout is HELP:
            title = HELP_TITLE.match(result.stdout)
            if not title or result.stdout[title.end():] != HELP_BODY:
                problems.append(f"stdout is not the help screen: {result.stdout!r}")
        elif result.stdout != want_stdout:
            problems.append(f"stdout {result.stdout!r}, want {want_stdout!r}")
        if result.stderr:
            problems.append(f"stderr {result.stderr!r}")
        found = read_folder(folder)
        for input_name, data in files.items():
            if found.pop(input_name, None) != data:
                problems.append(f"input {input_name} changed")
        for output_name in sorted(set(found) | set(want_outputs)):
            got, want = found.get(output_name), want_outputs.get(output_name)
            if got is None:
                problems.append(f"{output_name} missing")
            elif want is None:
                problems.append(f"unexpected file {output_name}")
            elif got != want:
                problems.append(f"{output_name} is {short(got)}, want {short(want)}")
    return problems


def short(data):
    return repr(data) if len(data) < 400 else f"{len(data)} bytes"


def main():
    groups = [REFUSALS, ENTRIES, SRT_FIX, SRT_JOIN, SRT_CUT, VOBSUB, VOBSUB_TRACKS, VOBSUB_NAMING, FAILURES]
    failures = 0
    count = 0
    for group in groups:
        for case in group:
            count += 1
            for problem in run_case(case):
                failures += 1
                print(f"FAIL {case[0]}: {problem}")
    print(f"{count} cases, {failures} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
