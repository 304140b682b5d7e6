#!/usr/bin/env python3
"""Faults of the file system under each job: every case must end with exit status 1
and the line that names the file it could not read or write, leave the input files
byte for byte as they were, and leave no output behind: a job reads all its inputs
before it writes, and a failed write removes the outputs before it.

Usage: fault_test.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from jobs import JOBS, cannot_read, cannot_write, says  # noqa: E402
from toolrun.folder import Scratch, check_after, snapshot, write_files  # noqa: E402
from toolrun.process import NOBODY, as_nobody, run  # noqa: E402

PROGRAM = os.path.abspath(sys.argv[1])
problems = []


def expect_failure(label, folder, args, entry, reason, prefix=()):
    """Runs a job that must fail with the line `reason` and leave the folder as it was."""
    before = snapshot(folder)
    result = run(PROGRAM, folder, args, entry, prefix, timeout=120, peak=True)
    if result.status != 1:
        problems.append("%s: exit status %d, want 1" % (label, result.status))
    elif not says(result.out, reason):
        problems.append("%s: output ends %r, want the line %r" % (label, result.out[-80:], reason))
    if result.err:
        problems.append("%s: stderr %r" % (label, result.err))
    check_after(before, folder, [], problems, label)


# The current folder not writable: the first save fails, nothing is written.
for name, files, args, entry, outputs in JOBS:
    with Scratch() as folder:
        write_files(folder, files)
        os.chmod(folder, 0o555)
        expect_failure("folder not writable, %s" % name, folder, args, entry, cannot_write(outputs[0]),
                       as_nobody())

# An output name taken by a folder: the first output, then the last.
for name, files, args, entry, outputs in JOBS:
    for index in sorted({0, len(outputs) - 1}):
        with Scratch() as folder:
            write_files(folder, files)
            os.mkdir(os.path.join(folder, outputs[index]))
            expect_failure("%s is a folder, %s" % (outputs[index], name), folder, args, entry,
                           cannot_write(outputs[index]))


# An input that is a folder, a FIFO, or unreadable; each file that each job reads.
for name, files, args, entry, outputs in JOBS:
    for input_name in files:
        for kind in ["folder", "FIFO", "unreadable"]:
            with Scratch() as folder:
                write_files(folder, {n: d for n, d in files.items() if n != input_name})
                path = os.path.join(folder, input_name)
                prefix = ()
                if kind == "folder":
                    os.mkdir(path)
                elif kind == "FIFO":
                    os.mkfifo(path)
                else:
                    write_files(folder, {input_name: files[input_name]})
                    os.chmod(path, 0)
                    os.chown(folder, NOBODY, NOBODY)
                    prefix = as_nobody()
                expect_failure("%s %s, %s" % (input_name, kind, name), folder, args, entry, cannot_read(input_name),
                               prefix)

# A file of over 2 GiB (sparse) is refused whole: the job fails before writing.
for name, files, args, entry, outputs in JOBS:
    big = [n for n in files if n.startswith("a.")][-1]
    with Scratch() as folder:
        write_files(folder, files)
        with open(os.path.join(folder, big), "r+b") as file:
            file.truncate((2 << 30) + 100)
        expect_failure("%s of 2 GiB, %s" % (big, name), folder, args, entry, cannot_read(big))

# An input that vanishes between the check and the load: removed once the prompt shows,
# which takes milliseconds (at most 0.15 s on a 2-core machine with a load of 24). A
# prompt that never shows fails the case: the file was never removed at that point.
PROMPT_SECONDS = 5


def shows_prompt(child, stdout):
    """Waits for the prompt, the sign that the checks are done; False when the program
    ends or PROMPT_SECONDS pass first."""
    deadline = time.monotonic() + PROMPT_SECONDS
    while child.poll() is None and time.monotonic() < deadline:
        stdout.seek(0)
        if stdout.read().endswith(b": "):
            return True
        time.sleep(0.01)
    return False


for name, files, args, entry, outputs in JOBS:
    label = "%s vanishes, %s" % (args[0], name)
    with Scratch() as folder:
        write_files(folder, files)
        before = snapshot(folder)
        with tempfile.TemporaryFile() as stdout:
            child = subprocess.Popen([PROGRAM] + args, cwd=folder, stdin=subprocess.PIPE, stdout=stdout)
            prompted = shows_prompt(child, stdout)
            if prompted:
                os.remove(os.path.join(folder, args[0]))
            try:
                child.stdin.write(entry)
                child.stdin.close()
            except BrokenPipeError:
                pass
            status = child.wait(timeout=60)
            stdout.seek(0)
            out = stdout.read()
        if not prompted:
            problems.append("%s: no prompt within %d s" % (label, PROMPT_SECONDS))
            continue
        if status != 1:
            problems.append("%s: exit status %d, want 1" % (label, status))
        elif not says(out, cannot_read(args[0])):
            problems.append("%s: output ends %r, want the line %r" % (label, out[-80:], cannot_read(args[0])))
        del before[args[0]]
        check_after(before, folder, [], problems, label)

for problem in problems:
    print("FAIL", problem)
sys.exit(1 if problems else 0)
