#!/usr/bin/env python3
"""Hostile text under each job: binary junk, zero bytes, one long line without a line
break, very many cues, cue numbers of 30 digits, time codes with 99 hours. Every run
must end (status 0 with its outputs, or a failure: status 1 and the line that says
why), leave the input files unchanged, and use memory of at most a small multiple of
its input; where the result is fixed, the outputs must be exactly it.

Usage: hostile_test.py PROGRAM [--large]
  --large: the long line is 100 MB and the many cues are 10^6 (slow: minutes);
           without it, 10 MB and 10^5.
"""
import os
import random
import re
import resource
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from jobs import JOB_FAILED, NOTHING_AFTER, OUTPUTS, says  # noqa: E402
from toolrun import subtitles as make  # noqa: E402
from toolrun.subtitles import crlf  # noqa: E402
from toolrun.folder import Scratch, check_after, snapshot, write_files  # noqa: E402
from toolrun.process import run  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
LARGE = "--large" in sys.argv[2:]
LINE = (100 if LARGE else 10) << 20
CUES = 10 ** 6 if LARGE else 10 ** 5
MEMORY_FACTOR = 10     # peak memory at most this many times the input,
MEMORY_BASE = 32 << 20  # plus this much

# What a case may come to: 0 for success, or the line of a failure (status 1).
SUCCESS = 0
NO_SUBTITLES = b"No subtitles in FILE!"  # any file's name
ANY = {SUCCESS, NOTHING_AFTER, JOB_FAILED, NO_SUBTITLES}
problems = []


def outcome(result):
    """0 for a success, the reason line of a failure, or None for anything else (a
    failure without its line, as a script error ends)."""
    if result.status == 0:
        return SUCCESS
    if result.status == 1:
        if re.search(rb"\nNo subtitles in [^\n]*!\n$", result.out):
            return NO_SUBTITLES
        return next((reason for reason in (NOTHING_AFTER, JOB_FAILED) if says(result.out, reason)), None)
    return None


def check(label, files, args, entry, outcomes, outputs=None):
    """Runs one case; `outputs`, when given, are the exact files a status 0 run writes."""
    with Scratch() as folder:
        write_files(folder, files)
        before = snapshot(folder)
        result = run(PROGRAM, folder, args, entry, timeout=600, peak=True)
        if outcome(result) not in outcomes:
            problems.append("%s: exit status %d, output ending %r; want one of %s" %
                            (label, result.status, result.out[-80:], sorted(map(str, outcomes))))
        after = check_after(before, folder, OUTPUTS, problems, label)
        if outputs is not None and result.status == 0:
            for name, data in outputs.items():
                got = after.get(name)
                if got != ("file", data):
                    problems.append("%s: %s is %r, want %r" % (label, name, got and got[-1][:200], data[:200]))
            for name in set(after) - set(before) - set(outputs):
                problems.append("%s: unexpected %s" % (label, name))
        size = sum(len(data) for data in files.values())
        if result.peak > MEMORY_FACTOR * size + MEMORY_BASE:
            problems.append("%s: peak memory %.1f MB for %.1f MB of input" % (label, result.peak / 1e6, size / 1e6))
        print("%-48s status %d, %7.2f s CPU, %7.1f MB peak" % (label, result.status, result.cpu, result.peak / 1e6))


SRT_JOBS = [("SRT join", ["a.srt", "b.srt"], b"00:01:00.000\n"), ("SRT cut", ["a.srt", "cut"], b"00:00:02.000\n"),
            ("SRT fix", ["a.srt", "fix"], b"+0:00:01.000\n")]
VOBSUB_JOBS = [("VobSub join", ["a.idx", "b.idx"], b"00:01:00.000\n"),
               ("VobSub cut", ["a.idx", "cut"], b"00:00:02.000\n"),
               ("VobSub fix", ["a.sub", "fix"], b"-0:00:01.000\n")]


def srt_files(a, b=None):
    return {"a.srt": a, "b.srt": a if b is None else b}


def vobsub_files(index, data=b""):
    return {"a.idx": index, "b.idx": index, "a.sub": data, "b.sub": data}


# Binary junk, 1 MB of it in every input.
junk = random.Random(1).randbytes(1 << 20)
for name, args, entry in SRT_JOBS:
    check("binary junk, %s" % name, srt_files(junk), args, entry, ANY)
for name, args, entry in VOBSUB_JOBS:
    check("binary junk, %s" % name, vobsub_files(junk, junk), args, entry, ANY)

# Zero bytes in the text are kept like any other byte.
nul_srt = "1\n00:00:01,000 --> 00:00:02,000\nA\0B\n\0\n\n2\n00:00:03,000 --> 00:00:04,000\n\0\0\n\n"
check("zero bytes, SRT fix", srt_files(crlf(nul_srt)), ["a.srt", "fix"], b"+0:00:01.000\n", {SUCCESS},
      {"Output.srt": crlf("1\n00:00:02,000 --> 00:00:03,000\nA\0B\n\0\n\n"
                          "2\n00:00:04,000 --> 00:00:05,000\n\0\0\n")})
check("zero bytes, SRT cut", srt_files(crlf(nul_srt)), ["a.srt", "cut"], b"00:00:02.000\n", {SUCCESS},
      {"Output_1.srt": crlf("1\n00:00:01,000 --> 00:00:02,000\nA\0B\n\0\n\n"),
       "Output_2.srt": crlf("1\n00:00:01,000 --> 00:00:02,000\n\0\0\n\n")})
nul_index = "\0id: en\0\ntimestamp: 00:00:01:000, filepos: 000000000\n\0\0\n"
check("zero bytes, VobSub fix", vobsub_files(crlf(nul_index), b"\0" * 4096), ["a.idx", "fix"], b"+0:00:01.000\n",
      {SUCCESS}, {"Output.idx": crlf(nul_index.replace("00:00:01:000", "00:00:02:000")), "Output.sub": b"\0" * 4096})
check("zero bytes, VobSub join", vobsub_files(crlf(nul_index), b"\0" * 4096), ["a.idx", "b.idx"],
      b"00:00:10.000\n", {SUCCESS},
      {"Output.sub": b"\0" * 8192,
       "Output.idx": crlf(nul_index + "timestamp: 00:00:11:000, filepos: 000001000\n\0\0\n\n")})

# One long line without a line break: no subtitles, as no timing line or entry is
# found, after a search that takes no longer than the line; after a timing line, kept.
line = b"x" * LINE
timing = b"1\r\n00:00:01,000 --> 00:00:02,000\r\n"
for name, args, entry in SRT_JOBS:
    check("a line of %d MB, %s" % (LINE >> 20, name), srt_files(line), args, entry, {NO_SUBTITLES})
    want = {"SRT fix": {"Output.srt": timing.replace(b"01,000 --> 00:00:02", b"02,000 --> 00:00:03") + line + b"\r\n"}}
    check("a line of %d MB after a cue, %s" % (LINE >> 20, name), srt_files(timing + line), args, entry,
          {NOTHING_AFTER} if name == "SRT cut" else {SUCCESS}, want.get(name))
digits = b"7" * LINE
for name, args, entry in SRT_JOBS:
    check("a line of %d MB of digits, %s" % (LINE >> 20, name), srt_files(b"\r\n" + digits), args, entry, {NO_SUBTITLES})
long_entry = b"timestamp: 00:00:03:000, filepos: 000000800" + line
for name, args, entry in VOBSUB_JOBS:
    check("an entry of %d MB, %s" % (LINE >> 20, name), vobsub_files(long_entry, b"s" * 4096), args, entry, {NO_SUBTITLES})
    check("an entry, then a line of %d MB, %s" % (LINE >> 20, name),
          vobsub_files(long_entry.replace(b"800", b"800\n"), b"s" * 4096), args, entry, {SUCCESS})
hex_run = b"timestamp: 00:00:03:000, filepos: " + b"f" * LINE + b"\n"
for name, args, entry in VOBSUB_JOBS:
    check("a position of %d MB, %s" % (LINE >> 20, name), vobsub_files(hex_run, b"s" * 4096), args, entry, ANY)

# Very many cues.
many = make.srt_cues(CUES)
for name, args, entry in SRT_JOBS:
    check("%d cues, %s" % (CUES, name), srt_files(many), args, entry, {SUCCESS})
entries = make.idx_entries(CUES)
for name, args, entry in VOBSUB_JOBS:
    check("%d entries, %s" % (CUES, name), vobsub_files(entries, make.sub(CUES * 0x800 // 64)), args, entry,
          {SUCCESS})

# Cue numbers of 30 digits are no cue numbers: never renumbered, never a cut cue.
big = "123456789012345678901234567890"
thirty = "%s\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n\n%s\n00:00:05,000 --> " \
         "00:00:06,000\nC\n" % (big, big)
check("30-digit cue numbers, SRT join", srt_files(crlf(thirty)), ["a.srt", "b.srt"], b"00:00:10.000\n", {SUCCESS},
      {"Output.srt": crlf(thirty + "\n" + thirty.replace("2\n00:00:03,000 --> 00:00:04,000", "4\n00:00:13,000 --> "
                                                         "00:00:14,000")
                          .replace("00:00:01,000 --> 00:00:02,000", "00:00:11,000 --> 00:00:12,000")
                          .replace("00:00:05,000 --> 00:00:06,000", "00:00:15,000 --> 00:00:16,000") + "\n")})
check("30-digit cue numbers, SRT cut", srt_files(crlf(thirty)), ["a.srt", "cut"], b"00:00:03.500\n", {NOTHING_AFTER})

# Time codes with 99 hours: hours count on past 99 when written.
hours = "1\n99:00:00,000 --> 99:59:59,999\nA\n\n2\n99:59:59,999 --> 99:59:59,999\nB\n"
check("99 hours, SRT fix", srt_files(crlf(hours)), ["a.srt", "fix"], b"+0:00:00.001\n", {SUCCESS},
      {"Output.srt": crlf(hours.replace("99:00:00,000 --> 99:59:59,999", "99:00:00,001 --> 100:00:00,000")
                          .replace("99:59:59,999 --> 99:59:59,999", "100:00:00,000 --> 100:00:00,000"))})
check("99 hours, SRT cut", srt_files(crlf("1\n00:00:01,000 --> 00:00:02,000\nZ\n\n" + hours.replace("1\n99", "5\n99"))),
      ["a.srt", "cut"], b"99:30:00.000\n", {SUCCESS},
      {"Output_1.srt": crlf("1\n00:00:01,000 --> 00:00:02,000\nZ\n\n5\n99:00:00,000 --> 99:59:59,999\nA\n\n"),
       "Output_2.srt": crlf("1\n00:29:59,999 --> 00:29:59,999\nB\n\n")})
check("99 hours entry, SRT join", srt_files(crlf(hours)), ["a.srt", "b.srt"], b"99:00:00.000\n", {SUCCESS},
      {"Output.srt": crlf(hours + "\n" + hours.replace("1\n99:00:00,000 --> 99:59:59,999", "3\n198:00:00,000 --> "
                                                       "198:59:59,999")
                          .replace("2\n99:59:59,999 --> 99:59:59,999", "4\n198:59:59,999 --> 198:59:59,999") + "\n")})



# Memory exhausted: under a limit on its address space of about twice its input, each
# SRT job fails, says so on one line after the entry, and leaves no file behind.
def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (20 << 20, 20 << 20))


prompts = {"fix": b"\nEnter a correction as [+|-]N:NN:NN.NNN or *N.NNNNNNNNN: ",
           "join": b"\nTo join or cut files, enter the offset as NN:NN:NN.NNN: "}
cues = make.srt_cues(250000)
for name, args, entry in SRT_JOBS:
    with Scratch() as folder:
        write_files(folder, srt_files(cues))
        before = snapshot(folder)
        result = run(PROGRAM, folder, args, entry, timeout=600, preexec=limit_memory)
        told = prompts.get(args[1], prompts["join"]) + entry + b"The job failed!\n"
        if result.status != 1 or result.out != told:
            problems.append("memory exhausted, %s: status %d, stdout %r" % (name, result.status, result.out[-80:]))
        check_after(before, folder, [], problems, "memory exhausted, %s" % name)
        print("%-48s status %d" % ("memory exhausted, " + name, result.status))

for problem in problems:
    print("FAIL", problem)
sys.exit(1 if problems else 0)
