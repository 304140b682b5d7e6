"""Inputs, jobs and timed runs shared by bench/run and bench/compare."""
import os
import re
import subprocess
import sys

BENCH = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(BENCH)
WORK = os.path.join(ROOT, "build-bench")

sys.path.insert(0, os.path.join(ROOT, "tests"))
from toolrun import process, subtitles  # noqa: E402
from toolrun.folder import fresh_folder  # noqa: E402

# (name, SRT cues, IDX entries, SUB bytes)
SIZES = {
    "typical": (1500, 1500, 6 << 20),
    "large": (500000, 100000, 256 << 20),
}


def install_packages():
    subprocess.run([os.path.join(ROOT, "tools", "install-deps"), os.path.join(BENCH, "packages.txt")],
                   check=True)


def build(folder=os.path.join(ROOT, "build")):
    subprocess.run([os.path.join(ROOT, "tools", "build"), "--program", folder], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(folder, "cadrelle")


def _generator_stamp():
    return str(os.stat(subtitles.__file__).st_mtime_ns)


def inputs(size):
    """Generates the inputs of one size once (again when the generator changes)."""
    cues, entries, sub_bytes = SIZES[size]
    folder = os.path.join(WORK, "inputs", size)
    stamp = os.path.join(folder, "stamp")
    if not (os.path.exists(stamp) and open(stamp).read() == _generator_stamp()):
        fresh_folder(folder)
        subtitles.write_srt(cues, os.path.join(folder, "in.srt"), 1)
        subtitles.write_vtt(cues, os.path.join(folder, "in.vtt"), 1)
        subtitles.write_ass(cues, os.path.join(folder, "in.ass"), 1)
        subtitles.write_vobsub(entries, sub_bytes, os.path.join(folder, "in"), 1)
        with open(stamp, "w") as out:
            out.write(_generator_stamp())
    return folder


def _last_time_ms(path):
    with open(path, "rb") as f:
        f.seek(max(os.path.getsize(path) - 4096, 0))
        tail = f.read().decode("utf-8", "replace")
    h, m, s, ms = re.findall(r"(\d+):(\d\d):(\d\d)[,:.](\d\d\d?)", tail)[-1]
    return ((int(h) * 60 + int(m)) * 60 + int(s)) * 1000 + int(ms.ljust(3, "0"))


def _entry(ms):
    return subtitles.time_code(ms, ".")


class Job:
    """One job: the tool's arguments and typed entry, the floor, the peers, and the input bytes."""

    def __init__(self, name, args, entry, outputs, floor, input_files, peers=(), floor_copies=False):
        self.name, self.args, self.entry, self.outputs = name, args, entry, outputs
        self.floor, self.input_files, self.peers = floor, input_files, peers
        self.floor_copies = floor_copies  # the floor is cp of the one floor file, not cat

    def input_bytes(self):
        return sum(os.path.getsize(p) for p in self.input_files)


def jobs(size):
    d = inputs(size)
    srt, idx, sub = (os.path.join(d, n) for n in ("in.srt", "in.idx", "in.sub"))
    middle_srt = _entry(_last_time_ms(srt) // 2)
    middle_idx = _entry(_last_time_ms(idx) // 2)
    join_at = _last_time_ms(srt) // 1000 + 60  # the second copy follows the first
    shift_peers = (
        ("ffmpeg", ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-itsoffset", "1.5", "-i", srt, "out.srt"]),
        ("python3-srt", ["/usr/bin/python3", "/usr/bin/srt-fixed-timeshift", "--seconds", "1.5",
                         "-i", srt, "-o", "out.srt"]),
    )
    join_peers = (
        ("ffmpeg", ["sh", "-c", "printf \"ffconcat version 1.0\\nfile '%s'\\nduration %d\\nfile '%s'\\n\" "
                    "> list.txt && ffmpeg -nostdin -loglevel error -y -f concat -safe 0 -i list.txt out.srt"
                    % (srt, join_at, srt)]),
        ("python3-srt", ["/usr/bin/python3", os.path.join(BENCH, "peers", "srt_join"), srt, srt,
                         str(join_at), "out.srt"]),
    )
    text_jobs = []
    for kind in ("VTT", "ASS"):
        path = os.path.join(d, "in." + kind.lower())
        outputs = ["Output." + kind.lower()]
        parts = ["Output_1." + kind.lower(), "Output_2." + kind.lower()]
        text_jobs += [
            Job(kind + " fix shift", [path, "fix"], "+0:00:01.500", outputs, [path], [path]),
            Job(kind + " fix scale", [path, "fix"], "*1.001", outputs, [path], [path]),
            Job(kind + " join", [path, path], _entry(join_at * 1000), outputs, [path, path], [path, path]),
            Job(kind + " cut", [path, "cut"], middle_srt, parts, [path], [path]),
        ]
    return [
        Job("SRT fix shift", [srt, "fix"], "+0:00:01.500", ["Output.srt"], [srt], [srt], shift_peers),
        Job("SRT fix scale", [srt, "fix"], "*1.001", ["Output.srt"], [srt], [srt]),
        Job("SRT join", [srt, srt], _entry(join_at * 1000), ["Output.srt"], [srt, srt], [srt, srt],
            join_peers),
        Job("SRT cut", [srt, "cut"], middle_srt, ["Output_1.srt", "Output_2.srt"], [srt], [srt]),
        Job("VobSub join", [idx, idx], _entry(_last_time_ms(idx) + 60000), ["Output.sub", "Output.idx"],
            [sub, sub, idx, idx], [sub, sub, idx, idx]),
        Job("VobSub cut", [idx, "cut"], middle_idx,
            ["Output_1.idx", "Output_2.idx", "Output_1.sub", "Output_2.sub"], [sub], [idx, sub],
            floor_copies=True),
        Job("VobSub fix", [idx, "fix"], "-0:00:00.250", ["Output.idx", "Output.sub"], [sub], [idx, sub],
            floor_copies=True),
    ] + text_jobs


def startup_job():
    srt = os.path.join(inputs("typical"), "in.srt")
    return Job("start-up, empty entry", [srt, "fix"], "", [], None, [])


def run_once(argv, scratch, stdin_bytes=b"", stdout_path=None, peak=False):
    """Runs a command in `scratch`: wall time and exit status; with `peak`, also its peak
    resident memory (`peak_kb`), read by /usr/bin/time."""
    result = process.run(argv[0], scratch, argv[1:], stdin_bytes, peak=peak, stdout=stdout_path or os.devnull)
    result.peak_kb = result.peak // 1024
    return result


def tool_run(binary, job, scratch, peak=False):
    entry = (job.entry + "\n").encode() if job.entry is not None else b""
    return run_once([binary] + job.args, scratch, entry, peak=peak)


def floor_run(job, scratch):
    floor_out = os.path.join(scratch, "floor.out")
    if job.floor_copies:
        return run_once(["cp"] + job.floor + [floor_out], scratch)
    return run_once(["cat"] + job.floor, scratch, stdout_path=floor_out)


def fresh_scratch(name):
    return fresh_folder(os.path.join(WORK, "scratch", re.sub(r"[^A-Za-z0-9]+", "-", name)))


def say(text):
    sys.stderr.write(text + "\n")
    sys.stderr.flush()
