"""The jobs the reliability tests run: small inputs of each type, the arguments and
entry of each job, the names of every output, and the lines that say why a job failed."""

OUTPUTS = ["Output.srt", "Output_1.srt", "Output_2.srt", "Output.idx", "Output.sub",
           "Output_1.idx", "Output_2.idx", "Output_1.sub", "Output_2.sub"] + [
    name + extension for extension in (".vtt", ".ass", ".ssa") for name in ("Output", "Output_1", "Output_2")]

THREE_CUES = (b"1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n"
              b"2\r\n00:00:03,000 --> 00:00:04,500\r\nSecond\r\n\r\n"
              b"3\r\n00:00:05,000 --> 00:00:06,000\r\nThird\r\n\r\n")

INDEX = (b"# VobSub index file, v7\r\nsize: 720x576\r\nid: en, index: 0\r\n"
         b"# Vob/Cell ID: 1, 1 (PTS: 0)\r\n"
         b"timestamp: 00:00:01:000, filepos: 000000000\r\n"
         b"timestamp: 00:00:03:000, filepos: 000000800\r\n"
         b"timestamp: 00:00:05:000, filepos: 000001000\r\n")
SUB_DATA = bytes(range(256)) * 24  # 6144 bytes: three entries of 0x800

VTT = (b"WEBVTT\r\n\r\n1\r\n00:00:01.000 --> 00:00:02.000\r\nHello\r\n\r\n"
       b"2\r\n00:00:03.000 --> 00:00:04.500\r\nSecond\r\n\r\n3\r\n00:00:05.000 --> 00:00:06.000\r\nThird\r\n")
ASS = (b"[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
       b"Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
       b"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hello\r\n"
       b"Dialogue: 0,0:00:03.00,0:00:04.50,Default,,0,0,0,,Second\r\n"
       b"Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,Third\r\n")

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
    ("VobSub fix", {"a.idx": INDEX, "a.sub": SUB_DATA}, ["a.sub", "fix"], b"*1.001\n", ["Output.idx", "Output.sub"]),
    ("VTT join", {"a.vtt": VTT, "b.vtt": VTT}, ["a.vtt", "b.vtt"], b"00:01:00.000\n", ["Output.vtt"]),
    ("VTT cut", {"a.vtt": VTT}, ["a.vtt", "cut"], b"00:00:02.000\n", ["Output_1.vtt", "Output_2.vtt"]),
    ("VTT fix", {"a.vtt": VTT}, ["a.vtt", "fix"], b"+0:00:01.500\n", ["Output.vtt"]),
    ("ASS join", {"a.ass": ASS, "b.ass": ASS}, ["a.ass", "b.ass"], b"00:01:00.000\n", ["Output.ass"]),
    ("ASS cut", {"a.ass": ASS}, ["a.ass", "cut"], b"00:00:02.000\n", ["Output_1.ass", "Output_2.ass"]),
    ("ASS fix", {"a.ass": ASS}, ["a.ass", "fix"], b"*1.001\n", ["Output.ass"]),
]

# The line a failed job writes last, after the entry.
NOTHING_AFTER = b"No subtitle starts after the offset!"
JOB_FAILED = b"The job failed!"


def cannot_read(name):
    return b"Cannot read %s!" % name.encode()


def cannot_write(name):
    return b"Cannot write %s!" % name.encode()


def says(out, reason):
    """True when a run's standard output ends with the line `reason`: a job that fails
    by a script error writes no such line."""
    return out.endswith(b"\n" + reason + b"\n")
