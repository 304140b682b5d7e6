"""SRT, WebVTT, ASS and VobSub inputs.

Sized texts, well formed and malformed, for the scaling and hostile-input tests (sizes
in bytes, reached to within one repeated piece), and realistic files for the benchmark:
multi-line UTF-8 cues with CR LF line ends (SRT, WebVTT, ASS) and VobSub pairs, the
same bytes for the same seed.
"""
import random


def time_code(ms, separator):
    """HH:MM:SS, the separator, then milliseconds; hours are not wrapped."""
    return "%02d:%02d:%02d%s%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, separator, ms % 1000)


def vtt_time(ms):
    """A WebVTT time, HH:MM:SS.mmm."""
    return time_code(ms, ".")


def ass_time(ms):
    """An ASS time, H:MM:SS.cc (hundredths, the milliseconds cut)."""
    return "%d:%02d:%02d.%02d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000 // 10)


def crlf(text):
    """Text with LF line ends as bytes with CR LF line ends."""
    return text.replace("\n", "\r\n").encode()


# ------------------------------------------------------------- sized texts

def repeat_to(piece, size):
    return piece * max(1, size // len(piece))


def srt_cue(number, step=1000):
    start = number * step
    return "%d\r\n%s --> %s\r\nLine %d of the text\r\n\r\n" % (
        number, time_code(start, ","), time_code(start + step // 2, ","), number)


def srt(size):
    """Numbered cues, one a second, CR LF line ends."""
    count = max(1, size // len(srt_cue(1000)))
    return srt_cues(count)


def srt_cues(count):
    """Cues a second apart, or closer where that keeps them below 100 hours."""
    step = min(1000, 99 * 3600000 // (count + 1))
    return "".join(srt_cue(number, step) for number in range(1, count + 1)).encode()


def malformed_srt(size):
    """Half text that nearly has the shapes the jobs look for (lines of digits, long
    digit runs, time codes short a digit, stray CRs and NULs), one cue before 00:00:01
    and one at 00:10:00, then half line breaks."""
    junk = (b"\n1234\n" + b"7" * 200 + b"\n00:00:0\n00:00:01,00 --> 00:00:0\r\r\n\n\r"
            b"\x00\xff 12:34:5x,678\n\n9\n")
    return (b"1\r\n00:00:00,500 --> 00:00:00,900\r\nfirst\r\n\r\n" + repeat_to(junk, size // 2) +
            b"\n5\n00:10:00,000 --> 00:10:01,000\nlast\n" + repeat_to(b"\r\n\n", size // 2))


def vtt_cue(number, step=1000):
    start = number * step
    return "%d\r\n%s --> %s line:90%%\r\nLine <i>%d</i> of the text\r\n\r\n" % (
        number, vtt_time(start), vtt_time(start + step // 2), number)


def vtt(size):
    """A header, then numbered cues, one a second, CR LF line ends."""
    count = max(1, size // len(vtt_cue(1000)))
    return ("WEBVTT\r\n\r\n" + "".join(vtt_cue(number) for number in range(1, count + 1))).encode()


def malformed_vtt(size):
    """A header, one cue before 00:01, then half blocks that nearly have the shapes the
    jobs look for (arrows without times, times without arrows, timestamp tags outside
    cues, digit lines, stray CRs and NULs), one cue at 10:00, then half line breaks."""
    junk = (b"NOTE <00:01.000> --> 00:0\n\n--> 00:02.000\n<00:00.500>\n1234\n" + b"7" * 200 +
            b"\n00:00:0 --> x\r\r\n\n\r\x00\xff <12:34.5x>\n\n9\n00:00.000 -->\n\n")
    return (b"WEBVTT\n\n1\n00:00.500 --> 00:00.900\nfirst <00:00.700>\n\n" + repeat_to(junk, size // 2) +
            b"\n\n5\n10:00.000 --> 10:01.000\nlast\n" + repeat_to(b"\r\n\n", size // 2))


ASS_STYLES_FORMAT = ("Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
                     "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
                     "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding")
ASS_EVENTS_FORMAT = "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"
ASS_HEAD = ("[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 1920\r\nPlayResY: 1080\r\n\r\n"
            "[V4+ Styles]\r\n" + ASS_STYLES_FORMAT + "\r\n"
            "Style: Default,Arial,64,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,100,0,0,1,3,1,"
            "2,60,60,50,1\r\n"
            "Style: Sign,Georgia,48,&H0000FFFF,&H000000FF,&H00000000,&H00000000,1,0,0,0,100,100,0,0,1,2,0,"
            "8,20,20,20,1\r\n\r\n"
            "[Events]\r\n" + ASS_EVENTS_FORMAT + "\r\n")


def ass_event(number, step=1000):
    start = number * step
    return "Dialogue: 0,%s,%s,Default,,0,0,0,,Line {\\i1}%d{\\i0} of the text\r\n" % (
        ass_time(start), ass_time(start + step // 2), number)


def ass(size):
    """Script info, two styles, then events one a second, CR LF line ends."""
    count = max(1, size // len(ass_event(1000)))
    return (ASS_HEAD + "".join(ass_event(number) for number in range(1, count + 1))).encode()


def malformed_ass(size):
    """Sections and events that nearly have the shapes the jobs look for (times short
    a digit, event lines short of fields, "[...]" lines in a [Fonts] section, Format
    lines in the wrong place, stray CRs and NULs), one event before 0:00:01 and one at
    0:10:00, then half line breaks."""
    junk = (b"Dialogue: 0,0:00:0,0:00:01.0,x\nComment: 0\n[Fonts]\nfontname: a.ttf\n[ABC]\n" + b"7" * 200 +
            b"\n[Events]\nFormat: Start\nDialogue: 0,0:00:02.00\r\r\n\n\r\x00\xff,0:00:0x.00,y\n"
            b"[Events]\nFormat: Layer, Start, End, Text\n")
    return (b"[Events]\nFormat: Layer, Start, End, Text\nDialogue: 0,0:00:00.50,0:00:00.90,first\n" +
            repeat_to(junk, size // 2) + b"Dialogue: 0,0:10:00.00,0:10:01.00,last\n" + repeat_to(b"\r\n\n", size // 2))


def idx(size):
    """An index with its header, a cell line every 50 entries, one entry a second,
    each 0x800 bytes of SUB data after the one before."""
    return idx_entries(max(1, size // 46))


def idx_entries(count):
    lines = ["# VobSub index file, v7 (do not modify this line!)\r\n", "size: 720x576\r\n",
             "id: en, index: 0\r\n"]
    for entry in range(count):
        if entry % 50 == 0:
            lines.append("# Vob/Cell ID: 1, %d (PTS: %d)\r\n" % (entry // 50 + 1, entry * 1000))
        lines.append("timestamp: %s, filepos: %09x\r\n" % (time_code(entry * 1000, ":"), entry * 0x800))
    return "".join(lines).encode()


def sub(size):
    return repeat_to(bytes(range(256)), size)


def malformed_idx_head(size):
    """An index whose head ends in a line of an eighth of the size made of cell-line
    openings with no line break before the first entry; then entries without file
    positions, a run of hex digits that is no position, and a quarter line breaks."""
    return (b"# VobSub index file\n" + repeat_to(b"# Vob/Cell ID:", size // 8) +
            b"timestamp: 00:00:05:000, filepos: 000000000\n" +
            repeat_to(b"timestamp: 00:00:01:000, no position\n", size // 4) +
            b"filepos: " + b"A" * (size // 8) + b"g\n" +
            repeat_to(b"# Vob/Cell ID: 2\n", size // 8) +
            b"timestamp: 00:00:09:000, filepos: 000000800\n" + repeat_to(b"\r\n", size // 4))


def malformed_idx_search(size):
    """One entry at 00:00:00, then half lines that each begin an entry but have no file
    position after them, then half line breaks: a cut after 00:00:00 finds no entry."""
    return (b"# VobSub index file\ntimestamp: 00:00:00:000, filepos: 000000000\n" +
            repeat_to(b"timestamp: 00:00:01:000, filepos: none\n", size // 2) + repeat_to(b"\n", size // 2))


# --------------------------------------------------------- realistic files

WORDS = (
    "the you I to a and it of that is in what we me this he for my on have your do was "
    "no not be are just with but so all can know here there like get go right now out "
    "come think well about see want how one why when time could did let yes Okay "
    "really something never would look tell nothing where Oh back man little thing "
    "café déjà vu naïve señor über Straße Zürich façade rôle Ångström mañana smörgåsbord "
    "garçon crème brûlée fiancée jalapeño piñata résumé Ελλάδα Москва 東京 ¿qué? ¡sí!"
).split()

# Times stay within a day, in two hour digits: long inputs get shorter cues.
MAX_SPAN_MS = 23 * 3600 * 1000


def text_line(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(2, 5))]
    line = " ".join(words)
    line = line[0].upper() + line[1:]
    ending = rng.random()
    if ending < 0.15:
        line = "<i>" + line + "</i>"
    elif ending < 0.3:
        line = "- " + line + "?"
    elif ending < 0.7:
        line += "."
    return line


def cue_steps(rng, count):
    """Start and end times in milliseconds, rising, within two-digit hours."""
    mean_step = min(4200, MAX_SPAN_MS // max(count, 1))
    at = rng.randint(1000, 20000)
    for _ in range(count):
        length = rng.randint(mean_step * 4 // 10, mean_step * 8 // 10)
        yield at, at + length
        at += rng.randint(mean_step * 8 // 10, mean_step * 12 // 10)


def write_srt(count, path, seed):
    rng = random.Random(seed)
    parts = []
    for number, (start, end) in enumerate(cue_steps(rng, count), 1):
        lines = text_lines(rng)
        parts.append("%d\r\n%s --> %s\r\n%s\r\n\r\n" % (
            number, time_code(start, ","), time_code(end, ","), "\r\n".join(lines)))
    with open(path, "wb") as out:
        out.write("".join(parts).encode("utf-8"))


def text_lines(rng):
    return [text_line(rng) for _ in range(1 if rng.random() < 0.55 else 2)]


def karaoke(rng, line, start, end):
    """A line with a timestamp tag before each word after the first."""
    words = line.split(" ")
    step = (end - start) // len(words)
    return words[0] + "".join("<%s><c> %s</c>" % (vtt_time(start + step * i), word)
                              for i, word in enumerate(words[1:], 1))


def write_vtt(count, path, seed):
    """A header and a STYLE block, then numbered cues, some with settings, a voice or
    karaoke timestamps, and now and then a note."""
    rng = random.Random(seed)
    parts = ["WEBVTT\r\n\r\nSTYLE\r\n::cue(v[voice=\"Narrator\"]) { color: yellow }\r\n\r\n"]
    for number, (start, end) in enumerate(cue_steps(rng, count), 1):
        lines = text_lines(rng)
        kind = rng.random()
        settings = ""
        if kind < 0.05:
            lines = [karaoke(rng, line, start, end) for line in lines]
        elif kind < 0.1:
            lines[0] = "<v Narrator>" + lines[0]
        elif kind < 0.2:
            settings = " line:10% align:start"
        if rng.random() < 0.01:
            parts.append("NOTE checked at %s\r\n\r\n" % vtt_time(start))
        parts.append("%d\r\n%s --> %s%s\r\n%s\r\n\r\n" % (
            number, vtt_time(start), vtt_time(end), settings, "\r\n".join(lines)))
    with open(path, "wb") as out:
        out.write("".join(parts).encode("utf-8"))


def write_ass(count, path, seed):
    """Script info and two styles, then dialogue events with override tags and line
    breaks, now and then a sign (out of time order) or a comment."""
    rng = random.Random(seed)
    parts = [ASS_HEAD]
    for start, end in cue_steps(rng, count):
        text = "\\N".join(text_lines(rng)).replace("<i>", "{\\i1}").replace("</i>", "{\\i0}")
        kind = rng.random()
        if kind < 0.03:
            parts.append("Dialogue: 1,%s,%s,Sign,,0,0,0,,{\\an8\\fad(200,200)\\pos(960,80)}%s\r\n" % (
                ass_time(max(start - 5000, 0)), ass_time(end + 5000), text))
        elif kind < 0.05:
            parts.append("Comment: 0,%s,%s,Default,,0,0,0,,%s\r\n" % (ass_time(start), ass_time(end), text))
        else:
            parts.append("Dialogue: 0,%s,%s,Default,,0,0,0,,%s\r\n" % (ass_time(start), ass_time(end), text))
    with open(path, "wb") as out:
        out.write("".join(parts).encode("utf-8"))


IDX_HEAD = """# VobSub index file, v7 (do not modify this line!)
#
# To repair desyncronization, you can insert gaps this way:
# (it usually happens after vob id changes)
#
#\t delay: [sign]hh:mm:ss:ms
#
# Where:
#\t [sign]: +, - (optional)
#\t hh: hours (0 <= hh)
#\t mm/ss: minutes/seconds (0 <= mm/ss <= 59)
#\t ms: milliseconds (0 <= ms <= 999)
#
#\t Note: You can't position a sub before the previous with a negative value.
#
# You can also modify timestamps or delete a few subs you don't like.
# Just make sure they stay in increasing order.

# Settings

# Original frame size
size: 720x480

# The original palette of the DVD
palette: 000000, 828282, 828282, 828282, 828282, 828282, 828282, ffffff, 828282, bababa, 828282, 828282, 828282, 828282, 828282, 828282

# Custom colors (transp idxs and the four colors)
custom colors: OFF, tridx: 1000, colors: 000000, 000000, 000000, 000000

# Language index in use
langidx: 0

# English
id: en, index: 0
"""


def write_vobsub(count, sub_bytes, base, seed):
    rng = random.Random(seed)
    # Positions rise in 2 KiB packets spread over the data.
    packets = max(sub_bytes // 2048, 1)
    lines = [IDX_HEAD]
    cell = 1
    lines.append("# Vob/Cell ID: 1, %d (PTS: 0)\n" % cell)
    for index, (start, _) in enumerate(cue_steps(rng, count)):
        if index > 0 and rng.random() < 0.002:
            cell += 1
            lines.append("# Vob/Cell ID: 1, %d (PTS: %d)\n" % (cell, start))
        position = (index * packets // max(count, 1)) * 2048
        lines.append("timestamp: %s, filepos: %09x\n" % (time_code(start, ":"), position))
    with open(base + ".idx", "wb") as out:
        out.write("".join(lines).replace("\n", "\r\n").encode("ascii"))
    # Packet-like data: a pack header then pseudo-random bytes, written in large pieces.
    with open(base + ".sub", "wb") as out:
        block = bytearray(rng.randbytes(1 << 20))
        for packet in range(0, len(block), 2048):
            block[packet:packet + 4] = b"\x00\x00\x01\xba"
        left = sub_bytes
        while left > 0:
            piece = min(left, len(block))
            out.write(block[:piece])
            left -= piece
