"""Running the program on files in a scratch folder, for the reliability tests.

A Run takes a folder, writes the input files, runs the program there with the entry
on stdin and stdout captured, and checks afterwards that every input file is byte for
byte what it was and that no file appeared but the allowed outputs.
"""
import os
import shutil
import stat
import signal
import subprocess
import tempfile
import time

NOBODY = 65534
OUTPUTS = ["Output.srt", "Output_1.srt", "Output_2.srt", "Output.idx", "Output.sub",
           "Output_1.idx", "Output_2.idx", "Output_1.sub", "Output_2.sub"]

THREE_CUES = (b"1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n"
              b"2\r\n00:00:03,000 --> 00:00:04,500\r\nSecond\r\n\r\n"
              b"3\r\n00:00:05,000 --> 00:00:06,000\r\nThird\r\n\r\n")

INDEX = (b"# VobSub index file, v7\r\nsize: 720x576\r\nid: en, index: 0\r\n"
         b"# Vob/Cell ID: 1, 1 (PTS: 0)\r\n"
         b"timestamp: 00:00:01:000, filepos: 000000000\r\n"
         b"timestamp: 00:00:03:000, filepos: 000000800\r\n"
         b"timestamp: 00:00:05:000, filepos: 000001000\r\n")
SUB_DATA = bytes(range(256)) * 24  # 6144 bytes: three entries of 0x800

# (name, input files, arguments, entry, outputs in the order written)
JOBS = [
    ("SRT join", {"a.srt": THREE_CUES, "b.srt": THREE_CUES}, ["a.srt", "b.srt"], b"00:01:00.000\n",
     ["Output.srt"]),
    ("SRT cut", {"a.srt": THREE_CUES}, ["a.srt", "cut"], b"00:00:02.000\n", ["Output_1.srt", "Output_2.srt"]),
    ("SRT fix", {"a.srt": THREE_CUES}, ["a.srt", "fix"], b"+0:00:01.500\n", ["Output.srt"]),
    ("VobSub join", {"a.idx": INDEX, "a.sub": SUB_DATA, "b.idx": INDEX, "b.sub": SUB_DATA},
     ["a.idx", "b.idx"], b"00:01:00.000\n", ["Output.sub", "Output.idx"]),
    ("VobSub cut", {"a.idx": INDEX, "a.sub": SUB_DATA}, ["a.idx", "cut"], b"00:00:02.000\n",
     ["Output_1.idx", "Output_2.idx", "Output_1.sub", "Output_2.sub"]),
    ("VobSub fix", {"a.idx": INDEX, "a.sub": SUB_DATA}, ["a.sub", "fix"], b"*1.001\n", ["Output.idx"]),
]


def describe(path):
    """What a path is: ("file", bytes), ("folder", names), ("fifo",) and so on."""
    info = os.lstat(path)
    if stat.S_ISREG(info.st_mode):
        if info.st_size > 1 << 30:  # sparse giants: their size stands for them
            return ("big file", info.st_size)
        with open(path, "rb") as file:
            return ("file", file.read())
    if stat.S_ISDIR(info.st_mode):
        return ("folder", sorted(os.listdir(path)))
    if stat.S_ISFIFO(info.st_mode):
        return ("fifo",)
    return ("other", info.st_mode)


def snapshot(folder):
    found = {}
    for name in os.listdir(folder):
        found[name] = describe(os.path.join(folder, name))
    return found


class Scratch:
    """A scratch folder, removed afterwards (also when a test left it unwritable)."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="cadrelle-reliability-")
        return self.path

    def __exit__(self, *exc):
        for root, dirs, files in os.walk(self.path):
            os.chmod(root, 0o755)
            for name in files:
                full = os.path.join(root, name)
                if not os.path.islink(full):
                    os.chmod(full, 0o644)
        shutil.rmtree(self.path, ignore_errors=True)


def write_files(folder, files):
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as file:
            file.write(data)


def as_nobody():
    """The command prefix that runs a program without root's privileges."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"]


class Result:
    def __init__(self, status, out, err, cpu, peak):
        self.status = status  # exit status, or minus the signal that ended it
        self.out = out
        self.err = err
        self.cpu = cpu        # user and system seconds
        self.peak = peak      # peak resident memory in bytes


def run(program, folder, args, entry, prefix=(), timeout=120, preexec=None):
    """Runs the program in the folder with the entry on stdin; a run that has not ended
    after `timeout` seconds is killed and fails the test. `preexec` is called in the
    child before the program starts. The program is started by
    /usr/bin/time, whose peak memory figure is the program's own: a child of this
    (large) process would count this process's memory as its own."""
    with tempfile.TemporaryFile() as stdin, tempfile.TemporaryFile() as stdout, \
            tempfile.TemporaryFile() as stderr, tempfile.NamedTemporaryFile() as usage:
        stdin.write(entry)
        stdin.seek(0)
        timed = ["/usr/bin/time", "-q", "-f", "%M", "-o", usage.name]
        child = subprocess.Popen(timed + list(prefix) + [program] + list(args), cwd=folder, stdin=stdin,
                                 stdout=stdout, stderr=stderr, start_new_session=True,
                                 preexec_fn=preexec)
        deadline = time.monotonic() + timeout
        while True:
            pid, wait_status, times = os.wait4(child.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                os.killpg(child.pid, signal.SIGKILL)
                os.wait4(child.pid, 0)
                raise AssertionError("%s %s: no end after %d s" % (program, " ".join(args), timeout))
            time.sleep(0.005)
        child.returncode = os.waitstatus_to_exitcode(wait_status)
        stdout.seek(0)
        stderr.seek(0)
        status = child.returncode  # time gives 128 + N for a program ended by signal N
        if status > 128:
            status = 128 - status
        # The figures of time include those of the program it waited for.
        return Result(status, stdout.read(), stderr.read(), times.ru_utime + times.ru_stime,
                      int(usage.read()) * 1024)


def check_after(before, folder, allowed_outputs, problems, label):
    """Inputs unchanged, and only allowed outputs new."""
    after = snapshot(folder)
    for name, was in before.items():
        if after.get(name) != was:
            problems.append("%s: input %s changed" % (label, name))
    for name in sorted(set(after) - set(before)):
        if name not in allowed_outputs:
            problems.append("%s: unexpected file %s" % (label, name))
    return after
