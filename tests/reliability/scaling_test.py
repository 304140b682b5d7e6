#!/usr/bin/env python3
"""The work of each job grows with its input, never faster: every job on well-formed
and malformed inputs of 1 MB and of 10 MB. Each run must end with the expected exit
status (and a failure with its reason line) and leave its input files unchanged, and the 10 MB run may take at most 15
times the CPU time of the 1 MB run (the best of two or three runs each; 20 times on
a machine whose load is above its processor count).

Usage: scaling_test.py PROGRAM [SMALL-MB LARGE-MB]   (default 1 and 10)
"""
import functools
import os
import sys
import types

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from jobs import NOTHING_AFTER, OUTPUTS, says  # noqa: E402
from toolrun import subtitles  # noqa: E402
from toolrun.folder import Scratch, check_after, snapshot, write_files  # noqa: E402
from toolrun.process import run  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
SIZES = [int(mb) << 20 for mb in sys.argv[2:4]] or [1 << 20, 10 << 20]
LIMIT = 15
# On a machine busier than its processors, the larger run's share of the caches
# suffers most; there the bound is looser, still far below a quadratic step's 100.
BUSY_LIMIT = 20
SHORTEST = 0.02  # CPU seconds: below this a run counts as taking this long


# Each input is made once for all its runs.
make = types.SimpleNamespace(time_code=subtitles.time_code, **{
    maker: functools.lru_cache(None)(getattr(subtitles, maker))
    for maker in ["srt", "malformed_srt", "idx", "sub", "malformed_idx_head", "malformed_idx_search", "vtt",
                  "malformed_vtt", "ass", "malformed_ass"]})


def srt_pair(text):
    return lambda size: {"a.srt": text(size), "b.srt": text(size)}


def pair(extension, text):
    return lambda size: {"a" + extension: text(size), "b" + extension: text(size)}


def vobsub(text):
    return lambda size: {"a.idx": text(size), "a.sub": make.sub(size), "b.idx": text(size), "b.sub": make.sub(size)}


def halfway(marker):
    """The entry that cuts the first file halfway: its cues or entries are one a second."""
    def entry(files):
        first = next(files[name] for name in ("a.srt", "a.idx", "a.vtt", "a.ass") if name in files)
        return make.time_code(first.count(marker) // 2 * 1000, ".").encode() + b"\n"
    return entry


JOIN, CUT, FIX = ["a.srt", "b.srt"], ["a.srt", "cut"], ["a.srt", "fix"]
# (job, input maker, arguments, entry or its maker, the reason line of a failure or
# None for success)
CASES = [
    ("SRT join", srt_pair(make.srt), JOIN, b"00:01:00.000\n", None),
    ("SRT join, malformed", srt_pair(make.malformed_srt), JOIN, b"00:01:00.000\n", None),
    ("SRT cut", srt_pair(make.srt), CUT, halfway(b" --> "), None),
    ("SRT cut, malformed", srt_pair(make.malformed_srt), CUT, b"00:00:01.000\n", None),
    ("SRT fix", srt_pair(make.srt), FIX, b"*1.001\n", None),
    ("SRT fix, malformed", srt_pair(make.malformed_srt), FIX, b"-0:00:00.500\n", None),
    ("VobSub join", vobsub(make.idx), ["a.idx", "b.idx"], b"01:00:00.000\n", None),
    ("VobSub join, malformed", vobsub(make.malformed_idx_head), ["a.sub", "b.sub"], b"01:00:00.000\n", None),
    ("VobSub cut", vobsub(make.idx), ["a.idx", "cut"], halfway(b"timestamp: "), None),
    ("VobSub cut, malformed head", vobsub(make.malformed_idx_head), ["a.idx", "cut"], b"00:00:02.000\n", None),
    ("VobSub cut, no position", vobsub(make.malformed_idx_search), ["a.idx", "cut"], b"00:00:00.500\n",
     NOTHING_AFTER),
    ("VobSub fix", vobsub(make.idx), ["a.idx", "fix"], b"+1:00:00.000\n", None),
    ("VobSub fix, malformed", vobsub(make.malformed_idx_head), ["a.idx", "fix"], b"*0.999\n", None),
] + [
    case
    for kind, extension, well, malformed in [("VTT", ".vtt", make.vtt, make.malformed_vtt),
                                             ("ASS", ".ass", make.ass, make.malformed_ass)]
    for case in [
        (kind + " join", pair(extension, well), ["a" + extension, "b" + extension], b"00:01:00.000\n", None),
        (kind + " join, malformed", pair(extension, malformed), ["a" + extension, "b" + extension],
         b"00:01:00.000\n", None),
        (kind + " cut", pair(extension, well), ["a" + extension, "cut"], halfway(b" --> " if kind == "VTT" else
                                                                               b"Dialogue: "), None),
        (kind + " cut, malformed", pair(extension, malformed), ["a" + extension, "cut"], b"00:00:01.000\n", None),
        (kind + " fix", pair(extension, well), ["a" + extension, "fix"], b"*1.001\n", None),
        (kind + " fix, malformed", pair(extension, malformed), ["a" + extension, "fix"], b"-0:00:00.500\n", None),
    ]
]



def timed_run(label, inputs, args, entry, reason):
    """One run's CPU seconds, with its checks."""
    if callable(entry):
        entry = entry(inputs)
    with Scratch() as folder:
        write_files(folder, inputs)
        before = snapshot(folder)
        result = run(PROGRAM, folder, args, entry, timeout=300, peak=True)
        status = 0 if reason is None else 1
        if result.status != status:
            problems.append("%s: exit status %d, want %d" % (label, result.status, status))
        elif reason is not None and not says(result.out, reason):
            problems.append("%s: output ends %r, want the line %r" % (label, result.out[-80:], reason))
        check_after(before, folder, OUTPUTS, problems, label)
        print("%-40s %7.3f s CPU, %6.1f MB peak" % (label, result.cpu, result.peak / 1e6))
        return max(result.cpu, SHORTEST)


problems = []
for name, inputs, args, entry, reason in CASES:
    smallest, largest = SIZES[0], SIZES[-1]
    small_files, large_files = inputs(smallest), inputs(largest)
    # The best of up to three runs each, taken in turns, so that what else the machine
    # does weighs on both sizes alike.
    small = large = float("inf")
    for turn in range(3):
        small = min(small, timed_run("%s, %d MB" % (name, smallest >> 20), small_files, args, entry, reason))
        large = min(large, timed_run("%s, %d MB" % (name, largest >> 20), large_files, args, entry, reason))
        if turn > 0 and large <= LIMIT * small:
            break
    limit = LIMIT if os.getloadavg()[0] <= os.cpu_count() else BUSY_LIMIT
    if large > limit * small:
        problems.append("%s: %.2f s CPU for %d MB, %.2f s for %d MB" % (name, large, largest >> 20, small,
                                                                        smallest >> 20))

for problem in problems:
    print("FAIL", problem)
sys.exit(1 if problems else 0)
