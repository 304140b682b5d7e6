#!/usr/bin/env python3
"""End-to-end runs of the program: each case writes its input files into a fresh
folder, runs the program there with the entry on stdin and stdout redirected, and
checks the exit status, the exact stdout bytes, the exact bytes of every output
file, that no other file appeared, and that the input files are unchanged.

Usage: tool_test.py PROGRAM [--windows]
With --windows the program is the Windows one (run under Wine), and the cases where
Windows has its own answer expect that answer.
"""
import os
import re
import resource
import signal
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from toolrun.folder import Link, Scratch, snapshot, write_files  # noqa: E402
from toolrun.process import run  # noqa: E402
from toolrun.project import version  # noqa: E402
from toolrun.subtitles import crlf, time_code  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
WINDOWS = "--windows" in sys.argv[2:]

FIX_PROMPT = b"\nEnter a correction as [+|-]N:NN:NN.NNN or *N.NNNNNNNNN: "
OFFSET_PROMPT = b"\nTo join or cut files, enter the offset as NN:NN:NN.NNN: "

BANNER = (b"\n     CADRELLE: A PROGRAM TO JOIN OR CUT SUBTITLE FILES, AND FIX TIMESTAMPS.\n\n"
          b" Formats: SRT, VTT, ASS/SSA, IDX/SUB. Use: Cadrelle File File|cut|fix. Help: /?\n\n")

VERSION = version().encode()
HELP_TITLE = re.compile(rb"\n {20}Cadrelle v" + re.escape(VERSION) + rb" [^\n]*\n")
HELP_BODY = (
    b"\n  JOINING FILES:\n\n"
    b"Specify the first and second sub files as arguments, then enter the time offset.\n"
    b"The time offset must be accurate, formatted with milliseconds as `NN:NN:NN.NNN'.\n"
    b"Get it from the first file, as FrameCount/FrameRate=S.ms, converted to H:M:S.ms.\n"
    b"It may also be given as a third argument: `cadrelle a.srt b.srt 00:42:10.500'.\n"
    b"\n  CUTTING FILES:\n\n"
    b"Specify the sub file, and `cut' as the second argument instead of a second file.\n"
    b"The time offset, typed or given as a third argument, is formatted as above.\n"
    b"\n  FIXING TIMING:\n\n"
    b"Specify the sub file, and `fix' as the second argument instead of a second file.\n"
    b"The correction, typed or given as a third argument, is formatted `?N:NN:NN.NNN',\n"
    b"where `?' is replaced by `-' if the subtitles are late, or `+' if they're early,\n"
    b"or `*', which takes a multiplier to scale the timestamps (*1.0427, *25/23.976).\n"
    b"\n  NOTE:\n"
    b"Formats: SRT, WebVTT, ASS/SSA, VobSub IDX/SUB (pass either; names must match).\n")

HELP = object()  # stdout marker: the help screen


def lines(text, end):
    return text.replace("\n", end).encode()


def fix_out(entry):
    return FIX_PROMPT + entry + b"\n"


def offset_out(entry):
    return OFFSET_PROMPT + entry + b"\n"


def failed(out, reason):
    """The stdout of a failed job: the prompt and entry, then the reason on its own line."""
    return out + reason + b"\n"


INVALID_OFFSET = b"Invalid offset! Enter it as NN:NN:NN.NNN."
INVALID_CORRECTION = b"Invalid correction! Enter [+|-]N:NN:NN.NNN, *N.NNNNNNNNN or *N/N."
NOTHING_AFTER = b"No subtitle starts after the offset!"
JOB_FAILED = b"The job failed!"
TOO_MANY = b"Too many arguments! Cadrelle processes ONE or TWO subtitle files.\n"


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
Meet at 00:00:05,500 sharp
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
Meet at 00:00:05,500 sharp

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

# A track of the first index without entries, a comment line after it: the second's
# entries go right after its id line, not after the comment (under "# German").
NO_FRENCH_YET = TRACKS_HEAD + """
# English
id: en, index: 0
# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000

# French
id: fr, index: 1

# German
id: de, index: 2
timestamp: 00:00:02:000, filepos: 000000800
"""

FRENCH_ONLY = TRACKS_HEAD + """
# French
id: fr, index: 1
timestamp: 00:00:01:500, filepos: 000000000
"""

# Joined at 00:01:00.000; the output ends with a blank line.
FRENCH_JOINED = NO_FRENCH_YET.replace("id: fr, index: 1\n",
                                      "id: fr, index: 1\ntimestamp: 00:01:01:500, filepos: 000001000\n") + "\n"

TWO_SUB = sub_data(0x2000, seed=7)
THREE_SUB = sub_data(0x1900, seed=9)
TRACKS_SUB = sub_data(0x4000, seed=11)
TRACKS_JOIN = {"a.idx": TWO_TRACKS.encode(), "a.sub": TWO_SUB, "b.idx": crlf(THREE_TRACKS), "b.sub": THREE_SUB}
FRENCH_SUB = sub_data(0x800, seed=13)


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
                          {"Output.idx": crlf(FIX_IDX_SHIFTED), "Output.sub": b""}))
    return cases


# ------------------------------------------------------------------ the cases
# (name, input files, arguments, stdin, exit status, stdout, output files)

REFUSALS = [
    ("banner", {}, [], b"", 0, BANNER, {}),
    ("help /?", {}, ["/?"], b"", 0, HELP, {}),
    ("help -h with more arguments", {}, ["-h", "a", "b", "c"], b"", 0, HELP, {}),
    ("help /", {}, ["/"], b"", 0, HELP, {}),
    ("help /name of no file", {}, ["/nothing.srt", "fix"], b"", 0, HELP, {}),
    ("root folder name is a path", {}, ["/etc", "fix"], b"", 1, b"Invalid first file type!\n", {}),
    ("absolute path", {"a.srt": crlf(THREE_CUES)}, ["{dir}/a.srt", "fix"], b"+0:00:01.500\n", 0,
     fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
    ("absolute path of no file", {}, ["/no/such/movie.srt", "fix"], b"", 1,
     b"The first specified file was not found!\n", {}),
    ("one argument", {"movie.srt": b"x"}, ["movie.srt"], b"", 1,
     b"Cadrelle needs a file or a command as its second argument.\n", {}),
    ("four arguments", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix", "+0:00:01.500", "x"], b"", 1,
     b"Too many arguments! Cadrelle processes ONE or TWO subtitle files.\n", {}),
    ("empty fourth argument", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix", "+0:00:01.500", ""], b"", 1,
     b"Too many arguments! Cadrelle processes ONE or TWO subtitle files.\n", {}),
    ("three file names", {"one.srt": crlf(THREE_CUES), "two.srt": crlf(THREE_CUES)},
     ["one.srt", "two.srt", "three.srt"], b"", 1, TOO_MANY, {}),
    ("three file names, an entry piped", {"one.srt": crlf(THREE_CUES), "two.srt": crlf(THREE_CUES)},
     ["one.srt", "two.srt", "three.SRT"], b"00:00:01.000\n", 1, TOO_MANY, {}),
    ("a third name of a file that exists, an entry piped", {"a.srt": crlf(THREE_CUES), "notes": b"x"},
     ["a.srt", "fix", "notes"], b"+0:00:01.000\n", 1, TOO_MANY, {}),
    ("a third name ending in a VobSub file type", {"a.idx": FIX_IDX.encode(), "a.sub": b""}, ["a.idx", "cut", "b.sub"],
     b"", 1, TOO_MANY, {}),
    ("first type", {"movie.txt": b"x"}, ["movie.txt", "cut"], b"", 1, b"Invalid first file type!\n", {}),
    ("short first argument", {"ab": b"x"}, ["ab", "fix"], b"", 1, b"Invalid first file type!\n", {}),
    ("first missing before the keyword", {}, ["movie.srt", "nonsense"], b"", 1,
     b"The first specified file was not found!\n", {}),
    ("second type", {"movie.srt": b"x", "other.txt": b"x"}, ["movie.srt", "other.txt"], b"", 1,
     b"Invalid second file type!\n", {}),
    ("idx with sub", {"a.idx": b"x", "b.sub": b"x"}, ["a.idx", "b.sub"], b"", 1,
     b"The two file types do not match! They must be the same.\n", {}),
    ("srt with idx", {"a.srt": b"x", "b.idx": b"x"}, ["a.srt", "b.idx"], b"", 1,
     b"The two file types do not match! They must be the same.\n", {}),
    ("second missing", {"a.srt": b"x"}, ["a.srt", "b.srt"], b"", 1,
     b"The second specified file was not found!\n", {}),
]

# --version as the first argument, and only there: the version, nothing read or written.
VERSION_ASKED = [
    ("--version", {}, ["--version"], b"", 0, b"cadrelle " + VERSION + b"\n", {}),
    ("--version before a job", {"a.srt": crlf(THREE_CUES)}, ["--version", "a.srt", "fix"], b"+0:00:01.500\n", 0,
     b"cadrelle " + VERSION + b"\n", {}),
    ("--version as the second argument", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "--version"], b"", 1,
     b"Invalid second file type!\n", {}),
] + [
    (f"help {word}", {}, [word], b"", 0, HELP, {})
    for word in ["-version", "--Version", "--versions", "--version=1", "--"]
]

ENTRIES = [
    ("empty entry", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"], b"\n", 0, fix_out(b""), {}),
    ("end of input is Esc", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"], b"", 0, offset_out(b""), {}),
    ("not a time code", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"], b"+0:0x:01.500\n", 1,
     failed(fix_out(b"+0:0x:01.500"), INVALID_CORRECTION), {}),
    ("an entry of blanks is empty", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"], b"    \n", 0,
     offset_out(b"    "), {}),
    ("Esc empties the field, Backspace corrects", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"],
     b"99\x1b+0:00:01.6\x08500\n", 0, fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
    ("end of input ends a typed entry like Enter", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"],
     b"+0:00:01.500", 0, fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
    ("end of input after Esc emptied the field", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"],
     b"00:00:01.000\x1b", 0, offset_out(b""), {}),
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
                         .replace("00:00:05,000 --> 00:00:06,000", "00:00:03,500 --> 00:00:04,500"))}),
    ("hours count on past 23", {"a.srt": b"1\n20:00:00,000 --> 23:59:59,999\nLate\n"}, ["a.srt", "fix"],
     b"+9:00:00.000\n", 0, fix_out(b"+9:00:00.000"),
     {"Output.srt": crlf("1\n29:00:00,000 --> 32:59:59,999\nLate\n")}),
    ("scale rounds half up", {"a.srt": b"1\n00:10:00,000 --> 00:00:01,999\nx\n"}, ["a.srt", "fix"],
     b"*1.001\n", 0, fix_out(b"*1.001"), {"Output.srt": crlf("1\n00:10:00,600 --> 00:00:02,001\nx\n")}),
    ("scale rounds exact halves up", {"a.srt": b"1\n00:00:00,001 --> 00:00:00,003\nx\n"}, ["a.srt", "fix"],
     b"*1.5\n", 0, fix_out(b"*1.5"), {"Output.srt": crlf("1\n00:00:00,002 --> 00:00:00,005\nx\n")}),
    ("a ratio scale rounds exact halves up", {"a.srt": b"1\n00:00:00,001 --> 00:00:00,003\nx\n"}, ["a.srt", "fix"],
     b"*3/2\n", 0, fix_out(b"*3/2"), {"Output.srt": crlf("1\n00:00:00,002 --> 00:00:00,005\nx\n")}),
    ("a scale past 596 hours counts them on", {"a.srt": b"1\n00:10:00,000 --> 01:00:00,000\nx\n"},
     ["a.srt", "fix"], b"*10000\n", 0, fix_out(b"*10000"),
     {"Output.srt": crlf("1\n1666:40:00,000 --> 10000:00:00,000\nx\n")}),
    ("scale by a ratio", {"a.srt": b"1\n00:10:00,000 --> 01:00:00,000\nx\n"}, ["a.srt", "fix"],
     b"*25/23.976\n", 0, fix_out(b"*25/23.976"), {"Output.srt": crlf("1\n00:10:25,626 --> 01:02:33,754\nx\n")}),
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
    ("first file without cue numbers", {"a.srt": b"00:00:01,000 --> 00:00:02,000\njust text\n",
                                        "b.srt": THREE_CUES.encode()},
     ["a.srt", "b.srt"], b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output.srt": crlf("00:00:01,000 --> 00:00:02,000\njust text\n\n" + THREE_CUES + "\n")}),
    ("five-digit numbers", {"a.SRT": FIVE_DIGITS.encode(), "b.srt": FIVE_DIGITS.encode()},
     ["a.SRT", "b.srt"], b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output.srt": crlf(FIVE_DIGITS + "\n" + FIVE_DIGITS.replace("10000\n", "20002\n")
                         .replace("10001\n", "20003\n").replace("10002\n", "20004\n") + "\n")}),
]

THREE_CUES_PART_1 = THREE_CUES.split("\n3\n")[0] + "\n"
SRT_CUT = [
    ("a cue starting at the offset stays in part 1", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"],
     b"00:00:03.000\n", 0, offset_out(b"00:00:03.000"),
     {"Output_1.srt": crlf(THREE_CUES_PART_1),
      "Output_2.srt": crlf("1\n00:00:02,000 --> 00:00:03,000\nMeet at 00:00:05,500 sharp\n\n")}),
    ("offset before every cue: the first cue alone", {"a.srt": lines(THREE_CUES, "\n\r")}, ["a.srt", "haircut"],
     b"00:00:00.000\n", 0, offset_out(b"00:00:00.000"),
     {"Output_1.srt": crlf(THREE_CUES.split("\n2\n")[0] + "\n"),
      "Output_2.srt": crlf("1\n" + THREE_CUES.split("\n2\n")[1].replace("\n3\n", "\n2\n") + "\n")}),
    ("offset at the last cue's start", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"],
     b"00:00:05.000\n", 1, failed(offset_out(b"00:00:05.000"), NOTHING_AFTER), {}),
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
     {"Output.idx": crlf(FIX_IDX_SHIFTED), "Output.sub": CUT_SUB}),
    ("fix named by the SUB file", {"Movie.idx": lines(FIX_IDX, "\r") + b"\r\r", "Movie.sub": b""},
     ["Movie.sub", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.idx": crlf(FIX_IDX_SHIFTED), "Output.sub": b""}),
]

VOBSUB_TRACKS = [
    ("join of two tracks and three, track by track", TRACKS_JOIN, ["a.idx", "b.idx"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.sub": TWO_SUB + THREE_SUB, "Output.idx": crlf(TWO_THEN_THREE)}),
    ("join keeps a track only the first has", TRACKS_JOIN, ["b.sub", "a.sub"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.sub": THREE_SUB + TWO_SUB, "Output.idx": crlf(THREE_THEN_TWO)}),
    ("join into a track without entries, a comment after it",
     {"a.idx": NO_FRENCH_YET.encode(), "a.sub": CUT_SUB[:0x1000], "b.idx": crlf(FRENCH_ONLY), "b.sub": FRENCH_SUB},
     ["a.idx", "b.idx"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.sub": CUT_SUB[:0x1000] + FRENCH_SUB, "Output.idx": crlf(FRENCH_JOINED)}),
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
     ["movie.idx", "cut"], b"00:00:05.000\n", 1,
     offset_out(b"00:00:05.000") + b"No subtitle starts after the offset!\n", {}),
]

VOBSUB_NAMING = naming_cases() + [
    ("upper-case pair named by an absolute path", {"MOVIE.IDX": FIX_IDX.encode(), "MOVIE.SUB": b""},
     ["{dir}/MOVIE.SUB", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.idx": crlf(FIX_IDX_SHIFTED), "Output.sub": b""}),
    ("a wildcard in a pair name matches no other file", {"MOV?.IDX": FIX_IDX.encode(), "MOV!.idx": b"wrong"},
     ["MOV?.IDX", "fix"], b"+0:00:01.000\n", 1, fix_out(b"+0:00:01.000") + b"Cannot read MOV?.idx!\n", {}),
    ("three-track cut of an upper-case pair", {"MOVIE.IDX": TRACKS_CUT.encode(), "MOVIE.SUB": TRACKS_SUB},
     ["MOVIE.IDX", "cut"], b"00:00:02.500\n", 0, offset_out(b"00:00:02.500"),
     {"Output_1.idx": crlf(TRACKS_CUT_PART_1), "Output_2.idx": crlf(TRACKS_CUT_PART_2),
      "Output_1.sub": TRACKS_SUB[:0x1000], "Output_2.sub": TRACKS_SUB[0x1000:]}),
    # A message names a file found by letter case by the folder given and its name on disk.
    ("message naming an index found by case", {"a.Idx": IDX_HEAD.encode(), "a.sub": b""}, ["a.Idx", "fix"],
     b"+0:00:01.000\n", 1, failed(fix_out(b"+0:00:01.000"), b"No subtitles in a.Idx!"), {}),
    ("message naming an index found by case in a folder given with ..",
     {"d/": b"", "d/Clip.IDX": IDX_HEAD.encode(), "d/Clip.sub": b""}, ["d/../d/Clip.sub", "cut"], b"00:00:01.000\n",
     1, failed(offset_out(b"00:00:01.000"), b"No subtitles in d/../d/Clip.IDX!"), {}),
    ("message naming the second index of a join, found by case in an absolute folder",
     {"a.idx": FIRST_IDX.encode(), "a.sub": b"s", "d/": b"", "d/Clip.IDX": IDX_HEAD.encode(), "d/Clip.sub": b""},
     ["a.sub", "{dir}/d/Clip.sub"], b"00:00:01.000\n", 1,
     failed(offset_out(b"00:00:01.000"), b"No subtitles in {dir}/d/Clip.IDX!"), {}),
]

FAILURES = [
    ("join: second SUB missing", {"first.idx": FIRST_IDX.encode(), "first.sub": b"s",
                                  "second.idx": SECOND_IDX.encode()},
     ["first.idx", "second.idx"], b"00:00:01.000\n", 1,
     failed(offset_out(b"00:00:01.000"), b"Cannot read second.sub!"), {}),
    ("join: second IDX missing, no SUB written", {"first.idx": FIRST_IDX.encode(), "first.sub": b"s",
                                                  "second.sub": b"t"},
     ["first.sub", "second.sub"], b"00:00:01.000\n", 1,
     failed(offset_out(b"00:00:01.000"), b"Cannot read second.idx!"), {}),
    ("fix: IDX missing", {"movie.sub": b"s"}, ["movie.sub", "fix"], b"+0:00:01.000\n", 1,
     failed(fix_out(b"+0:00:01.000"), b"Cannot read movie.idx!"), {}),
    ("fix: SUB missing, no index written", {"movie.idx": FIX_IDX.encode()}, ["movie.idx", "fix"],
     b"+0:00:01.000\n", 1, failed(fix_out(b"+0:00:01.000"), b"Cannot read movie.sub!"), {}),
    ("fix: SUB a folder, found when copied: the index written is undone",
     {"movie.idx": FIX_IDX.encode(), "movie.sub/": b"", "Output.idx": b"old"}, ["movie.idx", "fix"],
     b"+0:00:01.000\n", 1, failed(fix_out(b"+0:00:01.000"), b"Cannot read movie.sub!"), {}),
    ("cut: IDX missing, named by the absolute path", {"movie.sub": b"s"}, ["{dir}/movie.sub", "cut"],
     b"00:00:01.000\n", 1, failed(offset_out(b"00:00:01.000"), b"Cannot read {dir}/movie.idx!"), {}),
    ("cut: input is a folder", {"a.srt/": b""}, ["a.srt", "cut"], b"00:00:01.000\n", 1,
     failed(offset_out(b"00:00:01.000"), b"Cannot read a.srt!"), {}),
    ("cut: no entry after the offset", VOBSUB_CUT, ["movie.idx", "cut"], b"00:00:05.000\n", 1,
     failed(offset_out(b"00:00:05.000"), NOTHING_AFTER), {}),
    ("cut: no timestamp: 0", {"movie.idx": NO_ZERO_IDX.encode(), "movie.sub": b"s"}, ["movie.idx", "cut"],
     b"00:00:00.000\n", 1, failed(offset_out(b"00:00:00.000"), b"The job failed!"), {}),
    ("cut: SUB missing, no index written", {"movie.idx": CUT_IDX.encode()}, ["movie.idx", "cut"],
     b"00:00:02.000\n", 1, failed(offset_out(b"00:00:02.000"), b"Cannot read movie.sub!"), {}),
    ("failed save of an SRT fix", {"a.srt": THREE_CUES.encode(), "Output.srt/": b""}, ["a.srt", "fix"],
     b"+0:00:01.500\n", 1, failed(fix_out(b"+0:00:01.500"), b"Cannot write Output.srt!"), {}),
    ("failed save of an SRT cut's second part removes the first", {"a.srt": THREE_CUES.encode(),
                                                                   "Output_2.srt/": b""},
     ["a.srt", "cut"], b"00:00:01.000\n", 1, failed(offset_out(b"00:00:01.000"), b"Cannot write Output_2.srt!"), {}),
    ("failed save late in a VobSub cut removes the three before it", {**VOBSUB_CUT, "Output_2.sub/": b""},
     ["movie.idx", "cut"], b"00:00:02.000\n", 1, failed(offset_out(b"00:00:02.000"), b"Cannot write Output_2.sub!"),
     {}),
    ("failed save of a VobSub join's index removes its SUB", {**VOBSUB_JOIN, "Output.idx/": b""},
     ["first.idx", "second.idx"], b"00:01:00.000\n", 1,
     failed(offset_out(b"00:01:00.000"), b"Cannot write Output.idx!"), {}),
]

# The entry as the last argument: no prompt, standard input left unread (what it holds
# would give other results), the entry checked as a typed one but with no field to fit.
SCALED_CUE = b"1\n00:10:00,000 --> 01:00:00,000\nx\n"
ENTRY_ARGUMENT = [
    ("fix with the entry argument", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix", "+0:00:01.500"],
     b"-0:00:09.000\n", 0, b"", {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
    ("an entry argument beginning with - is a shift", {"a.srt": THREE_CUES.encode()}, ["a.srt", "fix", "-0:00:01.500"],
     b"", 0, b"",
     {"Output.srt": crlf(THREE_CUES.replace("00:00:01,000 --> 00:00:02,000", "00:00:00,000 --> 00:00:00,500")
                         .replace("00:00:03,000 --> 00:00:04,500", "00:00:01,500 --> 00:00:03,000")
                         .replace("00:00:05,000 --> 00:00:06,000", "00:00:03,500 --> 00:00:04,500"))}),
    ("a ratio argument", {"a.srt": SCALED_CUE}, ["a.srt", "FIX", "*25/23.976"], b"", 0, b"",
     {"Output.srt": crlf("1\n00:10:25,626 --> 01:02:33,754\nx\n")}),
    ("an entry argument longer than the field, blanks around it", {"a.srt": crlf(THREE_CUES)},
     ["a.srt", "fix", " \t +00:00:01.500000"[:-3] + "  \t  "], b"", 0, b"", {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
    ("join with the entry argument", {"a.srt": LAST_IS_57.encode(), "b.srt": crlf(THREE_CUES)},
     ["a.srt", "b.srt", "00:01:00.000"], b"00:09:00.000\n", 0, b"", {"Output.srt": crlf(JOINED_AFTER_57)}),
    ("cut with the entry argument", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut", "00:00:03"], b"", 0, b"",
     {"Output_1.srt": crlf(THREE_CUES_PART_1),
      "Output_2.srt": crlf("1\n00:00:02,000 --> 00:00:03,000\nMeet at 00:00:05,500 sharp\n\n")}),
    ("VobSub fix with the entry argument", {"movie.idx": FIX_IDX.encode(), "movie.sub": b"data"},
     ["movie.idx", "fix", "+0:00:01.000"], b"", 0, b"",
     {"Output.idx": crlf(FIX_IDX_SHIFTED), "Output.sub": b"data"}),
    ("an empty entry argument ends the run", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix", ""], b"+0:00:01.500\n",
     0, b"", {}),
    ("a refused correction argument", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix", "+0:0x:01.500"], b"", 1,
     INVALID_CORRECTION + b"\n", {}),
    ("blanks inside an entry argument", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix", "+0:00: 01.500"], b"", 1,
     INVALID_CORRECTION + b"\n", {}),
    ("a refused offset argument", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut", "*2"], b"", 1,
     INVALID_OFFSET + b"\n", {}),
    ("a failed job after an entry argument", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut", "01:00:00"], b"", 1,
     NOTHING_AFTER + b"\n", {}),
]

# Names in any script: the same bytes name the same files, in folders too, and the
# messages show them as given.
NAMES = [
    case for stem in ("日本語", "café é") for case in [
        (f"fix of {stem}.srt", {f"{stem}.srt": crlf(THREE_CUES)}, [f"{stem}.srt", "fix"], b"+0:00:01.500\n", 0,
         fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
        (f"cut of {stem}.srt", {f"{stem}.srt": crlf(THREE_CUES)}, [f"{stem}.srt", "cut"], b"00:00:03.000\n", 0,
         offset_out(b"00:00:03.000"),
         {"Output_1.srt": crlf(THREE_CUES_PART_1),
          "Output_2.srt": crlf("1\n00:00:02,000 --> 00:00:03,000\nMeet at 00:00:05,500 sharp\n\n")}),
        (f"VobSub fix of {stem}.idx", {f"{stem}.idx": FIX_IDX.encode(), f"{stem}.sub": b""}, [f"{stem}.sub", "fix"],
         b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"), {"Output.idx": crlf(FIX_IDX_SHIFTED), "Output.sub": b""}),
        (f"message naming {stem}.sub", {f"{stem}.idx": CUT_IDX.encode()}, [f"{stem}.idx", "cut"],
         b"00:00:02.000\n", 1, failed(offset_out(b"00:00:02.000"), f"Cannot read {stem}.sub!".encode()), {}),
    ]
] + [
    ("join of 日本語.srt and café é.srt", {"日本語.srt": LAST_IS_57.encode(), "café é.srt": crlf(THREE_CUES)},
     ["日本語.srt", "café é.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(JOINED_AFTER_57)}),
    ("join of files in folders named in two scripts",
     {"Été/": b"", "Été/a.srt": LAST_IS_57.encode(), "字幕/": b"", "字幕/第二.srt": crlf(THREE_CUES)},
     ["Été/a.srt", "字幕/第二.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(JOINED_AFTER_57)}),
]

# The entry forms of each job: those that mean the same time give the same outputs;
# the refused ones write nothing. The field takes at most 12 characters.
SRT_JOIN_FILES = {"a.srt": LAST_IS_57.encode(), "b.srt": crlf(THREE_CUES)}
SRT_CUT_OUT = {"Output_1.srt": crlf(THREE_CUES_PART_1),
               "Output_2.srt": crlf("1\n00:00:02,000 --> 00:00:03,000\nMeet at 00:00:05,500 sharp\n\n")}
REFUSED_OFFSETS = ["-0:00:01.500", "*2", "*1.0427", "00:00:01.", "0:00:1.500", "0:00:01.5000", "000:00:01.5",
                   "+-0:00:01.5", "++0:00:01.5", "1:00", "0:0x:01.500", "00:00:01.5x", "00:00: 01.5", "+ 00:00:01",
                   "00:00:01 .500", "00:00:01.5009"]
REFUSED_CORRECTIONS = ["*0", "*-1", "*0.0", "*1e777", "*-25/23.976", "*1/0", "*0/0", "*25/", "*/23.976", "*1/2/3",
                       "*fast", "* 1.5x", "**2", "00:00:01.", "+0:00:1.500", "--0:00:01.5", "0:00:01.5000", "+ 0:00:01.5",
                       "+0:00:01.500X", "- 0:00:01.5", "*1 .5", "* 2", "*2 /3", "*25/ 23.976", "* 1.001",
                       "*1e-16", "*1e16", "*1e99999999"]
ENTRY_FORMS = [
    (f"fix shift {entry}", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"], entry.encode() + b"\n", 0,
     fix_out(entry.encode()), {"Output.srt": crlf(THREE_CUES_SHIFTED)})
    for entry in ["+0:00:01.500", "0:00:01.500", "00:00:01.5", "+00:00:01.50", "0:00:01,5", "00:00:01:500",
                  "+00:00:01.500", " +0:00:01.500", "+0:00:01.500 ", "  0:00:01.5   ", "   +00:00:01.500"]
] + [
    (f"fix scale {entry}", {"a.srt": b"1\n00:10:00,000 --> 00:00:01,999\nx\n"}, ["a.srt", "fix"],
     entry.encode() + b"\n", 0, fix_out(entry.encode()), {"Output.srt": crlf("1\n00:10:00,600 --> 00:00:02,001\nx\n")})
    for entry in ["*1.001", "*1001/1000", "*+1.001", "*1.001e0", "*1001e-3", "*10.01/10", " *1.001 ",
                  "  *1001/1000", "*1.0010000000000", "*1001000/1000000"]
] + [
    (f"fix refuses {entry}", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"], entry.encode() + b"\n", 1,
     failed(fix_out(entry.encode()), INVALID_CORRECTION), {})
    for entry in REFUSED_CORRECTIONS
] + [
    (f"cut at {entry}", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"], entry.encode() + b"\n", 0,
     offset_out(entry.encode()), SRT_CUT_OUT)
    for entry in ["00:00:03.000", "0:00:03", "+0:00:03.0", "00:00:03,00", "0:00:03:000", "+00:00:03",
                  "+00:00:03.000", " 0:00:03.000", "0:00:03.000 ", "  +00:00:03.000 "]
] + [
    (f"cut refuses {entry}", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"], entry.encode() + b"\n", 1,
     failed(offset_out(entry.encode()), INVALID_OFFSET), {})
    for entry in REFUSED_OFFSETS
] + [
    (f"join at {entry}", SRT_JOIN_FILES, ["a.srt", "b.srt"], entry.encode() + b"\n", 0,
     offset_out(entry.encode()), {"Output.srt": crlf(JOINED_AFTER_57)})
    for entry in ["00:01:00.000", "0:01:00", "+0:01:00.0", "00:01:00,00", "+00:01:00", "+00:01:00.000",
                  "  00:01:00.000  ", " 0:01:00"]
] + [
    (f"join refuses {entry}", SRT_JOIN_FILES, ["a.srt", "b.srt"], entry.encode() + b"\n", 1,
     failed(offset_out(entry.encode()), INVALID_OFFSET), {})
    for entry in REFUSED_OFFSETS
] + [
    ("fraction of one digit is tenths", {"a.srt": b"1\n00:00:01,000 --> 00:00:02,000\nx\n"}, ["a.srt", "fix"],
     b"00:42:10.5\n", 0, fix_out(b"00:42:10.5"), {"Output.srt": crlf("1\n00:42:11,500 --> 00:42:12,500\nx\n")}),
    ("VobSub cut at a short offset", VOBSUB_CUT, ["movie.idx", "cut"], b"0:00:02\n", 0, offset_out(b"0:00:02"),
     VOBSUB_CUT_OUT),
    ("VobSub join refuses a factor", VOBSUB_JOIN, ["first.idx", "second.idx"], b"*2\n", 1,
     failed(offset_out(b"*2"), INVALID_OFFSET), {}),
    ("VobSub fix by a ratio", {"movie.idx": FIX_IDX.encode(), "movie.sub": b""}, ["movie.idx", "fix"],
     b"*2/1\n", 0, fix_out(b"*2/1"),
     {"Output.idx": crlf(FIX_IDX.replace("00:00:00:250", "00:00:00:500").replace("00:00:02:000", "00:00:04:000")
                         .replace("00:00:01:000", "00:00:02:000")), "Output.sub": b""}),
    ("an entry is refused before any file is read", {"movie.sub": b"s"}, ["movie.sub", "cut"], b"*2\n", 1,
     failed(offset_out(b"*2"), INVALID_OFFSET), {}),
]

# An output that would be one of the job's inputs: by its own name, by another path
# to it, or through a link. Nothing is written.
SAME_FILE = [
    ("SRT fix of Output.srt", {"Output.srt": crlf(THREE_CUES)}, ["Output.srt", "fix"], b"+0:00:01.500\n", 1,
     failed(fix_out(b"+0:00:01.500"), b"Output.srt would replace an input file!"), {}),
    ("SRT fix by the absolute path", {"Output.srt": crlf(THREE_CUES)}, ["{dir}/Output.srt", "fix"],
     b"+0:00:01.500\n", 1, failed(fix_out(b"+0:00:01.500"), b"Output.srt would replace an input file!"), {}),
    ("SRT cut of Output_2.srt", {"Output_2.srt": crlf(THREE_CUES)}, ["Output_2.srt", "cut"], b"00:00:01.000\n", 1,
     failed(offset_out(b"00:00:01.000"), b"Output_2.srt would replace an input file!"), {}),
    ("SRT join with Output.srt second", {"a.srt": crlf(THREE_CUES), "Output.srt": crlf(THREE_CUES)},
     ["a.srt", "Output.srt"], b"00:01:00.000\n", 1,
     failed(offset_out(b"00:01:00.000"), b"Output.srt would replace an input file!"), {}),
    ("SRT fix of a hard link to Output.srt", {"Output.srt": crlf(THREE_CUES), "a.srt": Link("Output.srt")},
     ["a.srt", "fix"], b"+0:00:01.500\n", 1,
     failed(fix_out(b"+0:00:01.500"), b"Output.srt would replace an input file!"), {}),
    ("SRT cut of a symbolic link to Output_1.srt", {"Output_1.srt": crlf(THREE_CUES),
                                                   "a.srt": Link("Output_1.srt", symbolic=True)},
     ["a.srt", "cut"], b"00:00:01.000\n", 1,
     failed(offset_out(b"00:00:01.000"), b"Output_1.srt would replace an input file!"), {}),
    ("VobSub join of the Output pair", {**VOBSUB_JOIN, "Output.idx": FIRST_IDX.encode(), "Output.sub": FIRST_SUB},
     ["Output.idx", "second.idx"], b"00:01:00.000\n", 1,
     failed(offset_out(b"00:01:00.000"), b"Output.sub would replace an input file!"), {}),
    ("VobSub join whose second index is Output.idx", {**VOBSUB_JOIN, "Output.idx": SECOND_IDX.encode(),
                                                      "Output.sub": SECOND_SUB},
     ["first.sub", "Output.sub"], b"00:01:00.000\n", 1,
     failed(offset_out(b"00:01:00.000"), b"Output.sub would replace an input file!"), {}),
    ("VobSub cut of Output_2.sub's pair", {"Output_2.idx": CUT_IDX.encode(), "Output_2.sub": CUT_SUB},
     ["Output_2.idx", "cut"], b"00:00:02.000\n", 1,
     failed(offset_out(b"00:00:02.000"), b"Output_2.idx would replace an input file!"), {}),
    ("VobSub fix named by Output.sub", {"Output.idx": FIX_IDX.encode(), "Output.sub": b""},
     ["Output.sub", "fix"], b"+0:00:01.000\n", 1,
     failed(fix_out(b"+0:00:01.000"), b"Output.idx would replace an input file!"), {}),
    ("VobSub fix replaces an old pair", {"movie.idx": FIX_IDX.encode(), "movie.sub": b"data",
                                         "Output.idx": b"old", "Output.sub": b"old"},
     ["movie.sub", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.idx": crlf(FIX_IDX_SHIFTED), "Output.sub": b"data"}),
    ("VobSub fix whose SUB is Output.sub", {"movie.idx": FIX_IDX.encode(), "Output.sub": b"data",
                                            "movie.sub": Link("Output.sub", symbolic=True)},
     ["movie.idx", "fix"], b"+0:00:01.000\n", 1,
     failed(fix_out(b"+0:00:01.000"), b"Output.sub would replace an input file!"), {}),
]


# ------------------------------------------------------------------- UTF-16

MARKS = {"utf-16-le": b"\xff\xfe", "utf-16-be": b"\xfe\xff",
         "utf-32-le": b"\xff\xfe\x00\x00", "utf-32-be": b"\x00\x00\xfe\xff"}


def encoded(text, encoding, marked=True, end="\r\n"):
    """A text file's bytes in UTF-16 or UTF-32, after the byte-order mark when marked
    (unpaired surrogates kept)."""
    mark = MARKS[encoding] if marked else b""
    return mark + text.replace("\n", end).encode(encoding, "surrogatepass")


def wide(text, order, end="\r\n"):
    """UTF-16 file bytes: the byte-order mark, then the text."""
    return encoded(text, "utf-16-" + order, True, end)


WORLD = "Grüße — 字幕 😀"
WIDE_CUES = THREE_CUES.replace("Hello", WORLD)
WIDE_CUES_SHIFTED = THREE_CUES_SHIFTED.replace("Hello", WORLD)
WIDE_JOINED = JOINED_AFTER_57.replace("Hello", WORLD)
WIDE_PART_1 = THREE_CUES_PART_1.replace("Hello", WORLD)
WIDE_PART_2 = "1\n00:00:02,000 --> 00:00:03,000\nMeet at 00:00:05,500 sharp\n\n"
LONE = THREE_CUES.replace("Hello", "Hi \ud800 there").replace("Second", "Second \udfff")
LONE_SHIFTED = THREE_CUES_SHIFTED.replace("Hello", "Hi \ud800 there").replace("Second", "Second \udfff")
CAFE = "Café à 5 €"


def mixed_joins(label, encoding):
    """Joins of a file in UTF-16 or UTF-32 with one without a mark, either way round."""
    def le(text):
        return encoded(text, encoding + "-le")

    def be(text):
        return encoded(text, encoding + "-be")
    return [
        (f"{label} first, UTF-8 second", {"a.srt": le(LAST_IS_57), "b.srt": (BOM + WIDE_CUES).encode()},
         ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"), {"Output.srt": le(WIDE_JOINED)}),
        (f"{label} first, Windows-1252 second",
         {"a.srt": be(LAST_IS_57), "b.srt": THREE_CUES.replace("Hello", CAFE).encode("cp1252")},
         ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
         {"Output.srt": be(JOINED_AFTER_57.replace("Hello", CAFE))}),
        (f"UTF-8 first, {label} second", {"a.srt": LAST_IS_57.replace("Before", CAFE).encode(),
                                          "b.srt": le(WIDE_CUES)},
         ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
         {"Output.srt": crlf(WIDE_JOINED.replace("Before", CAFE))}),
        (f"Windows-1252 first, {label} second: what it lacks becomes ?, a second mark dropped",
         {"a.srt": LAST_IS_57.replace("Before", CAFE).encode("cp1252"), "b.srt": be(BOM + WIDE_CUES)},
         ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
         {"Output.srt": crlf(JOINED_AFTER_57.replace("Before", CAFE).replace("Hello", "Grüße — ?? ?")).decode()
          .encode("cp1252")}),
    ]


UTF16 = [
    case
    for order in ("le", "be")
    for case in [
        (f"UTF-16 {order} fix", {"a.srt": wide(WIDE_CUES, order)}, ["a.srt", "fix"], b"+0:00:01.500\n", 0,
         fix_out(b"+0:00:01.500"), {"Output.srt": wide(WIDE_CUES_SHIFTED, order)}),
        (f"UTF-16 {order} fix, LF line ends, blank lines at the end",
         {"a.srt": wide(WIDE_CUES, order, "\n") + wide("\r\r\n\n", order)[2:]}, ["a.srt", "fix"],
         b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"), {"Output.srt": wide(WIDE_CUES_SHIFTED, order)}),
        (f"UTF-16 {order} cut: both parts with the mark", {"a.srt": wide(WIDE_CUES, order)}, ["a.srt", "cut"],
         b"00:00:03.000\n", 0, offset_out(b"00:00:03.000"),
         {"Output_1.srt": wide(WIDE_PART_1, order), "Output_2.srt": wide(WIDE_PART_2, order)}),
        (f"UTF-16 {order} join", {"a.srt": wide(LAST_IS_57, order), "b.srt": wide(WIDE_CUES, order)},
         ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
         {"Output.srt": wide(WIDE_JOINED, order)}),
        (f"UTF-16 {order}: unpaired surrogates kept", {"a.srt": wide(LONE, order)}, ["a.srt", "fix"],
         b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"), {"Output.srt": wide(LONE_SHIFTED, order)}),
    ]
] + [
    ("UTF-16 join of both byte orders, a second mark in the second file dropped",
     {"a.srt": wide(LAST_IS_57, "be"), "b.srt": wide(BOM + WIDE_CUES, "le")}, ["a.srt", "b.srt"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"), {"Output.srt": wide(WIDE_JOINED, "be")}),
] + mixed_joins("UTF-16", "utf-16") + [
    ("UTF-16 IDX fix", {"Movie.idx": wide(FIX_IDX, "le"), "Movie.sub": b""}, ["Movie.idx", "fix"],
     b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"), {"Output.idx": wide(FIX_IDX_SHIFTED, "le"), "Output.sub": b""}),
    ("UTF-16 file of an odd length", {"a.srt": wide(THREE_CUES, "le") + b"\n"}, ["a.srt", "fix"],
     b"+0:00:01.500\n", 1, fix_out(b"+0:00:01.500") + b"Cannot read a.srt!\n", {}),
    ("UTF-16 second file of an odd length", {"a.srt": wide(LAST_IS_57, "be"), "b.srt": wide(THREE_CUES, "be")[:-1]},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 1, offset_out(b"00:01:00.000") + b"Cannot read b.srt!\n", {}),
]


# UTF-32 with its mark and UTF-16 without one, read and written in kind like UTF-16.
FORMS = [("UTF-32 le", "utf-32-le", True), ("UTF-32 be", "utf-32-be", True),
         ("unmarked UTF-16 le", "utf-16-le", False), ("unmarked UTF-16 be", "utf-16-be", False)]
REPLACED = "Hi \ufffd there"  # an unpaired surrogate that leaves UTF-16


def form_cases(label, encoding, marked):
    """Each job on files of one form, and a file of it cut off in the middle of a unit."""
    def enc(text, end="\r\n"):
        return encoded(text, encoding, marked, end)
    return [
        (f"{label} fix", {"a.srt": enc(WIDE_CUES)}, ["a.srt", "fix"], b"+0:00:01.500\n", 0,
         fix_out(b"+0:00:01.500"), {"Output.srt": enc(WIDE_CUES_SHIFTED)}),
        (f"{label} fix, LF line ends, blank lines at the end", {"a.srt": enc(WIDE_CUES + "\n\n", "\n")},
         ["a.srt", "fix"], b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"), {"Output.srt": enc(WIDE_CUES_SHIFTED)}),
        (f"{label} cut", {"a.srt": enc(WIDE_CUES)}, ["a.srt", "cut"], b"00:00:03.000\n", 0,
         offset_out(b"00:00:03.000"), {"Output_1.srt": enc(WIDE_PART_1), "Output_2.srt": enc(WIDE_PART_2)}),
        (f"{label} join", {"a.srt": enc(LAST_IS_57), "b.srt": enc(WIDE_CUES)}, ["a.srt", "b.srt"],
         b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"), {"Output.srt": enc(WIDE_JOINED)}),
        (f"{label} IDX fix", {"Movie.idx": enc(FIX_IDX), "Movie.sub": b""}, ["Movie.idx", "fix"],
         b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"), {"Output.idx": enc(FIX_IDX_SHIFTED), "Output.sub": b""}),
        (f"{label} VobSub join", {**VOBSUB_JOIN, "first.idx": enc(FIRST_IDX), "second.idx": enc(SECOND_IDX)},
         ["first.idx", "second.idx"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
         {"Output.sub": FIRST_SUB + SECOND_SUB, "Output.idx": enc(JOINED_IDX)}),
        (f"{label} file cut short", {"a.srt": enc(THREE_CUES)[:-1]}, ["a.srt", "fix"], b"+0:00:01.500\n", 1,
         fix_out(b"+0:00:01.500") + b"Cannot read a.srt!\n", {}),
    ]


OTHER_FORMS = [case for form in FORMS for case in form_cases(*form)] + [
    (f"UTF-32 {order} unit that is no character: {what}",
     {"a.srt": encoded(LAST_IS_57, "utf-32-" + order), "b.srt": encoded(THREE_CUES, "utf-32-" + order) + unit},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 1, offset_out(b"00:01:00.000") + b"Cannot read b.srt!\n", {})
    for order, what, unit in [("le", "past U+10FFFF", b"\x00\x00\x11\x00"), ("be", "a surrogate", b"\x00\x00\xd8\x00"),
                              ("le", "a low surrogate", b"\xff\xdf\x00\x00"), ("be", "all bits", b"\xff\xff\xff\xff")]
] + [
    ("UTF-32 first, UTF-16 second: an unpaired surrogate becomes U+FFFD, a second mark dropped",
     {"a.srt": encoded(LAST_IS_57, "utf-32-be"), "b.srt": wide(BOM + LONE, "le")}, ["a.srt", "b.srt"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": encoded(JOINED_AFTER_57.replace("Hello", REPLACED).replace("Second", "Second \ufffd"),
                            "utf-32-be")}),
    ("UTF-16 first, UTF-32 second", {"a.srt": wide(LAST_IS_57, "be"), "b.srt": encoded(WIDE_CUES, "utf-32-le")},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"), {"Output.srt": wide(WIDE_JOINED, "be")}),
    ("unmarked UTF-16 first, marked UTF-16 second: no mark", {"a.srt": encoded(LAST_IS_57, "utf-16-le", False),
                                                             "b.srt": wide(LONE, "be")},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": encoded(JOINED_AFTER_57.replace("Hello", "Hi \ud800 there").replace("Second", "Second \udfff"),
                            "utf-16-le", False)}),
    ("UTF-16 first, unmarked UTF-16 second", {"a.srt": wide(LAST_IS_57, "le"),
                                              "b.srt": encoded(WIDE_CUES, "utf-16-be", False)},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"), {"Output.srt": wide(WIDE_JOINED, "le")}),
    ("UTF-16 first holding an unpaired surrogate, UTF-8 second: written in UTF-16 whole",
     {"a.srt": wide(LAST_IS_57.replace("Before", "Before \udbff"), "le"), "b.srt": crlf(WIDE_CUES)},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": wide(WIDE_JOINED.replace("Before", "Before \udbff"), "le")}),
] + mixed_joins("UTF-32", "utf-32") + [
    ("UTF-8 first, UTF-16 second: an unpaired surrogate becomes U+FFFD",
     {"a.srt": LAST_IS_57.replace("Before", CAFE).encode(), "b.srt": wide(LONE, "le")}, ["a.srt", "b.srt"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(JOINED_AFTER_57.replace("Before", CAFE).replace("Hello", REPLACED)
                         .replace("Second", "Second \ufffd"))}),
]

# Joins of files without a mark: the second is brought to the first's encoding, UTF-8
# when all of the first is valid UTF-8, else Windows-1252.
SURROGATE_BYTES = b"Caf\xc3\xa9 \xed\xa0\x80"  # UTF-8, but for a surrogate's three bytes
SURROGATE_CUES = THREE_CUES.encode().replace(b"Hello", SURROGATE_BYTES)
SURROGATE_AS_1252 = SURROGATE_BYTES.decode("cp1252")

UNMARKED_JOINS = [
    ("UTF-8 first, Windows-1252 second: read as Windows-1252, written as UTF-8",
     {"a.srt": LAST_IS_57.replace("Before", CAFE).encode(),
      "b.srt": THREE_CUES.replace("Hello", CAFE).encode("cp1252")},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(JOINED_AFTER_57.replace("Before", CAFE).replace("Hello", CAFE))}),
    ("UTF-8 first, Windows-1252 second behind a UTF-8 mark: the mark dropped",
     {"a.srt": LAST_IS_57.replace("Before", CAFE).encode(),
      "b.srt": BOM.encode() + THREE_CUES.replace("Hello", CAFE).encode("cp1252")},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(JOINED_AFTER_57.replace("Before", CAFE).replace("Hello", CAFE))}),
    ("Windows-1252 first, UTF-8 second: written in Windows-1252, ? for what it lacks, the mark dropped",
     {"a.srt": LAST_IS_57.replace("Before", CAFE).encode("cp1252"), "b.srt": (BOM + WIDE_CUES).encode()},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(JOINED_AFTER_57.replace("Before", CAFE).replace("Hello", "Grüße — ?? ?")).decode()
      .encode("cp1252")}),
    ("both UTF-8: byte for byte", {"a.srt": LAST_IS_57.replace("Before", CAFE).encode(), "b.srt": crlf(WIDE_CUES)},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(WIDE_JOINED.replace("Before", CAFE))}),
    ("both not UTF-8: byte for byte", {"a.srt": LAST_IS_57.encode() + b"\x81\xff\n",
                                       "b.srt": THREE_CUES.encode().replace(b"Hello", b"caf\xe9 \x80")},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(LAST_IS_57) + b"\x81\xff\r\n" + crlf(JOINED_AFTER_57[len(LAST_IS_57):])
      .replace(b"Hello", b"caf\xe9 \x80")}),
    ("UTF-8 first, second UTF-8 but for a surrogate's bytes: read as Windows-1252",
     {"a.srt": LAST_IS_57.replace("Before", CAFE).encode(), "b.srt": SURROGATE_CUES}, ["a.srt", "b.srt"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(JOINED_AFTER_57.replace("Before", CAFE).replace("Hello", SURROGATE_AS_1252))}),
    ("UTF-16 first, second UTF-8 but for a surrogate's bytes: read as Windows-1252",
     {"a.srt": wide(LAST_IS_57, "be"), "b.srt": SURROGATE_CUES}, ["a.srt", "b.srt"], b"00:01:00.000\n", 0,
     offset_out(b"00:01:00.000"), {"Output.srt": wide(JOINED_AFTER_57.replace("Hello", SURROGATE_AS_1252), "be")}),
    ("first UTF-8 but for a surrogate's bytes, UTF-8 second: written in Windows-1252",
     {"a.srt": LAST_IS_57.encode().replace(b"Before", SURROGATE_BYTES),
      "b.srt": crlf(THREE_CUES.replace("Hello", CAFE))},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(LAST_IS_57).replace(b"Before", SURROGATE_BYTES) + b"\r\n" +
      crlf(JOINED_AFTER_57[len(LAST_IS_57) + 1:].replace("Hello", CAFE)).decode().encode("cp1252")}),
    ("overlong forms are no UTF-8", {"a.srt": LAST_IS_57.replace("Before", CAFE).encode(),
                                     "b.srt": THREE_CUES.encode().replace(b"Hello", b"\xc0\xafx")},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(JOINED_AFTER_57.replace("Before", CAFE).replace("Hello", "À¯x"))}),
    ("a VobSub join too", {**VOBSUB_JOIN, "first.idx": FIRST_IDX.replace("en,", "fr, Café").encode("cp1252"),
                           "second.idx": crlf(SECOND_IDX.replace("Vob/Cell ID: 2, 2", "Vob/Cell ID: 2, 2 ½ — 字"))},
     ["first.idx", "second.idx"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.sub": FIRST_SUB + SECOND_SUB,
      "Output.idx": crlf(JOINED_IDX.replace("en,", "fr, Café")
                         .replace("Vob/Cell ID: 2, 2", "Vob/Cell ID: 2, 2 ½ — ?")).decode().encode("cp1252")}),
]


# ------------------------------------------------------------- the entry's width
# The field holds 16 characters. A piped line that does not fit is refused whole,
# however good its first 16 characters, before a file is read.
ENTRY_WIDTH = [
    ("join at an offset of 13 characters, to the millisecond",
     {"part1.srt": LAST_IS_57.encode(), "part2.srt": b"1\n00:00:01,000 --> 00:00:02,000\nFirst\n"},
     ["part1.srt", "part2.srt"], b"+00:42:10.567\n", 0, offset_out(b"+00:42:10.567"),
     {"Output.srt": crlf(LAST_IS_57 + "\n58\n00:42:11,567 --> 00:42:12,567\nFirst\n\n")}),
    ("fix by a shift of 16 characters", {"a.srt": b"1\n00:00:01,000 --> 00:00:02,000\nx\n"}, ["a.srt", "fix"],
     b"  -00:00:00.999 \n", 0, fix_out(b"  -00:00:00.999 "), {"Output.srt": crlf("1\n00:00:00,001 --> 00:00:01,001\nx\n")}),
    ("a piped line of 17 characters is refused", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"],
     b"+00:00:01.500   9\n", 1, failed(fix_out(b"+00:00:01.500   "), INVALID_CORRECTION), {}),
    ("a piped line of 1 MB is refused", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"],
     b"00:00:03.000    " + b"x" * (1 << 20) + b"\n", 1, failed(offset_out(b"00:00:03.000    "), INVALID_OFFSET), {}),
    ("a piped line of 17 blanks is refused, not taken as empty", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "cut"],
     b" " * 17 + b"\n", 1, failed(offset_out(b" " * 16), INVALID_OFFSET), {}),
    ("a tab is no key of the field", {"a.srt": crlf(THREE_CUES)}, ["a.srt", "fix"], b"\t+0:00:01.500\t\n", 0,
     fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
]

# ------------------------------------------------------------------ timing lines
# Only timing lines are retimed: two cue times around "-->", perhaps followed by
# coordinates. A cue time has one hour digit or more and one to three fraction
# digits after "," or "."; retimed, it is written in full. Text lines never change.
# A UTF-8 mark may stand before the first, unnumbered cue.
SHORT_TIMES = """1
0:00:01,000 --> 0:00:03,000
One hour digit

2
00:00:04,00 --> 00:00:06,5
Short fractions

3
00:00:07.25 --> 0:00:08.125
Points
"""

DIALOGUE = """1
00:00:01,000 --> 00:00:02,000
The log says 00:10:00,000 exactly.

2
00:00:03,000 --> 00:00:04,000 X1:100 X2:600 Y1:20 Y2:80
00:00:05,000 is when it began
and it ended 00:00:06,000 --> never.
"""

DIALOGUE_SHIFTED = DIALOGUE.replace("00:00:01,000 --> 00:00:02,000", "00:00:02,500 --> 00:00:03,500") \
    .replace("00:00:03,000 --> 00:00:04,000", "00:00:04,500 --> 00:00:05,500")

NO_NUMBERS = """00:00:01,000 --> 00:00:02,000
First

00:00:03,000 --> 00:00:04,000
Second
"""

TIMING_LINES = [
    ("fix reads short time codes and writes them in full", {"a.srt": crlf(SHORT_TIMES)}, ["a.srt", "fix"],
     b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"),
     {"Output.srt": crlf(SHORT_TIMES.replace("0:00:01,000 --> 0:00:03,000", "00:00:02,500 --> 00:00:04,500")
                         .replace("00:00:04,00 --> 00:00:06,5", "00:00:05,500 --> 00:00:08,000")
                         .replace("00:00:07.25 --> 0:00:08.125", "00:00:08,750 --> 00:00:09,625"))}),
    ("cut finds its split by short time codes; part 1 keeps them", {"a.srt": crlf(SHORT_TIMES)}, ["a.srt", "cut"],
     b"00:00:03.999\n", 0, offset_out(b"00:00:03.999"),
     {"Output_1.srt": crlf(SHORT_TIMES.split("\n2\n")[0] + "\n"),
      "Output_2.srt": crlf("1\n00:00:00,001 --> 00:00:02,501\nShort fractions\n\n"
                           "2\n00:00:03,251 --> 00:00:04,126\nPoints\n\n")}),
    ("join retimes the second file's short time codes, not the first's",
     {"a.srt": crlf(SHORT_TIMES), "b.srt": b"1\n0:00:00,5 --> 0:00:01.05\nLast\n"}, ["a.srt", "b.srt"],
     b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(SHORT_TIMES + "\n4\n00:01:00,500 --> 00:01:01,050\nLast\n\n")}),
    ("fix: time codes in text stay, coordinates too", {"a.srt": crlf(DIALOGUE)}, ["a.srt", "fix"],
     b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"), {"Output.srt": crlf(DIALOGUE_SHIFTED)}),
    ("cut: time codes in text stay", {"a.srt": crlf(DIALOGUE)}, ["a.srt", "cut"], b"00:00:01.000\n", 0,
     offset_out(b"00:00:01.000"),
     {"Output_1.srt": crlf(DIALOGUE.split("\n2\n")[0] + "\n"),
      "Output_2.srt": crlf("1\n" + DIALOGUE.split("\n2\n")[1].replace("00:00:03,000 --> 00:00:04,000",
                                                                      "00:00:02,000 --> 00:00:03,000") + "\n")}),
    ("join: time codes in the second file's text stay", {"a.srt": LAST_IS_57.encode(), "b.srt": crlf(DIALOGUE)},
     ["a.srt", "b.srt"], b"00:00:01.500\n", 0, offset_out(b"00:00:01.500"),
     {"Output.srt": crlf(LAST_IS_57 + "\n" + DIALOGUE_SHIFTED.replace("1\n", "58\n", 1)
                         .replace("\n2\n", "\n59\n") + "\n")}),
    ("full time codes keep their separator", {"a.srt": b"1\n00:00:01.000 --> 00:00:02:000\nx\n"}, ["a.srt", "fix"],
     b"+0:00:00.001\n", 0, fix_out(b"+0:00:00.001"), {"Output.srt": crlf("1\n00:00:01.001 --> 00:00:02:001\nx\n")}),
    ("timing lines without cue numbers, the first line too", {"a.srt": NO_NUMBERS.encode()}, ["a.srt", "fix"],
     b"00:00:01.000\n", 0, fix_out(b"00:00:01.000"),
     {"Output.srt": crlf(NO_NUMBERS.replace("00:00:03,000 --> 00:00:04,000", "00:00:04,000 --> 00:00:05,000")
                         .replace("00:00:01,000 --> 00:00:02,000", "00:00:02,000 --> 00:00:03,000"))}),
    ("a UTF-8 mark before an unnumbered first cue, several cues", {"a.srt": (BOM + NO_NUMBERS).encode()},
     ["a.srt", "fix"], b"00:00:01.000\n", 0, fix_out(b"00:00:01.000"),
     {"Output.srt": crlf(BOM + NO_NUMBERS.replace("00:00:03,000 --> 00:00:04,000", "00:00:04,000 --> 00:00:05,000")
                         .replace("00:00:01,000 --> 00:00:02,000", "00:00:02,000 --> 00:00:03,000"))}),
    ("a UTF-8 mark before an unnumbered cue alone, short times",
     {"a.srt": (BOM + "0:00:01,5 --> 0:00:02.25\nOnly\n").encode()}, ["a.srt", "fix"], b"-0:00:00.500\n", 0,
     fix_out(b"-0:00:00.500"), {"Output.srt": crlf(BOM + "00:00:01,000 --> 00:00:01,750\nOnly\n")}),
    ("join of two files of one marked unnumbered cue: the second's mark dropped",
     {"a.srt": (BOM + "00:00:01,000 --> 00:00:02,000\nA\n").encode(),
      "b.srt": (BOM + "00:00:01,000 --> 00:00:02,000\nB\n").encode()}, ["a.srt", "b.srt"], b"00:01:00.000\n", 0,
     offset_out(b"00:01:00.000"),
     {"Output.srt": crlf(BOM + "00:00:01,000 --> 00:00:02,000\nA\n\n00:01:01,000 --> 00:01:02,000\nB\n\n")}),
    ("cut of a marked unnumbered cue alone: no cue head after the offset, as without the mark",
     {"a.srt": (BOM + "00:00:01,000 --> 00:00:02,000\nOnly\n").encode()}, ["a.srt", "cut"], b"00:00:00.500\n", 1,
     failed(offset_out(b"00:00:00.500"), NOTHING_AFTER), {}),
    ("lines of another shape stay", {"a.srt": b"1\n00:00:01,000 --> 00:00:02,000\nx\n\n"
                                              b"2\n00:00:03,000 -> 00:00:04,000\ny\n\n"
                                              b"3\n00:00:05,0000 --> 00:00:06,000\nz\n\n"
                                              b"4\n0:00:07:5 --> 00:00:08,000\nw\n\n"
                                              b"5\n00:00:09,000 --> 00:00:10,000and more\nv\n"},
     ["a.srt", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.srt": b"1\r\n00:00:02,000 --> 00:00:03,000\r\nx\r\n\r\n2\r\n00:00:03,000 -> 00:00:04,000\r\ny\r\n\r\n"
                    b"3\r\n00:00:05,0000 --> 00:00:06,000\r\nz\r\n\r\n4\r\n0:00:07:5 --> 00:00:08,000\r\nw\r\n\r\n"
                    b"5\r\n00:00:09,000 --> 00:00:10,000and more\r\nv\r\n"}),
    ("tabs beside the arrow kept", {"a.srt": b"1\n00:00:01,000\t-->\t00:00:02,000\nx\n"}, ["a.srt", "fix"],
     b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"), {"Output.srt": b"1\r\n00:00:02,000\t-->\t00:00:03,000\r\nx\r\n"}),
    ("an hour of one digit 9", {"a.srt": b"1\n9:00:01,000 --> 9:00:02,5\nx\n"}, ["a.srt", "fix"],
     b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"), {"Output.srt": crlf("1\n09:00:02,000 --> 09:00:03,500\nx\n")}),
]

# ----------------------------------------------------------------- no subtitles
NO_SUBTITLES = [
    ("fix of an empty file", {"a.srt": b""}, ["a.srt", "fix"], b"+0:00:01.000\n", 1,
     failed(fix_out(b"+0:00:01.000"), b"No subtitles in a.srt!"), {}),
    ("fix of a file of garbage", {"a.srt": bytes(range(256)) * 4}, ["a.srt", "fix"], b"+0:00:01.000\n", 1,
     failed(fix_out(b"+0:00:01.000"), b"No subtitles in a.srt!"), {}),
    ("cut of a file of text", {"a.srt": b"1\nno times here\n"}, ["a.srt", "cut"], b"00:00:01.000\n", 1,
     failed(offset_out(b"00:00:01.000"), b"No subtitles in a.srt!"), {}),
    ("join with a second file of garbage", {"a.srt": crlf(THREE_CUES), "b.srt": b"\x00garbage\xff"},
     ["a.srt", "b.srt"], b"00:01:00.000\n", 1, failed(offset_out(b"00:01:00.000"), b"No subtitles in b.srt!"), {}),
    ("join with an empty first file, named by a path", {"a.srt": b"", "b.srt": crlf(THREE_CUES)},
     ["{dir}/a.srt", "b.srt"], b"00:01:00.000\n", 1,
     failed(offset_out(b"00:01:00.000"), b"No subtitles in {dir}/a.srt!"), {}),
    ("VobSub fix of an index without entries", {"movie.idx": IDX_HEAD.encode(), "movie.sub": b""},
     ["movie.sub", "fix"], b"+0:00:01.000\n", 1, failed(fix_out(b"+0:00:01.000"), b"No subtitles in movie.idx!"), {}),
    ("VobSub cut of an index of tracks without entries",
     {"movie.idx": (TRACKS_HEAD + "id: en, index: 0\nid: fr, index: 1\n").encode(), "movie.sub": b"s"},
     ["movie.idx", "cut"], b"00:00:01.000\n", 1,
     failed(offset_out(b"00:00:01.000"), b"No subtitles in movie.idx!"), {}),
    ("VobSub join with a second index without entries", {**VOBSUB_JOIN, "second.idx": b"garbage"},
     ["first.idx", "second.idx"], b"00:01:00.000\n", 1,
     failed(offset_out(b"00:01:00.000"), b"No subtitles in second.idx!"), {}),
]

# ------------------------------------------------------ positions past 32 bits
# No SUB file the tool reads (2 GiB at most) has data there: the job fails.
FAR_POSITION_IDX = IDX_HEAD + "timestamp: 00:00:05:000, filepos: 100000000\n"
FAR_POSITIONS = [
    ("join: a position past 32 bits", {"b.idx": FIRST_IDX.encode(), "b.sub": b"s", "d.idx": FAR_POSITION_IDX.encode(),
                                       "d.sub": b"t"},
     ["b.idx", "d.idx"], b"00:00:01.000\n", 1, failed(offset_out(b"00:00:01.000"), JOB_FAILED), {}),
    ("cut: the cut entry's position past 32 bits",
     {"movie.idx": (FIRST_IDX + "timestamp: 00:00:05:000, filepos: 1f0000000\n").encode(), "movie.sub": CUT_SUB},
     ["movie.idx", "cut"], b"00:00:02.000\n", 1, failed(offset_out(b"00:00:02.000"), JOB_FAILED), {}),
    ("cut: a later position past 32 bits", {"movie.idx": (CUT_IDX + "timestamp: 00:00:06:000, filepos: "
                                                                    "0123456789\n").encode(), "movie.sub": CUT_SUB},
     ["movie.idx", "cut"], b"00:00:02.000\n", 1, failed(offset_out(b"00:00:02.000"), JOB_FAILED), {}),
    ("cut of tracks: a position past 32 bits", {"movie.idx": (TRACKS_CUT + "timestamp: 00:00:09:000, filepos: "
                                                                           "100000000\n").encode(),
                                                "movie.sub": TRACKS_SUB},
     ["movie.idx", "cut"], b"00:00:02.500\n", 1, failed(offset_out(b"00:00:02.500"), JOB_FAILED), {}),
    ("leading zeros are no digits past 32 bits", {"movie.idx": (CUT_IDX.replace("000004800", "0000000000004800"))
                                                  .encode(), "movie.sub": CUT_SUB},
     ["movie.idx", "cut"], b"00:00:02.000\n", 0, offset_out(b"00:00:02.000"), VOBSUB_CUT_OUT),
    ("fix leaves such a position as it is", {"movie.idx": FAR_POSITION_IDX.encode(), "movie.sub": b""},
     ["movie.idx", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.idx": crlf(FAR_POSITION_IDX.replace("00:00:05:000", "00:00:06:000")), "Output.sub": b""}),
]

# ------------------------------------------------------ outputs committed whole
# Outputs are written beside their names and renamed into place only when all are
# written; a failure leaves every file as it was, earlier outputs included.
LIMIT = 64 * 1024  # bytes a file may hold in the runs that limit it


def limit_file_size():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (LIMIT, LIMIT))


# Part 2 of a cut at 00:00:03.000 is over LIMIT; part 1 and the earlier pair are small.
LONG_TAIL = "".join("%d\n%s --> %s\nLine %d of the long tail\n\n"
                    % (n, time_code(n * 1000, ","), time_code(n * 1000 + 500, ","), n) for n in range(3, 3000))
EARLIER_PAIR = {"Output_1.srt": crlf(THREE_CUES_PART_1),
                "Output_2.srt": crlf("1\n00:00:02,000 --> 00:00:03,000\nMeet at 00:00:05,500 sharp\n\n")}
COMMIT = [
    ("a failed rerun of a cut leaves the earlier pair", {"a.srt": (THREE_CUES_PART_1 + "\n" + LONG_TAIL).encode(),
                                                         **EARLIER_PAIR},
     ["a.srt", "cut"], b"00:00:02.000\n", 1, failed(offset_out(b"00:00:02.000"), b"Cannot write Output_2.srt!"), {},
     limit_file_size),
    ("a SUB copy cut short by the limit: told by the output's name",
     {"movie.idx": FIX_IDX.encode(), "movie.sub": sub_data(LIMIT + 1)}, ["movie.idx", "fix"], b"+0:00:01.000\n", 1,
     failed(fix_out(b"+0:00:01.000"), b"Cannot write Output.sub!"), {}, limit_file_size),
    ("a folder of an output's name: the earlier outputs stay", {"a.srt": crlf(THREE_CUES),
                                                              "Output_1.srt": b"earlier", "Output_2.srt/": b""},
     ["a.srt", "cut"], b"00:00:03.000\n", 1, failed(offset_out(b"00:00:03.000"), b"Cannot write Output_2.srt!"), {}),
    ("a folder of the last name in a VobSub cut: the three before it stay",
     {**VOBSUB_CUT, "Output_1.idx": b"one", "Output_2.idx": b"two", "Output_1.sub": b"three", "Output_2.sub/": b""},
     ["movie.idx", "cut"], b"00:00:02.000\n", 1, failed(offset_out(b"00:00:02.000"), b"Cannot write Output_2.sub!"),
     {}),
    ("a VobSub join whose second SUB does not fit after the first: the earlier pair stays",
     {**VOBSUB_JOIN, "first.sub": sub_data(0xC000), "second.sub": sub_data(0x8000, seed=3),
      "Output.sub": b"earlier", "Output.idx": b"earlier"},
     ["first.idx", "second.idx"], b"00:01:00.000\n", 1,
     failed(offset_out(b"00:01:00.000"), b"Cannot write Output.sub!"), {}, limit_file_size),
    ("a VobSub cut whose second SUB part does not fit: the earlier outputs stay",
     {**VOBSUB_CUT, "movie.sub": sub_data(0x20000, seed=5), "Output_1.sub": b"earlier", "Output_2.sub": b"earlier"},
     ["movie.idx", "cut"], b"00:00:02.000\n", 1, failed(offset_out(b"00:00:02.000"), b"Cannot write Output_2.sub!"),
     {}, limit_file_size),
    ("a rerun replaces the earlier pair", {"a.srt": crlf(THREE_CUES), **EARLIER_PAIR}, ["a.srt", "cut"],
     b"00:00:01.000\n", 0, offset_out(b"00:00:01.000"),
     {"Output_1.srt": crlf(THREE_CUES.split("\n2\n")[0] + "\n"),
      "Output_2.srt": crlf("1\n" + THREE_CUES.split("\n2\n")[1].replace("\n3\n", "\n2\n")
                           .replace("00:00:03,000 --> 00:00:04,500", "00:00:02,000 --> 00:00:03,500")
                           .replace("00:00:05,000 --> 00:00:06,000", "00:00:04,000 --> 00:00:05,000") + "\n")}),
    ("a symbolic link of an output's name is replaced, its target kept",
     {"a.srt": crlf(THREE_CUES), "target.srt": b"kept", "Output.srt": Link("target.srt", symbolic=True)},
     ["a.srt", "fix"], b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
    ("names beside the outputs already taken", {"a.srt": crlf(THREE_CUES), "Output.srt": b"old",
                                                "Output.srt.new": b"mine", "Output.srt.old": b"mine too",
                                                "Output.srt.new2/": b""},
     ["a.srt", "fix"], b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"), {"Output.srt": crlf(THREE_CUES_SHIFTED)}),
]


# ------------------------------------------------------------------ WebVTT

VTT_HEAD = """WEBVTT - captions
X-TIMESTAMP-MAP=LOCAL:00:00:00.000,MPEGTS:900000

STYLE
::cue { color: yellow }

REGION
id:fred width:40%

NOTE written at 00:00:05.000, <00:00:06.000> stays

"""
VTT_CUES = """1
00:01.000 --> 00:02.000 align:start
Hello <00:01.500><c>karaoke</c>

2
00:00:03.000 --> 00:00:04.500 region:fred
Second at 00:00:04.000

intro
00:05.000 --> 00:06.000
Third
"""
VTT = VTT_HEAD + VTT_CUES
VTT_SHIFTED = VTT_HEAD + """1
00:02.500 --> 00:03.500 align:start
Hello <00:03.000><c>karaoke</c>

2
00:00:04.500 --> 00:00:06.000 region:fred
Second at 00:00:04.000

intro
00:06.500 --> 00:07.500
Third
"""
VTT_SETTINGS = VTT_HEAD.split("NOTE")[0]

# Timing lines in the forms of SRT times: a comma, short fractions, one hour digit.
# A time of four fraction digits is none, and a tag in an SRT form stays.
SRT_STYLE_VTT = """WEBVTT

1
00:00:05,000 --> 00:00:06,000
Comma <00:00:05,500> tag stays

00:09.5 --> 00:10.25
Short fractions

0:00:07.000 --> 0:00:08,5 align:start
One hour digit

00:00:11,0000 --> 00:00:12,000
Four fraction digits: no cue

2
00:00:13.000 --> 00:00:14.000
Usual <00:00:13.500> tag
"""

WEBVTT = [
    ("VTT fix: times of timing lines and tags moved, the rest unchanged", {"a.vtt": crlf(VTT)}, ["a.vtt", "fix"],
     b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"), {"Output.vtt": crlf(VTT_SHIFTED)}),
    ("VTT fix, UTF-8 mark and CR line ends", {"a.vtt": lines(BOM + VTT, "\r")}, ["a.vtt", "fix"],
     b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"), {"Output.vtt": crlf(BOM + VTT_SHIFTED)}),
    ("VTT fix, UTF-16", {"a.vtt": wide(VTT, "be")}, ["a.vtt", "fix"], b"+0:00:01.500\n", 0,
     fix_out(b"+0:00:01.500"), {"Output.vtt": wide(VTT_SHIFTED, "be")}),
    ("VTT fix: tags in payloads moved, after timing lines that grow; tags on a timing line, after an arrow "
     "that is no timing line and after a blank line kept",
     {"a.vtt": b"WEBVTT\n\n0:00:01.000 --> 0:00:02.000\na <0:00:01.500> b\n\n"
               b"59:59.500 --> 59:59.900 <59:59.600>\nc <59:59.700>\na --> b <59:59.800>\n\n"
               b"00:00:10.000 --> 00:00:11.000\n\n<00:00:10.500> after a blank\n"}, ["a.vtt", "fix"],
     b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"),
     {"Output.vtt": crlf("WEBVTT\n\n00:00:02.500 --> 00:00:03.500\na <00:00:03.000> b\n\n"
                         "01:00:01.000 --> 01:00:01.400 <59:59.600>\nc <01:00:01.200>\na --> b <59:59.800>\n\n"
                         "00:00:11.500 --> 00:00:12.500\n\n<00:00:10.500> after a blank\n")}),
    ("VTT fix: hours when a time reaches one, never below zero",
     {"a.vtt": b"WEBVTT\n\n59:59.500 --> 100:00:00.000\nx\n"}, ["a.vtt", "fix"], b"+0:00:01.000\n", 0,
     fix_out(b"+0:00:01.000"), {"Output.vtt": crlf("WEBVTT\n\n01:00:00.500 --> 100:00:01.000\nx\n")}),
    ("VTT fix: a time of exactly one hour has its hours", {"a.vtt": b"WEBVTT\n\n59:59.000 --> 59:59.999\nx\n"},
     ["a.vtt", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.vtt": crlf("WEBVTT\n\n01:00:00.000 --> 01:00:00.999\nx\n")}),
    ("VTT fix: 60 minutes is no time, its line no cue",
     {"a.vtt": b"WEBVTT\n\n00:01.000 --> 00:02.000\na\n\n60:00.000 --> 60:01.000\nb\n"}, ["a.vtt", "fix"],
     b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.vtt": crlf("WEBVTT\n\n00:02.000 --> 00:03.000\na\n\n60:00.000 --> 60:01.000\nb\n")}),
    ("VTT cut: header, STYLE and REGION repeated in part 2", {"a.vtt": crlf(VTT)}, ["a.vtt", "cut"],
     b"00:00:03.000\n", 0, offset_out(b"00:00:03.000"),
     {"Output_1.vtt": crlf(VTT.split("intro")[0]),
      "Output_2.vtt": crlf(VTT_SETTINGS + "intro\n00:02.000 --> 00:03.000\nThird\n\n")}),
    ("VTT cut renumbers from 1", {"a.vtt": crlf(VTT)}, ["a.vtt", "cut"], b"00:00:02.000\n", 0,
     offset_out(b"00:00:02.000"),
     {"Output_1.vtt": crlf(VTT.split("2\n00:00:03")[0]),
      "Output_2.vtt": crlf(VTT_SETTINGS + "1\n00:00:01.000 --> 00:00:02.500 region:fred\nSecond at 00:00:04.000\n\n"
                           "intro\n00:03.000 --> 00:04.000\nThird\n\n")}),
    ("VTT join: second header, STYLE and REGION left out, numbers go on", {"a.vtt": crlf(VTT), "b.vtt": crlf(VTT)},
     ["a.vtt", "b.vtt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.vtt": crlf(VTT + "\nNOTE written at 00:00:05.000, <00:00:06.000> stays\n\n3\n"
                         "01:01.000 --> 01:02.000 align:start\nHello <01:01.500><c>karaoke</c>\n\n4\n"
                         "00:01:03.000 --> 00:01:04.500 region:fred\nSecond at 00:00:04.000\n\nintro\n"
                         "01:05.000 --> 01:06.000\nThird\n")}),
    ("VTT fix: SRT-style times read and written in WebVTT's form", {"a.vtt": crlf(SRT_STYLE_VTT)}, ["a.vtt", "fix"],
     b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"),
     {"Output.vtt": crlf(SRT_STYLE_VTT.replace("00:00:05,000 --> 00:00:06,000", "00:00:06.500 --> 00:00:07.500")
                         .replace("00:09.5 --> 00:10.25", "00:11.000 --> 00:11.750")
                         .replace("0:00:07.000 --> 0:00:08,5", "00:00:08.500 --> 00:00:10.000")
                         .replace("00:00:13.000 --> 00:00:14.000", "00:00:14.500 --> 00:00:15.500")
                         .replace("<00:00:13.500>", "<00:00:15.000>"))}),
    ("VTT cut by SRT-style times: part 1 keeps them, part 2 in WebVTT's form", {"a.vtt": crlf(SRT_STYLE_VTT)},
     ["a.vtt", "cut"], b"00:00:06.000\n", 0, offset_out(b"00:00:06.000"),
     {"Output_1.vtt": crlf(SRT_STYLE_VTT.split("00:09.5")[0]),
      "Output_2.vtt": crlf("WEBVTT\n\n00:03.500 --> 00:04.250\nShort fractions\n\n"
                           "00:00:01.000 --> 00:00:02.500 align:start\nOne hour digit\n\n"
                           "00:00:11,0000 --> 00:00:12,000\nFour fraction digits: no cue\n\n"
                           "1\n00:00:07.000 --> 00:00:08.000\nUsual <00:00:07.500> tag\n\n")}),
    ("VTT join: the second file's SRT-style cues numbered on and moved", {"a.vtt": crlf(VTT), "b.vtt": SRT_STYLE_VTT.encode()},
     ["a.vtt", "b.vtt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.vtt": crlf(VTT + "\n" + SRT_STYLE_VTT.split("WEBVTT\n\n")[1]
                         .replace("1\n00:00:05,000 --> 00:00:06,000", "3\n00:01:05.000 --> 00:01:06.000")
                         .replace("00:09.5 --> 00:10.25", "01:09.500 --> 01:10.250")
                         .replace("0:00:07.000 --> 0:00:08,5", "00:01:07.000 --> 00:01:08.500")
                         .replace("2\n00:00:13.000 --> 00:00:14.000", "4\n00:01:13.000 --> 00:01:14.000")
                         .replace("<00:00:13.500>", "<00:01:13.500>"))}),
    ("VTT join: identifiers go on from the first file's last", {"a.vtt": b"WEBVTT\n\n7\n00:01.000 --> 00:02.000\nA\n",
                                                              "b.vtt": crlf(VTT)},
     ["a.vtt", "b.vtt"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.vtt": crlf("WEBVTT\n\n7\n00:01.000 --> 00:02.000\nA\n\nNOTE written at 00:00:05.000, <00:00:06.000> stays"
                         "\n\n8\n01:01.000 --> 01:02.000 align:start\nHello <01:01.500><c>karaoke</c>\n\n9\n"
                         "00:01:03.000 --> 00:01:04.500 region:fred\nSecond at 00:00:04.000\n\nintro\n"
                         "01:05.000 --> 01:06.000\nThird\n")}),
    ("VTT cut with nothing after the offset", {"a.vtt": crlf(VTT)}, ["a.vtt", "cut"], b"00:00:05.000\n", 1,
     failed(offset_out(b"00:00:05.000"), NOTHING_AFTER), {}),
    ("VTT without cues", {"a.vtt": b"WEBVTT\n\nNOTE nothing\n"}, ["a.vtt", "fix"], b"+0:00:01.000\n", 1,
     failed(fix_out(b"+0:00:01.000"), b"No subtitles in a.vtt!"), {}),
    ("VTT join: second file without cues", {"a.vtt": crlf(VTT), "b.vtt": b"WEBVTT\n"}, ["a.vtt", "b.vtt"],
     b"00:01:00.000\n", 1, failed(offset_out(b"00:01:00.000"), b"No subtitles in b.vtt!"), {}),
    ("VTT join: first file without cues", {"a.vtt": b"WEBVTT\n\nNOTE nothing\n", "b.vtt": crlf(VTT)},
     ["a.vtt", "b.vtt"], b"00:01:00.000\n", 1, failed(offset_out(b"00:01:00.000"), b"No subtitles in a.vtt!"), {}),
    ("vtt with srt", {"a.vtt": b"x", "b.srt": b"x"}, ["a.vtt", "b.srt"], b"", 1,
     b"The two file types do not match! They must be the same.\n", {}),
]

# A factor is the exact ratio typed: 500 ms by 1.001 is 500.5 ms, rounded half up to
# 501. Times of 500 and 1,500 ms (5 and 15 s in ASS, whose hundredths land on halves).
EXACT_SCALE_SRT = "1\n00:00:00,500 --> 00:00:01,500\nx\n"
EXACT_SCALE_VTT = "WEBVTT\n\n00:00.500 --> 00:01.500\nx\n"
EXACT_SCALE_ASS = ("[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
                   "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
                   "Dialogue: 0,0:00:05.00,0:00:15.00,Default,,0,0,0,,x\n")
EXACT_SCALE_IDX = ("# VobSub index file, v7 (do not modify this line!)\nid: en, index: 0\n"
                   "timestamp: 00:00:00:500, filepos: 000000000\ntimestamp: 00:00:01:500, filepos: 000000800\n")
EXACT_SCALE = [
    (f"{kind} fix {entry} exact", files, [name, "fix"], entry.encode() + b"\n", 0, fix_out(entry.encode()),
     dict(outputs))
    for entry, srt, vtt, ass, idx in [
        ("*1.001", ("00:00:00,501", "00:00:01,502"), ("00:00.501", "00:01.502"), ("0:00:05.01", "0:00:15.02"),
         ("00:00:00:501", "00:00:01:502")),
        ("*1001/1000", ("00:00:00,501", "00:00:01,502"), ("00:00.501", "00:01.502"), ("0:00:05.01", "0:00:15.02"),
         ("00:00:00:501", "00:00:01:502")),
        ("*0.999", ("00:00:00,500", "00:00:01,499"), ("00:00.500", "00:01.499"), ("0:00:05.00", "0:00:14.99"),
         ("00:00:00:500", "00:00:01:499")),
    ]
    for kind, name, files, outputs in [
        ("SRT", "a.srt", {"a.srt": crlf(EXACT_SCALE_SRT)},
         [("Output.srt", crlf(EXACT_SCALE_SRT.replace("00:00:00,500", srt[0]).replace("00:00:01,500", srt[1])))]),
        ("VTT", "a.vtt", {"a.vtt": crlf(EXACT_SCALE_VTT)},
         [("Output.vtt", crlf(EXACT_SCALE_VTT.replace("00:00.500", vtt[0]).replace("00:01.500", vtt[1])))]),
        ("ASS", "a.ass", {"a.ass": crlf(EXACT_SCALE_ASS)},
         [("Output.ass", crlf(EXACT_SCALE_ASS.replace("0:00:05.00", ass[0]).replace("0:00:15.00", ass[1])))]),
        ("VobSub", "a.idx", {"a.idx": crlf(EXACT_SCALE_IDX), "a.sub": b"\0" * 4096},
         [("Output.idx", crlf(EXACT_SCALE_IDX.replace("00:00:00:500", idx[0]).replace("00:00:01:500", idx[1]))),
          ("Output.sub", b"\0" * 4096)]),
    ]
] + [
    (f"a factor argument {entry} refused", {"a.srt": crlf(EXACT_SCALE_SRT)}, ["a.srt", "fix", entry], b"", 1,
     INVALID_CORRECTION + b"\n", {})
    for entry in ["*1.000000000000001", "*1.0000000000000001", "*1/1.0000000000000001", "*1e-16"]
] + [
    (f"a factor argument {entry} taken exactly", {"a.srt": crlf(EXACT_SCALE_SRT)}, ["a.srt", "fix", entry], b"", 0,
     b"", {"Output.srt": crlf(EXACT_SCALE_SRT.replace("00:00:00,500", "00:00:00,501")
                              .replace("00:00:01,500", "00:00:01,502"))})
    for entry in ["*1.00100000000000", "*100100000000000e-14", "*1.001000000000000000000"]
]

# ------------------------------------------------------------ ASS and SSA

ASS_STYLES = """[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1
"""
ASS_HEAD = """[Script Info]
; by hand, checked at 0:00:05.00
Title: test
ScriptType: v4.00+

""" + ASS_STYLES + """
[Fonts]
fontname: first_0.ttf
!!!!#0!!!%``
[ABC]

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
"""
ASS = ASS_HEAD + """Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,Sign, with comma {\\move(1,2,3,4)}
Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a comment
Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\k20}Hello
"""

SECOND_ASS = """[Script Info]
Title: second

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, Bold, Italic, Alignment
Style: Default,Verdana,30,&H00FFFFFF,0,0,2
Style: Sign,Georgia,30,&H0000FFFF,1,0,8

[Events]
Format: Layer, Style, Start, End, Name, Effect, Text
Dialogue: 0,Sign,0:00:01.00,0:00:03.00,,,{\\pos(10,10)}A sign, it says
Comment: 0,Default,0:00:02.00,0:00:03.00,,,note

[Fonts]
fontname: first_0.ttf
!!!!#0!!!%``
[ABC]
fontname: second_0.ttf
AAAA

[Graphics]
filename: logo.png
BBBB
"""

SSA = """[Script Info]
ScriptType: v4.00

[V4 Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding
Style: Default,Arial,20,16777215,65535,65535,0,0,0,1,2,2,2,10,10,10,0,0

[Events]
Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Hello
"""

# End before Start in the Format line: a cut goes by each event's start all the same.
END_FIRST_HEAD = ASS_HEAD.replace("Format: Layer, Start, End,", "Format: Layer, End, Start,")
END_FIRST_ASS = END_FIRST_HEAD + """Dialogue: 0,0:00:04.00,0:00:02.00,Default,,0,0,0,,across the cut
Dialogue: 0,0:00:06.00,0:00:05.00,Default,,0,0,0,,after
"""

WITH_STYLES_ASS = EXACT_SCALE_ASS.replace("\n\n[Events]", "\n\n" + ASS_STYLES + "\n[Events]")

# Event times whose fraction is not two digits: a count of hundredths all the same.
SHORT_ASS = ASS_HEAD + """Dialogue: 0,0:00:01.5,0:00:02.125,Default,,0,0,0,,short and long
Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,standard
Dialogue: 0,0:00:02.125,0:00:05.0000,Default,,0,0,0,,three and four
"""

# Override tags that count time from an event's start: karaoke in hundredths, the
# others in milliseconds; \t without times, \move without times and text outside
# the braces are no such tags.
TAGS_ASS = ASS_HEAD + """Dialogue: 0,0:00:01.00,0:00:04.00,Default,,0,0,0,,{\\k20}Ka{\\kf35\\b1}ra{\\K45}o{\\ko200}ke
Dialogue: 0,0:00:05.00,0:00:08.00,Default,,0,0,0,,{\\move(10, 20, 30, 40, 100, 2000)\\fad(200,300)}Sign{\\move(1,2,3,4)}
Dialogue: 0,0:00:09.00,0:00:12.00,Default,,0,0,0,,{\\t(0,500,\\frz30)\\t(100,500,0.5,\\fs40)\\t(0.5,\\fs20)\
\\fade(255,0,255,0,250,2500,3000)}\\k20 {\\i1}plain
Comment: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,{\\fade(150,250)\\kf0\\k10}x
"""

# A join's second file whose [Fonts] and [Graphics] entries clash by name with
# SECOND_ASS's (first_0.ttf, second_0.ttf, logo.png): the same name and data is left
# out, a name in another letter case clashes too, and a new name avoids the names
# in both files.
CLASHING_ASS = """[Events]
Format: Layer, Style, Start, End, Name, Effect, Text
Dialogue: 0,Default,0:00:01.00,0:00:02.00,,,x

[Fonts]
fontname: first_0.ttf
!!!!#0!!!%``
[ABC]
fontname: First_0.ttf
CCCC
fontname: first_1.ttf
DDDD
fontname:  second_0.ttf \t
EEEE
fontname: first_0.ttf
GGGG

[Graphics]
filename: logo.png
FFFF
filename: logo.png
BBBB
"""

ASS_CASES = [
    ("ASS fix: start and end of every event, rounded half up to the hundredth", {"a.ass": crlf(ASS)},
     ["a.ass", "fix"], b"+0:00:01.505\n", 0, fix_out(b"+0:00:01.505"),
     {"Output.ass": crlf(ASS.replace("0:00:05.00,0:00:06.00", "0:00:06.51,0:00:07.51")
                         .replace("0:00:01.00,0:00:02.00", "0:00:02.51,0:00:03.51")
                         .replace("0:00:03.00,0:00:04.00", "0:00:04.51,0:00:05.51"))}),
    ("ASS fix, UTF-16 with CR line ends", {"a.ass": wide(ASS, "le", "\r")}, ["a.ass", "fix"], b"-0:00:02.000\n", 0,
     fix_out(b"-0:00:02.000"),
     {"Output.ass": wide(ASS.replace("0:00:05.00,0:00:06.00", "0:00:03.00,0:00:04.00", 1)
                         .replace("0:00:01.00,0:00:02.00", "0:00:00.00,0:00:00.00")
                         .replace("0:00:03.00,0:00:04.00,Default,,0,0,0,,{", "0:00:01.00,0:00:02.00,Default,,0,0,0,,{"),
                         "le")}),
    ("ASS cut by each event's start, out of order", {"a.ass": crlf(ASS)}, ["a.ass", "cut"], b"00:00:02.505\n", 0,
     offset_out(b"00:00:02.505"),
     {"Output_1.ass": crlf(ASS_HEAD + "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a comment\n\n"),
      "Output_2.ass": crlf(ASS_HEAD + "Dialogue: 0,0:00:02.50,0:00:03.50,Default,,0,0,0,,Sign, with comma "
                           "{\\move(1,2,3,4)}\nDialogue: 0,0:00:00.50,0:00:01.50,Default,,0,0,0,,{\\k20}Hello\n\n")}),
    ("ASS cut by each event's start, End before Start in the Format", {"a.ass": crlf(END_FIRST_ASS)}, ["a.ass", "cut"],
     b"00:00:03.000\n", 0, offset_out(b"00:00:03.000"),
     {"Output_1.ass": crlf(END_FIRST_HEAD + "Dialogue: 0,0:00:04.00,0:00:02.00,Default,,0,0,0,,across the cut\n\n"),
      "Output_2.ass": crlf(END_FIRST_HEAD + "Dialogue: 0,0:00:03.00,0:00:02.00,Default,,0,0,0,,after\n\n")}),
    ("ASS cut with nothing after the offset", {"a.ass": crlf(ASS)}, ["a.ass", "cut"], b"00:00:05.000\n", 1,
     failed(offset_out(b"00:00:05.000"), NOTHING_AFTER), {}),
    ("ASS join: other Format order, a style only the second has, fonts and pictures added",
     {"a.ass": crlf(ASS), "b.ass": crlf(SECOND_ASS)}, ["a.ass", "b.ass"], b"00:01:00.000\n", 0,
     offset_out(b"00:01:00.000"),
     {"Output.ass": crlf(ASS_HEAD.replace("10,10,10,1\n", "10,10,10,1\nStyle: Sign,Georgia,30,&H0000FFFF,0,0,0,1,0,0,0,"
                                          "100,100,0,0,0,0,0,8,0,0,0,0\n")
                         .replace("[ABC]\n", "[ABC]\nfontname: second_0.ttf\nAAAA\n") +
                         ASS.split("Effect, Text\n")[1] +
                         "Dialogue: 0,0:01:01.00,0:01:03.00,Sign,,0,0,0,,{\\pos(10,10)}A sign, it says\n"
                         "Comment: 0,0:01:02.00,0:01:03.00,Default,,0,0,0,,note\n\n[Graphics]\nfilename: logo.png\n"
                         "BBBB\n")}),
    ("ASS join into a file without styles: the second's styles section made with its Format line",
     {"a.ass": crlf(EXACT_SCALE_ASS), "b.ass": crlf(WITH_STYLES_ASS)}, ["a.ass", "b.ass"], b"00:01:00.000\n", 0,
     offset_out(b"00:01:00.000"),
     {"Output.ass": crlf(WITH_STYLES_ASS + "Dialogue: 0,0:01:05.00,0:01:15.00,Default,,0,0,0,,x\n")}),
    ("ASS fix: fractions of one, three and four digits are hundredths, written with two", {"a.ass": crlf(SHORT_ASS)},
     ["a.ass", "fix"], b"+0:00:01\n", 0, fix_out(b"+0:00:01"),
     {"Output.ass": crlf(SHORT_ASS.replace("0:00:01.5,0:00:02.125", "0:00:02.05,0:00:04.25")
                         .replace("0:00:03.00,0:00:04.00", "0:00:04.00,0:00:05.00")
                         .replace("0:00:02.125,0:00:05.0000", "0:00:04.25,0:00:06.00"))}),
    ("ASS cut: an event at 0:00:02.125 starts after 0:00:03", {"a.ass": crlf(SHORT_ASS)}, ["a.ass", "cut"],
     b"00:00:03.000\n", 0, offset_out(b"00:00:03.000"),
     {"Output_1.ass": crlf(ASS_HEAD + "Dialogue: 0,0:00:01.5,0:00:02.125,Default,,0,0,0,,short and long\n"
                           "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,standard\n\n"),
      "Output_2.ass": crlf(ASS_HEAD + "Dialogue: 0,0:00:00.25,0:00:02.00,Default,,0,0,0,,three and four\n\n")}),
    ("ASS join: the second file's short fractions moved, the first's kept",
     {"a.ass": crlf(SHORT_ASS), "b.ass": crlf(SHORT_ASS)}, ["a.ass", "b.ass"], b"00:01:00.000\n", 0,
     offset_out(b"00:01:00.000"),
     {"Output.ass": crlf(SHORT_ASS + "Dialogue: 0,0:01:01.05,0:01:03.25,Default,,0,0,0,,short and long\n"
                         "Dialogue: 0,0:01:03.00,0:01:04.00,Default,,0,0,0,,standard\n"
                         "Dialogue: 0,0:01:03.25,0:01:05.00,Default,,0,0,0,,three and four\n")}),
    ("ASS fix by a factor: the times of override tags scaled too, karaoke as running totals",
     {"a.ass": crlf(TAGS_ASS)}, ["a.ass", "fix"], b"*25/23.976\n", 0, fix_out(b"*25/23.976"),
     {"Output.ass": crlf(TAGS_ASS.replace("0:00:01.00,0:00:04.00", "0:00:01.04,0:00:04.17")
                         .replace("{\\k20}Ka{\\kf35\\b1}ra{\\K45}o{\\ko200}", "{\\k21}Ka{\\kf36\\b1}ra{\\K47}o{\\ko209}")
                         .replace("0:00:05.00,0:00:08.00", "0:00:05.21,0:00:08.34")
                         .replace("100, 2000)\\fad(200,300)", "104, 2085)\\fad(209,313)")
                         .replace("0:00:09.00,0:00:12.00", "0:00:09.38,0:00:12.51")
                         .replace("(0,500,", "(0,521,").replace("(100,500,", "(104,521,")
                         .replace("250,2500,3000", "261,2607,3128")
                         .replace("0:00:00.00,0:00:01.00", "0:00:00.00,0:00:01.04")
                         .replace("(150,250)", "(156,261)"))}),
    ("ASS fix by a shift: override tags as they are", {"a.ass": crlf(TAGS_ASS)}, ["a.ass", "fix"], b"+0:00:01\n", 0,
     fix_out(b"+0:00:01"),
     {"Output.ass": crlf(TAGS_ASS.replace("0:00:01.00,0:00:04.00", "0:00:02.00,0:00:05.00")
                         .replace("0:00:05.00,0:00:08.00", "0:00:06.00,0:00:09.00")
                         .replace("0:00:09.00,0:00:12.00", "0:00:10.00,0:00:13.00")
                         .replace("0:00:00.00,0:00:01.00", "0:00:01.00,0:00:02.00"))}),
    ("ASS join: override tags as they are", {"a.ass": crlf(TAGS_ASS), "b.ass": crlf(TAGS_ASS)},
     ["a.ass", "b.ass"], b"00:01:00.000\n", 0, offset_out(b"00:01:00.000"),
     {"Output.ass": crlf(TAGS_ASS + TAGS_ASS.split("Effect, Text\n")[1].replace("0:00:0", "0:01:0")
                         .replace("0:00:1", "0:01:1"))}),
    ("ASS join: an entry under a name the first file has takes the next free name of its shape",
     {"a.ass": crlf(SECOND_ASS), "b.ass": crlf(CLASHING_ASS)}, ["a.ass", "b.ass"], b"00:00:10.000\n", 0,
     offset_out(b"00:00:10.000"),
     {"Output.ass": crlf(SECOND_ASS.replace("note\n", "note\nDialogue: 0,Default,0:00:11.00,0:00:12.00,,,x\n")
                         .replace("AAAA\n", "AAAA\nfontname: First_2.ttf\nCCCC\nfontname: first_1.ttf\nDDDD\n"
                                  "fontname:  second_1.ttf \t\nEEEE\nfontname: first_3.ttf\nGGGG\n")
                         .replace("BBBB\n", "BBBB\nfilename: logo_1.png\nFFFF\n"))}),
    ("ASS without events", {"a.ass": crlf(ASS_HEAD)}, ["a.ass", "fix"], b"+0:00:01.000\n", 1,
     failed(fix_out(b"+0:00:01.000"), b"No subtitles in a.ass!"), {}),
    ("ASS join: first file without events", {"a.ass": crlf(ASS_HEAD), "b.ass": crlf(SECOND_ASS)}, ["a.ass", "b.ass"],
     b"00:01:00.000\n", 1, failed(offset_out(b"00:01:00.000"), b"No subtitles in a.ass!"), {}),
    ("ass with ssa", {"a.ass": b"x", "b.ssa": b"x"}, ["a.ass", "b.ssa"], b"", 1,
     b"The two file types do not match! They must be the same.\n", {}),
    ("SSA fix", {"a.ssa": (BOM + SSA).encode()}, ["a.ssa", "fix"], b"*2\n", 0, fix_out(b"*2"),
     {"Output.ssa": crlf(BOM + SSA.replace("0:00:01.00,0:00:02.00", "0:00:02.00,0:00:04.00"))}),
    ("SSA join", {"a.SSA": crlf(SSA), "b.ssa": crlf(SSA)}, ["a.SSA", "b.ssa"], b"00:00:10.000\n", 0,
     offset_out(b"00:00:10.000"),
     {"Output.ssa": crlf(SSA + "Dialogue: Marked=0,0:00:11.00,0:00:12.00,Default,,0000,0000,0000,,Hello\n")}),
]

# ------------------------------------------------------------ past a day
# Hours count on past 23 in every format (and past 99), and are read back so.
DAY_SRT = """1
23:59:58,500 --> 23:59:59,999
Late

2
123:00:00.000 --> 123:00:01.5
Later
"""

HOURS_SRT = """1
00:00:01,000 --> 00:00:02,000
Early

2
99:00:00,000 --> 99:00:01,000
Late
"""

DAY_IDX = IDX_HEAD + """# Vob/Cell ID: 1, 1 (PTS: 0)
timestamp: 00:00:01:000, filepos: 000000000
timestamp: 23:59:59:500, filepos: 000000800
# Vob/Cell ID: 1, 2 (PTS: 2500)
timestamp: 125:00:00:000, filepos: 000001000
"""

PAST_A_DAY = [
    ("SRT fix past a day; three hour digits read, the full form keeps its separator", {"a.srt": crlf(DAY_SRT)},
     ["a.srt", "fix"], b"+0:00:01.500\n", 0, fix_out(b"+0:00:01.500"),
     {"Output.srt": crlf(DAY_SRT.replace("23:59:58,500 --> 23:59:59,999", "24:00:00,000 --> 24:00:01,499")
                         .replace("123:00:00.000 --> 123:00:01.5", "123:00:01.500 --> 123:00:03,000"))}),
    ("SRT join past 99 hours", {"a.srt": LAST_IS_57.encode(), "b.srt": crlf(HOURS_SRT)}, ["a.srt", "b.srt"],
     b"99:00:00.000\n", 0, offset_out(b"99:00:00.000"),
     {"Output.srt": crlf(LAST_IS_57 + "\n58\n99:00:01,000 --> 99:00:02,000\nEarly\n\n"
                         "59\n198:00:00,000 --> 198:00:01,000\nLate\n\n")}),
    ("SRT cut at a cue past 99 hours", {"a.srt": crlf(HOURS_SRT + "\n3\n123:00:00,000 --> 123:00:01,000\nLater\n")},
     ["a.srt", "cut"], b"99:00:00.000\n", 0, offset_out(b"99:00:00.000"),
     {"Output_1.srt": crlf(HOURS_SRT + "\n"), "Output_2.srt": crlf("1\n24:00:00,000 --> 24:00:01,000\nLater\n\n")}),
    ("IDX fix past a day; three hour digits read", {"m.idx": DAY_IDX.encode(), "m.sub": b""}, ["m.idx", "fix"],
     b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.idx": crlf(DAY_IDX.replace("00:00:01:000", "00:00:02:000").replace("23:59:59:500", "24:00:00:500")
                         .replace("125:00:00:000", "125:00:01:000")), "Output.sub": b""}),
    ("IDX join past a day", VOBSUB_JOIN, ["first.idx", "second.idx"], b"25:00:00.000\n", 0,
     offset_out(b"25:00:00.000"),
     {"Output.sub": FIRST_SUB + SECOND_SUB, "Output.idx": crlf(JOINED_IDX.replace("timestamp: 00:01:0", "timestamp: 25:00:0"))}),
    ("IDX cut at an entry past 99 hours", {"m.idx": DAY_IDX.encode(), "m.sub": CUT_SUB}, ["m.idx", "cut"],
     b"99:00:00.000\n", 0, offset_out(b"99:00:00.000"),
     {"Output_1.idx": crlf(DAY_IDX.split("timestamp: 125")[0] + "\n"),
      "Output_2.idx": crlf(IDX_HEAD + "# Vob/Cell ID: 1, 2 (PTS: 2500)\ntimestamp: 26:00:00:000, filepos: 000000000\n\n"),
      "Output_1.sub": CUT_SUB[:0x1000], "Output_2.sub": CUT_SUB[0x1000:]}),
    ("VTT fix past a day and past 99 hours", {"a.vtt": b"WEBVTT\n\n23:59:59.500 --> 99:59:59.999\nLate\n"},
     ["a.vtt", "fix"], b"+0:00:01.000\n", 0, fix_out(b"+0:00:01.000"),
     {"Output.vtt": crlf("WEBVTT\n\n24:00:00.500 --> 100:00:00.999\nLate\n")}),
    ("VTT join past 99 hours", {"a.vtt": b"WEBVTT\n\n00:01.000 --> 00:02.000\nA\n",
                                "b.vtt": b"WEBVTT\n\n01:00:00.000 --> 01:00:01.500\nB\n"}, ["a.vtt", "b.vtt"],
     b"99:00:00.000\n", 0, offset_out(b"99:00:00.000"),
     {"Output.vtt": crlf("WEBVTT\n\n00:01.000 --> 00:02.000\nA\n\n100:00:00.000 --> 100:00:01.500\nB\n")}),
    ("ASS fix past a day", {"a.ass": crlf(ASS)}, ["a.ass", "fix"], b"+23:59:59.000\n", 0, fix_out(b"+23:59:59.000"),
     {"Output.ass": crlf(ASS.replace("0:00:05.00,0:00:06.00", "24:00:04.00,24:00:05.00")
                         .replace("0:00:01.00,0:00:02.00", "24:00:00.00,24:00:01.00")
                         .replace("0:00:03.00,0:00:04.00", "24:00:02.00,24:00:03.00"))}),
    ("ASS join past 99 hours", {"a.ass": crlf(ASS), "b.ass": crlf(ASS.replace("0:00:05.00,0:00:06.00",
                                                                              "1:00:05.00,1:00:06.00"))},
     ["a.ass", "b.ass"], b"99:00:00.000\n", 0, offset_out(b"99:00:00.000"),
     {"Output.ass": crlf(ASS + "Dialogue: 0,100:00:05.00,100:00:06.00,Default,,0,0,0,,Sign, with comma "
                         "{\\move(1,2,3,4)}\nComment: 0,99:00:01.00,99:00:02.00,Default,,0,0,0,,a comment\n"
                         "Dialogue: 0,99:00:03.00,99:00:04.00,Default,,0,0,0,,{\\k20}Hello\n")}),
]


def read_folder(folder, prefix=""):
    """{name: bytes} of the files in the folder and the folders inside it, a folder as
    "name/" holding b"", a file in it as "name/file"."""
    found = {}
    for name, described in snapshot(folder).items():
        if described[0] == "folder":
            found[prefix + name + "/"] = b""
            found.update(read_folder(os.path.join(folder, name), prefix + name + "/"))
        else:
            found[prefix + name] = described[-1]
    return found


def run_case(case):
    name, files, args, entry, want_status, want_stdout, want_outputs, *preexec = case
    problems = []
    with Scratch() as folder:
        write_files(folder, files)
        args = [word.replace("{dir}", folder) for word in args]
        if want_stdout is not HELP:
            want_stdout = want_stdout.replace(b"{dir}", folder.encode())
        result = run(PROGRAM, folder, args, entry, timeout=60, piped=True, preexec=preexec[0] if preexec else None)
        if result.status != want_status:
            problems.append(f"exit status {result.status}, want {want_status}")
        if want_stdout is HELP:
            title = HELP_TITLE.match(result.out)
            if not title or result.out[title.end():] != HELP_BODY:
                problems.append(f"stdout is not the help screen: {result.out!r}")
        elif result.out != want_stdout:
            problems.append(f"stdout {result.out!r}, want {want_stdout!r}")
        if result.err:
            problems.append(f"stderr {result.err!r}")
        found = read_folder(folder)
        for input_name, data in files.items():
            if input_name in want_outputs:
                continue  # an old file of an output's name, replaced
            if isinstance(data, Link):
                data = files[data.target]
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


# Windows's own answers, by case name: (exit status, stdout, outputs).
WINDOWS_ANSWERS = {
    # "?" cannot stand in a Windows file name: the name given names no file at all.
    "a wildcard in a pair name matches no other file": (1, b"The first specified file was not found!\n", {}),
    # Names differ in letter case only: the pair's name made from the argument names the file.
    "message naming an index found by case": (1, failed(fix_out(b"+0:00:01.000"), b"No subtitles in a.idx!"), {}),
    "message naming an index found by case in a folder given with ..":
        (1, failed(offset_out(b"00:00:01.000"), b"No subtitles in d/../d/Clip.idx!"), {}),
    "message naming the second index of a join, found by case in an absolute folder":
        (1, failed(offset_out(b"00:00:01.000"), b"No subtitles in {dir}/d/Clip.idx!"), {}),
}


def short(data):
    return repr(data) if len(data) < 400 else f"{len(data)} bytes"


def main():
    groups = [REFUSALS, VERSION_ASKED, ENTRIES, SRT_FIX, SRT_JOIN, SRT_CUT, VOBSUB, VOBSUB_TRACKS, VOBSUB_NAMING,
              ENTRY_FORMS, FAILURES, SAME_FILE, UTF16, OTHER_FORMS, UNMARKED_JOINS, NAMES, ENTRY_WIDTH, TIMING_LINES,
              NO_SUBTITLES, FAR_POSITIONS, COMMIT, WEBVTT, ASS_CASES, PAST_A_DAY, ENTRY_ARGUMENT, EXACT_SCALE]
    failures = 0
    count = 0
    for group in groups:
        for case in group:
            count += 1
            if WINDOWS and len(case) > 7:
                continue  # the limits set on the run are Linux's
            if WINDOWS and case[0] in WINDOWS_ANSWERS:
                case = case[:4] + WINDOWS_ANSWERS[case[0]]
            for problem in run_case(case):
                failures += 1
                print(f"FAIL {case[0]}: {problem}")
    print(f"{count} cases, {failures} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
