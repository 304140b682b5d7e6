"""One run of a program in a folder."""
import os
import signal
import subprocess
import tempfile
import threading
import time

NOBODY = 65534


class Result:
    def __init__(self, status, out, err, seconds, cpu, peak):
        self.status = status    # exit status, or minus the signal that ended it
        self.out = out          # standard output, or None when it went to a file
        self.err = err          # standard error
        self.seconds = seconds  # wall time
        self.cpu = cpu          # user and system seconds
        self.peak = peak        # peak resident memory in bytes (0 unless asked for)


def as_nobody():
    """The command prefix that runs a program without root's privileges."""
    if os.geteuid() != 0:
        return []
    return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"]


def run(program, folder, args=(), entry=b"", prefix=(), timeout=None, preexec=None, peak=False,
        stdout=None, piped=False):
    """Runs `prefix + [program] + args` in `folder` with `entry` on standard input: a
    file, or a pipe when `piped`. Standard output is captured, or written to the path
    `stdout`. A run that has not ended after `timeout` seconds is killed and fails the
    test. `preexec` is called in the child before the program starts. With `peak`, the
    program is started by /usr/bin/time, whose peak memory figure is the program's own
    (a child of this process would count this process's memory as its own)."""
    argv = list(prefix) + [program] + list(args)
    with tempfile.TemporaryFile() as entry_file, tempfile.TemporaryFile() as out, \
            tempfile.TemporaryFile() as err, tempfile.NamedTemporaryFile() as usage, \
            open(stdout or os.devnull, "wb") as out_path:
        if peak:
            argv = ["/usr/bin/time", "-q", "-f", "%M", "-o", usage.name] + argv
        if not piped:
            entry_file.write(entry)
            entry_file.seek(0)
        timed_out = threading.Event()
        start = time.perf_counter()
        child = subprocess.Popen(argv, cwd=folder, stdin=subprocess.PIPE if piped else entry_file,
                                 stdout=out_path if stdout else out, stderr=err, start_new_session=True,
                                 preexec_fn=preexec)
        timer = threading.Timer(timeout, _kill, (child.pid, timed_out)) if timeout else None
        if timer:
            timer.start()
        if piped:
            try:
                child.stdin.write(entry)
                child.stdin.close()
            except BrokenPipeError:
                pass
        _, wait_status, usage_times = os.wait4(child.pid, 0)
        seconds = time.perf_counter() - start
        if timer:
            timer.cancel()
        child.returncode = status = os.waitstatus_to_exitcode(wait_status)
        if timed_out.is_set():
            raise AssertionError("%s %s: no end after %d s" % (program, " ".join(args), timeout))
        if peak and status > 128:  # time gives 128 + N for a program ended by signal N
            status = 128 - status
        out.seek(0)
        err.seek(0)
        # The figures of time include those of the program it waited for.
        return Result(status, None if stdout else out.read(), err.read(), seconds,
                      usage_times.ru_utime + usage_times.ru_stime,
                      int(usage.read().split()[-1]) * 1024 if peak else 0)


def _kill(pid, timed_out):
    timed_out.set()
    try:
        os.killpg(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
