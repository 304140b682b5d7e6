#!/usr/bin/env python3
"""Saves cut short under each job: the outputs of large inputs are written where a save
stops part way. Every run must end with exit status 1, leave the inputs as they were,
and leave no output of the run behind, not even those written in full before the
failing save.

  file-size  a limit on the size of a file (RLIMIT_FSIZE, SIGXFSZ ignored): a write
             past it is cut short, the next one fails
  full-disk  a small tmpfs that fills up; needs root and the right to mount

Usage: short_write_test.py PROGRAM file-size|full-disk
Exit status 77 (skipped) when the case cannot be set up here.
"""
import os
import resource
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from jobs import JOBS  # noqa: E402
from toolrun.folder import Scratch, check_after, snapshot, write_files  # noqa: E402
from toolrun.process import run  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
MODE = sys.argv[2]
SKIPPED = 77
LIMIT = 256 * 1024  # bytes a file may hold; as much as the small file system
problems = []


def limit_file_size():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (LIMIT, LIMIT))


def skip(reason):
    print("%s: the %s cases are skipped" % (reason, MODE))
    for problem in problems:
        print("FAIL", problem)
    sys.exit(1 if problems else SKIPPED)


def run_cut_short(folder, paths, entry):
    """Runs a job with its saves cut short; its result and the files it left."""
    if MODE == "file-size":
        return run(PROGRAM, folder, paths, entry, timeout=120, peak=True, preexec=limit_file_size), snapshot(folder)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % LIMIT, "tmpfs", folder]).returncode != 0:
        skip("no mount")
    try:
        return run(PROGRAM, folder, paths, entry, timeout=120, peak=True), snapshot(folder)
    finally:
        subprocess.run(["umount", folder])


def check_left(label, left, complete):
    for output in sorted(left):
        state = "complete" if left[output] == complete.get(output) else "incomplete"
        problems.append("%s: %s left %s" % (label, output, state))


if MODE == "full-disk" and os.geteuid() != 0:
    skip("not root")

for name, files, args, entry, outputs in JOBS:
    label = "%s, %s" % (MODE, name)
    with Scratch() as inputs, Scratch() as reference, Scratch() as folder:
        big = {n: (d * 4000 if not n.endswith(".sub") else d * 100) for n, d in files.items()}
        write_files(inputs, big)
        paths = [os.path.join(inputs, a) if "." in a else a for a in args]
        if run(PROGRAM, reference, paths, entry, timeout=120, peak=True).status != 0:
            problems.append("%s: no reference run" % label)
            continue
        complete = snapshot(reference)
        before = snapshot(inputs)
        if MODE == "file-size" and all(len(complete[o][1]) <= LIMIT for o in outputs):
            problems.append("%s: no output over %d bytes" % (label, LIMIT))
        result, left = run_cut_short(folder, paths, entry)
        if result.status != 1:
            problems.append("%s: exit status %d, want 1" % (label, result.status))
        check_after(before, inputs, [], problems, label)
        check_left(label, left, complete)

for problem in problems:
    print("FAIL", problem)
sys.exit(1 if problems else 0)
