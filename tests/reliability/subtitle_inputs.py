"""Subtitle inputs of a given size, well formed and malformed, for the scaling and
hostile-input tests. Sizes are in bytes and reached to within one repeated piece."""


def repeat_to(piece, size):
    return piece * max(1, size // len(piece))


def time_code(ms, separator):
    return "%02d:%02d:%02d%s%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, separator, ms % 1000)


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
