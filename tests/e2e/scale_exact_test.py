#!/usr/bin/env python3
"""Scaled times are exact: a fix by a factor over a whole 24-hour file, SRT and ASS,
gives every time as the exact rational product rounded half up once (to the
millisecond, or the hundredth in ASS), worked out here with fractions.

Usage: scale_exact_test.py PROGRAM
"""
import os
import random
import re
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from toolrun.folder import Scratch  # noqa: E402
from toolrun.process import run  # noqa: E402
from toolrun.subtitles import time_code  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
DAY = 24 * 3600 * 1000
FACTORS = {"*1.001": Fraction(1001, 1000), "*25/23.976": Fraction(25000, 23976), "*0.999": Fraction(999, 1000)}


def round_half_up(value):
    return (2 * value.numerator + value.denominator) // (2 * value.denominator)


def day_times(count, unit):
    """Start and end pairs in whole units spread over 24 hours, every residue likely."""
    rng = random.Random(unit)
    starts = sorted(rng.randrange(DAY // unit) for _ in range(count))
    return [(start, start + rng.randrange(1, 5000 // unit)) for start in starts]


def srt_file(times):
    return "".join("%d\n%s --> %s\nx\n\n" % (n + 1, time_code(s, ","), time_code(e, ","))
                   for n, (s, e) in enumerate(times))


def ass_time(cs):
    return "%d:%02d:%02d.%02d" % (cs // 360000, cs // 6000 % 60, cs // 100 % 60, cs % 100)


def ass_file(times):
    head = ("[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
            "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n")
    return head + "".join("Dialogue: 0,%s,%s,Default,,0,0,0,,x\n" % (ass_time(s), ass_time(e)) for s, e in times)


SRT_TIME = re.compile(rb"(\d+):(\d\d):(\d\d),(\d\d\d) --> (\d+):(\d\d):(\d\d),(\d\d\d)")
ASS_TIME = re.compile(rb"Dialogue: 0,(\d+):(\d\d):(\d\d)\.(\d\d),(\d+):(\d\d):(\d\d)\.(\d\d),")


def read_times(data, pattern, scale):
    found = []
    for match in pattern.finditer(data):
        h1, m1, s1, f1, h2, m2, s2, f2 = (int(x) for x in match.groups())
        found.append((((h1 * 60 + m1) * 60 + s1) * scale + f1, ((h2 * 60 + m2) * 60 + s2) * scale + f2))
    return found


FORMS = [("SRT", "day.srt", srt_file, SRT_TIME, 1000, 1), ("ASS", "day.ass", ass_file, ASS_TIME, 100, 10)]


def main():
    problems = 0
    for kind, name, write, pattern, per_second, unit in FORMS:
        times = day_times(60000, unit)
        for entry, factor in FACTORS.items():
            with Scratch() as folder:
                with open(os.path.join(folder, name), "w", newline="") as f:
                    f.write(write(times))
                result = run(PROGRAM, folder, [name, "fix", entry], b"")
                output = os.path.join(folder, "Output" + name[-4:])
                got = read_times(open(output, "rb").read(), pattern, per_second) if result.status == 0 else []
            want = [(round_half_up(s * factor), round_half_up(e * factor)) for s, e in times]
            wrong = [(i, g, w) for i, (g, w) in enumerate(zip(got, want)) if g != w]
            if result.status != 0 or len(got) != len(want) or wrong:
                problems += 1
                print(f"FAIL {kind} {entry}: status {result.status}, {len(got)} of {len(want)} cues, "
                      f"{len(wrong)} wrong, first {wrong[:3]}")
            else:
                print(f"ok {kind} {entry}: {len(want)} cues over 24 hours")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
