-- The VobSub steps: pair names, index entries, tracks, and the join and cut of
-- indexes.

ForEachRow({
  {"movie.idx", "movie.sub", "movie.idx"},
  {"Movie.SUB", "Movie.sub", "Movie.idx"},
  {"dir.sub/a.IDX", "dir.sub/a.sub", "dir.sub/a.idx"},
}, function(row)
  Check("SubName " .. row[1], VobSubPairs.SubName(row[1]), row[2])
  Check("IdxName " .. row[1], VobSubPairs.IdxName(row[1]), row[3])
end)

-- Entries: found in order, one without a file position is no entry; positions
-- move as 32-bit numbers.
do
  local text = "timestamp: 00:00:01:000, filepos: 00000000a\ntimestamp: 00:00:02:000, x\n"
  local start, finish, time, position = VobSubIndex.NextEntry(text, 1)
  Check("NextEntry", start .. " " .. finish .. " " .. time .. " " .. position, "1 44 00:00:01:000 00000000a")
  Check("NextEntry without position", VobSubIndex.NextEntry(text, 2), nil)
  ForEachRow({
    {"filepos: 00000000a\n", 6, "filepos: 000000010\n"},
    {"filepos: 000000010\n", -32, "filepos: 0fffffff0\n"},
    {"filepos: 0ffffffff\n", 1, "filepos: 000000000\n"},
    {"filepos: 000000010 no line break", 1, "filepos: 000000010 no line break"},
  }, function(row)
    Check("MovePositions " .. row[1], VobSubIndex.MovePositions(row[1], row[2]), row[3])
  end)
end

local ONE_TRACK =
  "# VobSub index file, v7\nsize: 720x480\n# Vob/Cell ID: 1, 1 (PTS: 0)\n" ..
  "timestamp: 00:00:01:000, filepos: 000000000\n" ..
  "timestamp: 00:00:02:000, filepos: 000000800\n" ..
  "# Vob/Cell ID: 2, 1 (PTS: 2500)\n" ..
  "timestamp: 00:00:03:000, filepos: 000001000\n"

local TWO_TRACKS =
  "size: 720x480\n\n" ..
  "id: en, index: 0\n" ..
  "timestamp: 00:00:01:000, filepos: 000000000\n" ..
  "timestamp: 00:00:03:000, filepos: 000001000\n" ..
  "id: fr, index: 1\n" ..
  "timestamp: 00:00:02:000, filepos: 000000800\n"

-- Tracks: id lines, and one more for entries before the first id line.
ForEachRow({
  {ONE_TRACK, 1},
  {TWO_TRACKS, 2},
  {"timestamp: 00:00:01:000, filepos: 000000000\nid: en, index: 0\n", 2},
  {"id: en, index: 0\nid: fr\n", 2},
  {"size: 720x480\n", 0},
}, function(row)
  Check("TrackCount " .. strsub(row[1], 1, 20), VobSubIndex.TrackCount(row[1]), row[2])
end)

do
  local sections = VobSubIndex.Sections(TWO_TRACKS .. "id: xx\n")
  Check("Sections count", #sections, 4)
  local got = ""
  for i = 1, #sections do
    local section = sections[i]
    got = got .. format("[%d-%d %s %s]", section.first, section.last,
                        Show(section.entry_first), Show(section.entry_last))
  end
  Check("Sections", got, '[1-15 nil nil][16-120 "33" "120"][121-181 "138" "181"][182-188 nil nil]')
  Check("Sections head key", sections[1].key, "")
  Check("Sections index key", sections[2].key, 0)
  Check("Sections index key 1", sections[3].key, 1)
  Check("Sections id line as key", sections[4].key, "id: xx")
  Check("Sections id line", sections[3].id_line, "id: fr, index: 1")
end

-- Joins: one-track entries follow from time zero, positions and times moved; tracks
-- join by index number, and a track the first lacks follows at the end.
do
  local rule = ScaleAndShift(nil, 60000)
  Check("JoinedEntries", VobSubIndex.JoinedEntries(ONE_TRACK, 4096, rule),
        "timestamp: 00:01:01:000, filepos: 000001000\n" ..
        "timestamp: 00:01:02:000, filepos: 000001800\n" ..
        "# Vob/Cell ID: 2, 1 (PTS: 2500)\n" ..
        "timestamp: 00:01:03:000, filepos: 000002000\n\n")
  local second = "id: fr, index: 1\ntimestamp: 00:00:05:000, filepos: 000000010\n" ..
                 "id: de, index: 2\ntimestamp: 00:00:06:000, filepos: 000000020\n"
  Check("JoinTracks", VobSubIndex.JoinTracks(TWO_TRACKS, second, 4096, rule),
        "size: 720x480\n\n" ..
        "id: en, index: 0\n" ..
        "timestamp: 00:00:01:000, filepos: 000000000\n" ..
        "timestamp: 00:00:03:000, filepos: 000001000\n" ..
        "id: fr, index: 1\n" ..
        "timestamp: 00:00:02:000, filepos: 000000800\n" ..
        "timestamp: 00:01:05:000, filepos: 000001010\n" ..
        "\nid: de, index: 2\n" ..
        "timestamp: 00:01:06:000, filepos: 000001020\n\n")
end

-- Cuts: the head keeps no cell lines, part 2 takes the cell line in effect at its
-- first entry; several tracks cut at the smallest position after the offset.
Check("WithoutCellLines", VobSubIndex.WithoutCellLines("a\n# Vob/Cell ID: 1\nb\n# Vob/Cell ID: unfinished"),
      "a\nb\n# Vob/Cell ID: unfinished")
do
  local first, second, cut = VobSubIndex.CutOneTrack(ONE_TRACK, 1500)
  Check("CutOneTrack part 1", first,
        "# VobSub index file, v7\nsize: 720x480\n# Vob/Cell ID: 1, 1 (PTS: 0)\n" ..
        "timestamp: 00:00:01:000, filepos: 000000000\n")
  Check("CutOneTrack part 2", second,
        "# VobSub index file, v7\nsize: 720x480\n# Vob/Cell ID: 1, 1 (PTS: 0)\n" ..
        "timestamp: 00:00:02:000, filepos: 000000800\n" ..
        "# Vob/Cell ID: 2, 1 (PTS: 2500)\n" ..
        "timestamp: 00:00:03:000, filepos: 000001000\n")
  Check("CutOneTrack position", cut, 2048)
  first, second, cut = VobSubIndex.CutTracks(TWO_TRACKS, 1500)
  Check("CutTracks part 1", first,
        "size: 720x480\n\nid: en, index: 0\n" ..
        "timestamp: 00:00:01:000, filepos: 000000000\n" ..
        "id: fr, index: 1\n")
  Check("CutTracks part 2", second,
        "size: 720x480\n\nid: en, index: 0\n" ..
        "timestamp: 00:00:03:000, filepos: 000001000\n" ..
        "id: fr, index: 1\n" ..
        "timestamp: 00:00:02:000, filepos: 000000800\n")
  Check("CutTracks position", cut, 2048)
end
Done()
