#!/usr/bin/env python3
"""The program's SRT, WebVTT, ASS and SSA outputs read back by ffprobe: files made
from a list of cues (start, end, text) are fixed, cut and joined, also past a day and
past 99 hours, and every output must give each cue's text at the time the job moves
it to. A WebVTT input also comes with its times in the forms of SRT times, which its
outputs must have in WebVTT's, and an ASS input with fractions of other lengths than
two. The expected times are worked out here from the list, not from the program's
files. Karaoke lines scaled by a fix must come out at their scaled times with
syllables that still fill them.

Usage: text_reader_test.py PROGRAM
Exits 77 (skipped) when ffprobe is not installed.
"""
import os
import re
import shutil
import subprocess
import sys

from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from toolrun import process  # noqa: E402
from toolrun.folder import Scratch  # noqa: E402

SKIPPED = 77

# Cues in file order (the sign at 5 s stands before the cue at 3 s), in milliseconds.
CUES = [(1000, 2500, "one"), (5000, 9000, "sign"), (3000, 4000, "two"), (7250, 8000, "three")]


def vtt_time(ms):
    return "%02d:%02d:%02d.%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)


def srt_time(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)


def short_fraction(ms):
    """A second's fraction in the fewest digits, at least one ("5" for 500 ms)."""
    return ("%03d" % (ms % 1000)).rstrip("0") or "0"


def ass_time(ms):
    return "%d:%02d:%02d.%02d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000 // 10)


def short_ass_time(ms):
    """An ASS time whose fraction, a count of hundredths, is one digit when it can be
    and three otherwise (2.5 s as 0:00:01.150)."""
    hundredths = ms % 1000 // 10
    if hundredths < 10:
        return ass_time(ms)[:-2] + "%d" % hundredths
    return ass_time(ms - 1000)[:-2] + "%d" % (hundredths + 100)


# Karaoke lines: start, end and the syllables' lengths in hundredths, which fill the
# line; with a move and fades whose times a scale changes too.
KARAOKE = [(1000, 4000, [20, 35, 45, 200]), (5000, 6330, [33, 33, 33, 34]), (7250, 9990, [7] * 30 + [64]),
           (12000, 12100, [1, 2, 3, 4])]
KARAOKE_FACTOR = Fraction(25000, 23976)
SYLLABLE = re.compile(r"\\(?:kf|ko|k|K)(\d+)")


def karaoke_text(lengths):
    tags = ["k", "kf", "K", "ko"]
    return "{\\move(1,2,3,4,100,900)\\fad(120,80)}" + "".join(
        "{\\%s%d}la" % (tags[i % 4], length) for i, length in enumerate(lengths))


def vtt(cues):
    """A WebVTT file of the cues, in time order (as the format wants), with a note."""
    blocks = ["WEBVTT", "NOTE made for the reader test"]
    for number, (start, end, text) in enumerate(sorted(cues), 1):
        blocks.append("%d\n%s --> %s align:start\n%s" % (number, vtt_time(start), vtt_time(end), text))
    return ("\n\n".join(blocks) + "\n").encode()


def vtt_in_srt_forms(cues):
    """A WebVTT file of the cues with SRT-style times: a start of one hour digit, a
    comma and a short fraction, an end of minutes and seconds with a short fraction."""
    blocks = ["WEBVTT"]
    for number, (start, end, text) in enumerate(sorted(cues), 1):
        blocks.append("%d\n%d:%02d:%02d,%s --> %02d:%02d.%s\n%s" % (
            number, start // 3600000, start // 60000 % 60, start // 1000 % 60, short_fraction(start),
            end // 60000 % 60, end // 1000 % 60, short_fraction(end), text))
    return ("\n\n".join(blocks) + "\n").encode()


def srt(cues):
    """An SRT file of the cues, in time order (a cut splits at the first cue head after
    the offset in file order)."""
    blocks = ["%d\r\n%s --> %s\r\n%s\r\n" % (number, srt_time(start), srt_time(end), text)
              for number, (start, end, text) in enumerate(sorted(cues), 1)]
    return "\r\n".join(blocks).encode()


def ass(cues, marked=False, time=ass_time):
    first = "Marked" if marked else "Layer"
    value = "Marked=0" if marked else "0"
    lines = ["[Script Info]", "ScriptType: v4.00" + ("" if marked else "+"), "",
             "[V4 Styles]" if marked else "[V4+ Styles]", "Format: Name, Fontname, Fontsize",
             "Style: Default,Arial,20", "", "[Events]",
             "Format: %s, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text" % first,
             "Comment: %s,0:00:00.00,0:00:09.00,Default,,0,0,0,,not shown" % value]
    for start, end, text in cues:
        lines.append("Dialogue: %s,%s,%s,Default,,0,0,0,,%s" % (value, time(start), time(end), text))
    return ("\r\n".join(lines) + "\r\n").encode()


def ssa(cues):
    return ass(cues, marked=True)


def shown(path):
    """(start, end, text) of each subtitle ffprobe reads, in milliseconds, sorted."""
    result = subprocess.run(["ffprobe", "-v", "error", "-show_packets", "-show_data", "-of", "json", path],
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError("ffprobe %s: %s" % (path, result.stderr.strip()))
    import json
    packets = json.loads(result.stdout).get("packets", [])
    found = []
    for packet in packets:
        start = round(float(packet["pts_time"]) * 1000)
        end = start + round(float(packet["duration_time"]) * 1000)
        data = bytes.fromhex("".join(line.split(":", 1)[1][:40].replace(" ", "")
                                     for line in packet["data"].splitlines() if ":" in line))
        found.append((start, end, data.decode("utf-8", "replace").split(",", 8)[-1]))
    return sorted(found)


def expected(cues, rule, hundredths):
    """The cues moved by a rule, rounded half up to the unit of the format."""
    unit = 10 if hundredths else 1
    moved = []
    for start, end, text in cues:
        start, end = (max(0, int((rule(t) + unit // 2) // unit * unit)) if hundredths else max(0, rule(t))
                      for t in (start, end))
        moved.append((start, end, text))
    return sorted(moved)


def karaoke_problems(program):
    """The karaoke lines scaled by *25/23.976: each read at its scaled start and end
    (rounded half up to the hundredth), its syllables adding up to its length within
    one hundredth."""
    cues = [(start, end, karaoke_text(lengths)) for start, end, lengths in KARAOKE]
    scaled = expected(cues, lambda t: t * KARAOKE_FACTOR, True)
    problems = []
    with Scratch() as folder:
        with open(os.path.join(folder, "k.ass"), "wb") as out:
            out.write(ass(cues))
        try:
            run(program, folder, ["k.ass", "fix"], b"*25/23.976\n")
            got = shown(os.path.join(folder, "Output.ass"))
        except AssertionError as error:
            return ["karaoke: %s" % error]
        if [(start, end) for start, end, _ in got] != [(start, end) for start, end, _ in scaled]:
            problems.append("karaoke: read %s, want the times of %s" % (got, scaled))
        for start, end, text in got:
            total = sum(int(length) for length in SYLLABLE.findall(text))
            if abs(total * 10 - (end - start)) > 10:
                problems.append("karaoke at %d: syllables of %d hundredths in %d ms" % (start, total, end - start))
    return problems


def run(program, folder, args, entry):
    result = process.run(program, folder, args, entry, timeout=60, piped=True)
    if result.status != 0:
        raise AssertionError("%s: exit status %d" % (args, result.status))


def main():
    program = os.path.abspath(sys.argv[1])
    if not shutil.which("ffprobe"):
        print("ffprobe is not installed (Debian package ffmpeg): skipped")
        return SKIPPED
    problems = []
    # (label, extension, maker, the maker of a file that keeps its times): a job writes
    # only the times it moves in WebVTT's form, so the first file of a join is a plain
    # one, and part 1 of a cut, which keeps its times, is read only from a plain input.
    formats = (("SRT", ".srt", srt, srt), ("WebVTT", ".vtt", vtt, vtt),
               ("WebVTT in SRT forms", ".vtt", vtt_in_srt_forms, vtt), ("ASS", ".ass", ass, ass),
               ("SSA", ".ssa", ssa, ssa),
               ("ASS of short fractions", ".ass", lambda cues: ass(cues, time=short_ass_time), ass))
    for label, extension, make, plain in formats:
        hundredths = extension in (".ass", ".ssa")
        part_1 = {"Output_1" + extension: expected([c for c in CUES if c[0] <= 3000], lambda t: t, hundredths)}
        jobs = [
            ("fix", ["a" + extension, "fix"], b"+0:00:01.505\n",
             {"Output" + extension: expected(CUES, lambda t: t + 1505, hundredths)}),
            ("cut", ["a" + extension, "cut"], b"00:00:03.000\n",
             {**(part_1 if make is plain else {}),
              "Output_2" + extension: expected([c for c in CUES if c[0] > 3000], lambda t: t - 3000, hundredths)}),
            ("join", ["a" + extension, "b" + extension], b"00:00:20.000\n",
             {"Output" + extension: expected(CUES, lambda t: t, hundredths) +
              expected(CUES, lambda t: t + 20000, hundredths)}),
            ("fix past a day", ["a" + extension, "fix"], b"+23:59:59.000\n",
             {"Output" + extension: expected(CUES, lambda t: t + 86399000, hundredths)}),
            ("join past 99 hours", ["a" + extension, "b" + extension], b"99:00:00.000\n",
             {"Output" + extension: expected(CUES, lambda t: t, hundredths) +
              expected(CUES, lambda t: t + 356400000, hundredths)}),
        ]
        for name, args, entry, outputs in jobs:
            with Scratch() as folder:
                first_maker = plain if args[1] == "b" + extension else make
                for input_name, maker in (("a", first_maker), ("b", make)):
                    with open(os.path.join(folder, input_name + extension), "wb") as out:
                        out.write(maker(CUES))
                try:
                    run(program, folder, args, entry)
                    for output, want in outputs.items():
                        got = shown(os.path.join(folder, output))
                        if got != sorted(want):
                            problems.append("%s %s, %s: read %s, want %s" % (label, name, output, got,
                                                                              sorted(want)))
                except AssertionError as error:
                    problems.append("%s %s: %s" % (label, name, error))
    problems += karaoke_problems(program)
    for problem in problems:
        print("FAIL " + problem)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
