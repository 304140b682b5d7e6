-- The IDX index of a VobSub pair: its entries (a time code and a position in the
-- SUB data), its tracks, and the steps that join two indexes or cut one.
-- VobSubIndex holds the steps the VobSub jobs and the tests use.
local VobSubIndex = {}

do
  -- Text shapes. A time code is HH:MM:SS (two hour digits or more), a separator and
  -- three digits; an index has them wherever it has times. TIME_CODE takes time codes
  -- of two hour digits: a search for it jumps from one ":" to the next, where one for
  -- a run of hour digits (LONG_TIME_CODE) tries every digit. A text holds a time code
  -- of more hour digits only if it holds one of LONG_HOURS.
  local TIME = "%d%d+:%d%d:%d%d.%d%d%d"
  local TIME_CODE = "(%d%d):(%d%d):(%d%d)(.)(%d%d%d)"
  local LONG_TIME_CODE = "(%d%d+):(%d%d):(%d%d)(.)(%d%d%d)"
  local LONG_HOURS = "%d%d%d:%d%d:%d%d.%d%d%d"

  -- Every time code of a text, moved by a rule; the match hands over its fields.
  local function Retime(text, rule)
    local pattern = TIME_CODE
    if strfind(text, LONG_HOURS) then pattern = LONG_TIME_CODE end
    return (gsub(text, pattern, function(hours, minutes, seconds, separator, milliseconds)
      return TimeCode(rule(DigitMilliseconds(hours, minutes, seconds, milliseconds)), separator)
    end))
  end

  local ENTRY_TIME = "timestamp: (" .. TIME .. ")"
  local FILE_POSITION = "filepos: (%x+)\n"
  local CELL_LINE = "(# Vob/Cell ID:.-\n)"

  -- The next index entry at or after position from: its start, end, time code and
  -- file position ("timestamp: ", a time code, the shortest run up to "filepos: ",
  -- hex digits, line break). Found in two plain steps so that an entry without a
  -- file position after it is not searched for again from every later timestamp.
  local function NextEntry(text, from)
    local start, time_end, time = strfind(text, ENTRY_TIME, from)
    if not start then return nil end
    local _, finish, position = strfind(text, FILE_POSITION, time_end + 1)
    if not finish then return nil end
    return start, finish, time, position
  end

  -- A file position's value. Positions are 32-bit: one of more than eight significant
  -- digits points past any SUB file the tool reads (2 GiB at most), so such an index
  -- is refused.
  local function Position(digits)
    local extra = strlen(digits) - 8
    if extra > 0 and strsub(digits, 1, extra) ~= strrep("0", extra) then Refuse(JOB_FAILED) end
    return a.int(digits, 16)
  end

  -- Every file position moved by shift; "%09x" writes a negative one as its 32-bit
  -- two's complement.
  local function MovePositions(text, shift)
    return (gsub(text, FILE_POSITION, function(position)
      return "filepos: " .. format("%09x", Position(position) + shift) .. "\n"
    end))
  end

  -- Indexes of several tracks. A track runs from its id line ("id: LANG, index: N")
  -- to the next one; the head before the first id line belongs to the whole index,
  -- and entries in it form a track of their own. A section (a track or the head) is
  -- a table: first and last, its characters in the text; key, the index number (the
  -- id line when it has none, HEAD for the head); id_line; entry_first and
  -- entry_last, the start of its first entry and the end of its last (nil for none).
  local HEAD = ""

  local function IdLineStarts(text)
    local starts = {}
    if strsub(text, 1, 4) == "id: " then starts[1] = 1 end
    local from = 1
    while true do
      local at = strfind(text, "\nid: ", from, 1)
      if not at then return starts end
      starts[#starts + 1] = at + 1
      from = at + 1
    end
  end

  -- The id lines of an index, and one more when an entry stands before the first.
  local function TrackCount(text)
    local starts = IdLineStarts(text)
    local count = #starts
    local start, finish = NextEntry(text, 1)
    if start and finish < (starts[1] or strlen(text) + 1) then count = count + 1 end
    return count
  end

  local function FindSectionEntries(text, section)
    local from = section.first
    while true do
      local start, finish = NextEntry(text, from)
      if not start or finish > section.last then return end
      section.entry_first = section.entry_first or start
      section.entry_last = finish
      from = finish + 1
    end
  end

  -- The head, then one section a track.
  local function Sections(text)
    local starts = IdLineStarts(text)
    local sections = {}
    local first = 1
    for i = 0, #starts do
      local section = {first = first, last = (starts[i + 1] or strlen(text) + 1) - 1, key = HEAD}
      if i > 0 then
        local line_end = strfind(text, "\n", first, 1) or section.last + 1
        section.id_line = strsub(text, first, line_end - 1)
        local _, _, number = strfind(section.id_line, "index: (%d+)")
        section.key = number and number + 0 or section.id_line
      end
      FindSectionEntries(text, section)
      sections[i + 1] = section
      first = section.last + 1
    end
    return sections
  end

  -- Where a section of the first index of a join takes the second index's entries:
  -- after its last entry, else after its last line that is neither blank nor a
  -- comment, else at its end. The last section takes them at the end of the text.
  local function JoinPoint(text, section, is_last)
    if is_last then return strlen(text) end
    if section.entry_last then return section.entry_last end
    local point = section.last
    local from = section.first
    while from <= section.last do
      local line_end = strfind(text, "\n", from, 1) or section.last
      local lead = strsub(text, from, from)
      if lead ~= "\n" and lead ~= "#" then point = line_end end
      from = line_end + 1
    end
    return point
  end

  -- What a join takes from a section of the second index: its entries and the lines
  -- between them (for the last section, up to the end of the text), positions moved
  -- past the first SUB file and times by the rule.
  local function JoinBlock(text, section, is_last, shift, rule)
    if not section.entry_first then return "" end
    local stop = section.entry_last
    if is_last then stop = strlen(text) end
    return Retime(MovePositions(strsub(text, section.entry_first, stop), shift), rule)
  end

  -- The second index's tracks joined to the first's by index number; a track the
  -- first lacks follows at the end with its id line. Ends with a blank line.
  local function JoinTracks(first, second, shift, rule)
    local into = Sections(first)
    local from = Sections(second)
    local blocks = {}
    for i = 1, #from do
      local key = from[i].key
      blocks[key] = (blocks[key] or "") .. JoinBlock(second, from[i], i == #from, shift, rule)
    end
    local joined = ""
    for i = 1, #into do
      local section = into[i]
      local point = JoinPoint(first, section, i == #into)
      joined = joined .. strsub(first, section.first, point) .. (blocks[section.key] or "") ..
               strsub(first, point + 1, section.last)
      blocks[section.key] = nil
    end
    for i = 1, #from do
      local section = from[i]
      if blocks[section.key] then
        joined = joined .. "\n" .. section.id_line .. "\n" .. blocks[section.key]
        blocks[section.key] = nil
      end
    end
    return joined .. "\n"
  end

  -- The second index of a join of one-track indexes: its entries from the first
  -- at time zero on, positions moved past the first SUB file and times by the rule.
  local function JoinedEntries(text, shift, rule)
    text = gsub(text, "^.-timestamp: 0", "timestamp: 0", 1)
    text = MovePositions(text, shift) .. "\n"
    return Retime(text, rule)
  end

  -- The head of an index without its cell lines. A cell line ends with its line
  -- break, so none begins on the head's last line, which the first entry leaves
  -- unfinished; that line is kept out of the search, where every opening on it
  -- would be followed to the end of the head.
  local function WithoutCellLines(head)
    local last = strfind(head, "\n[^\n]*$") or 0
    return gsub(strsub(head, 1, last), CELL_LINE, "") .. strsub(head, last + 1)
  end

  -- The last cell line that starts at or after position from and ends before
  -- position at, "" when none.
  local function CellLineBefore(text, from, at)
    local line = ""
    while true do
      local start, finish, found = strfind(text, CELL_LINE, from)
      if not start or finish >= at then return line end
      line = found
      from = finish + 1
    end
  end

  -- The cut of an index of one track: the first entry in text order whose time is
  -- after the offset starts part 2, after the index's head without cell lines and
  -- the cell line in effect at that entry. Gives the parts and the cut position.
  local function CutOneTrack(text, offset)
    local start, finish, time, position = 0, 0
    repeat
      start, finish, time, position = NextEntry(text, finish + 1)
      if not start then Refuse(NOTHING_AFTER_OFFSET) end
    until TimeCode(time) > offset
    local cell_line = CellLineBefore(text, 1, start)
    local _, _, head = strfind(text, "^(.-)timestamp: 0")
    if not head then Refuse(JOB_FAILED) end
    head = WithoutCellLines(head)
    return strsub(text, 1, start - 1), head .. cell_line .. strsub(text, start), Position(position)
  end

  -- The cut position of an index of several tracks: the smallest position among the
  -- entries whose time is after the offset.
  local function CutPosition(text, offset)
    local cut
    local from = 1
    while true do
      local start, finish, time, position = NextEntry(text, from)
      if not start then break end
      if TimeCode(time) > offset then
        position = Position(position)
        if not cut or position < cut then cut = position end
      end
      from = finish + 1
    end
    if not cut then Refuse(NOTHING_AFTER_OFFSET) end
    return cut
  end

  -- A section's two parts in a cut at position cut. Part 1: the section with its
  -- entries below the cut. Part 2: its lines before its first entry without cell
  -- lines, the cell line in effect at its first entry at or past the cut, then that
  -- entry and the rest of the section less the entries below the cut.
  local function CutSection(text, section, cut)
    if not section.entry_first then
      local whole = strsub(text, section.first, section.last)
      return whole, WithoutCellLines(whole)
    end
    local preamble = WithoutCellLines(strsub(text, section.first, section.entry_first - 1))
    local tail = strsub(text, section.entry_last + 1, section.last)
    local before, after = "", ""
    local split, cursor
    local from = section.entry_first
    while from <= section.entry_last do
      local start, finish, _, position = NextEntry(text, from)
      position = Position(position)
      if not split then
        if position >= cut then
          split = start
          cursor = start
          before = strsub(text, section.first, start - 1)
        end
      elseif position < cut then  -- an entry below the cut that stands after the split
        after = after .. strsub(text, cursor, start - 1)
        before = before .. strsub(text, start, finish)
        cursor = finish + 1
      end
      from = finish + 1
    end
    if not split then return strsub(text, section.first, section.last), preamble .. tail end
    after = after .. strsub(text, cursor, section.last)
    return before .. tail, preamble .. CellLineBefore(text, section.first, split) .. after
  end

  -- The cut of an index of several tracks: the parts and the cut position.
  local function CutTracks(text, offset)
    local cut = CutPosition(text, offset)
    local sections = Sections(text)
    local first, second = "", ""
    for i = 1, #sections do
      local part_1, part_2 = CutSection(text, sections[i], cut)
      first = first .. part_1
      second = second .. part_2
    end
    return first, second, cut
  end

  VobSubIndex.NextEntry = NextEntry
  VobSubIndex.MovePositions = MovePositions
  VobSubIndex.TrackCount = TrackCount
  VobSubIndex.Sections = Sections
  VobSubIndex.JoinTracks = JoinTracks
  VobSubIndex.JoinedEntries = JoinedEntries
  VobSubIndex.WithoutCellLines = WithoutCellLines
  VobSubIndex.CutOneTrack = CutOneTrack
  VobSubIndex.CutTracks = CutTracks
  VobSubIndex.Retime = Retime
end
