#!/usr/bin/env python3
"""The program's VobSub outputs read back by ffprobe: two pairs of two tracks made of
real DVD subpicture packets are joined, the join is cut, a pair is fixed and joined
past a day, and every track of every output must open as its own stream whose
subtitles are the expected packets, decoded at the expected times.

Usage: vobsub_reader_test.py PROGRAM
Exits 77 (skipped) when ffprobe is not installed.
"""
import hashlib
import os
import shutil
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from toolrun import process  # noqa: E402
from toolrun.folder import Scratch  # noqa: E402
from toolrun.subtitles import time_code  # noqa: E402

SKIPPED = 77
PACK_SIZE = 2048

IDX_HEAD = """# VobSub index file, v7 (do not modify this line!)
size: 720x480
palette: 000000, ffffff, 808080, ff0000, 00ff00, 0000ff, ffff00, ff00ff, 00ffff, 404040, c0c0c0, 800000, 008000, 000080, 808000, 800080
langidx: 0
"""
LANGUAGES = {0: ("English", "en"), 1: ("French", "fr")}


def subpicture(width, height=4):
    """A subpicture unit: every line one run of colour 1, shown at once, hidden after
    50 ticks. The width tells the units apart."""
    top = b"\x00\x01" * ((height + 1) // 2)  # a run to the end of the line, colour 1
    bottom = b"\x00\x01" * (height // 2)
    top_at, bottom_at = 4, 4 + len(top)
    first_sequence = bottom_at + len(bottom)
    x2, y2 = width - 1, height - 1
    area = bytes([0, x2 >> 8, x2 & 0xFF, 0, y2 >> 8, y2 & 0xFF])
    show = (b"\x03\x01\x23" + b"\x04\xff\xf0" + b"\x05" + area +
            b"\x06" + struct.pack(">HH", top_at, bottom_at) + b"\x01\xff")
    last_sequence = first_sequence + 4 + len(show)
    hide = b"\x02\xff"
    size = last_sequence + 4 + len(hide)
    return (struct.pack(">HH", size, first_sequence) + top + bottom +
            struct.pack(">HH", 0, last_sequence) + show + struct.pack(">HH", 50, last_sequence) + hide)


def timestamp_bytes(ticks):
    return bytes([0x21 | ((ticks >> 29) & 0x0E), (ticks >> 22) & 0xFF, 0x01 | ((ticks >> 14) & 0xFE),
                  (ticks >> 7) & 0xFF, 0x01 | ((ticks << 1) & 0xFE)])


def program_pack(track, milliseconds, unit):
    """One program-stream pack: pack header, private stream 1 PES packet of the
    track's substream, padding to the pack size."""
    header = b"\x00\x00\x01\xba" + bytes([0x44, 0, 4, 0, 4, 1, 0x01, 0x89, 0xC3, 0xF8])
    body = b"\x81\x80\x05" + timestamp_bytes(milliseconds * 90) + bytes([0x20 + track]) + unit
    packet = b"\x00\x00\x01\xbd" + struct.pack(">H", len(body)) + body
    rest = PACK_SIZE - len(header) - len(packet) - 6
    return header + packet + b"\x00\x00\x01\xbe" + struct.pack(">H", rest) + b"\xff" * rest


def make_pair(base, events, track_order):
    """Writes BASE.idx and BASE.sub from (track, milliseconds, width) events in SUB
    order; gives {track: [(milliseconds, unit hash)]}."""
    data = b""
    entries = {track: "" for track in track_order}
    expected = {track: [] for track in track_order}
    for track, milliseconds, width in events:
        unit = subpicture(width)
        entries[track] += "timestamp: %s, filepos: %09x\n" % (time_code(milliseconds, ":"), len(data))
        expected[track].append((milliseconds, hashlib.sha256(unit).hexdigest()))
        data += program_pack(track, milliseconds, unit)
    index = IDX_HEAD
    for track in track_order:
        name, code = LANGUAGES[track]
        index += "\n# %s\nid: %s, index: %d\n# Vob/Cell ID: 1, 1 (PTS: 0)\n%s" % (name, code, track, entries[track])
    with open(base + ".idx", "w") as out:
        out.write(index)
    with open(base + ".sub", "wb") as out:
        out.write(data)
    return expected


def run(program, folder, args, entry):
    result = process.run(program, folder, args, entry, timeout=60, piped=True)
    if result.status != 0:
        raise AssertionError(f"{args}: exit status {result.status}")


def probe(idx_path, what, stream):
    result = subprocess.run(["ffprobe", "-v", "error", "-select_streams", str(stream)] + what +
                            ["-of", "compact=nokey=0", idx_path], capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError(f"ffprobe {idx_path}: {result.stderr.strip()}")
    return [dict(field.split("=", 1) for field in line.split("|")[1:]) for line in result.stdout.split("\n") if line]


def check(idx_path, expected):
    """Every track a stream of its language; its packets the expected units at the
    expected times, each decoded into one shown subtitle at that time."""
    problems = []
    streams = probe(idx_path, ["-show_entries", "stream=index:stream_tags=language"], "s")
    languages = [stream.get("tag:language") for stream in streams]
    want_languages = [LANGUAGES[track][1] for track in sorted(expected)]
    if languages != want_languages:
        return [f"{idx_path}: streams {languages}, want {want_languages}"]
    for stream, track in enumerate(sorted(expected)):
        want = [("%.6f" % (ms / 1000), digest) for ms, digest in expected[track]]
        packets = probe(idx_path, ["-show_packets", "-show_data_hash", "SHA256",
                                   "-show_entries", "packet=pts_time,data_hash"], stream)
        got = [(p["pts_time"], p["data_hash"].split(":", 1)[1]) for p in packets]
        if got != want:
            problems.append(f"{idx_path} stream {stream}: packets {got}, want {want}")
        frames = probe(idx_path, ["-show_frames"], stream)
        shown = [(frame["pts_time"], frame["num_rects"]) for frame in frames]
        if shown != [(time, "1") for time, _ in want]:
            problems.append(f"{idx_path} stream {stream}: decoded {shown}, want {[time for time, _ in want]}")
    return problems


def moved(expected, shift):
    return {track: [(ms + shift, digest) for ms, digest in units] for track, units in expected.items()}


def main():
    program = os.path.abspath(sys.argv[1])
    if not shutil.which("ffprobe"):
        print("ffprobe is not installed (Debian package ffmpeg): skipped")
        return SKIPPED
    problems = []
    with Scratch() as folder:
        first = make_pair(os.path.join(folder, "first"),
                          [(0, 1000, 10), (1, 1500, 12), (0, 3000, 14), (1, 3500, 16)], [0, 1])
        # The second pair lists its tracks in the other order and in capitals.
        second = make_pair(os.path.join(folder, "SECOND"),
                           [(1, 500, 18), (0, 1200, 20), (1, 2000, 22), (0, 2600, 24)], [1, 0])
        os.rename(os.path.join(folder, "SECOND.idx"), os.path.join(folder, "SECOND.IDX"))
        os.rename(os.path.join(folder, "SECOND.sub"), os.path.join(folder, "SECOND.SUB"))

        run(program, folder, ["first.idx", "SECOND.IDX"], b"00:00:10.000\n")
        later = moved(second, 10000)
        joined = {track: first[track] + later[track] for track in first}
        problems += check(os.path.join(folder, "Output.idx"), joined)

        # Cut the join at 2 s: the cut position is that of English at 3 s, so each
        # part holds both tracks.
        for extension in (".idx", ".sub"):
            os.rename(os.path.join(folder, "Output" + extension), os.path.join(folder, "joined" + extension))
        run(program, folder, ["joined.idx", "cut"], b"00:00:02.000\n")
        part_1 = {track: units[:1] for track, units in joined.items()}
        part_2 = moved({track: units[1:] for track, units in joined.items()}, -2000)
        for part, expected in ((1, part_1), (2, part_2)):
            for extension in (".idx", ".sub"):
                os.rename(os.path.join(folder, "Output_%d%s" % (part, extension)),
                          os.path.join(folder, "part%d%s" % (part, extension)))
            problems += check(os.path.join(folder, "part%d.idx" % part), expected)

        # Past a day: a fix of the first pair, then a join at 25 hours.
        run(program, folder, ["first.idx", "fix"], b"+23:59:59.000\n")
        problems += check(os.path.join(folder, "Output.idx"), moved(first, 86399000))
        run(program, folder, ["first.idx", "SECOND.IDX"], b"25:00:00.000\n")
        later = moved(second, 90000000)
        problems += check(os.path.join(folder, "Output.idx"), {track: first[track] + later[track] for track in first})
    for problem in problems:
        print("FAIL " + problem)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
