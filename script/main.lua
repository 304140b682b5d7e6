-- Cadrelle: joins two subtitle files, cuts one in two, or fixes one file's timing.
-- SRT files and VobSub pairs (an IDX index and its SUB data). Every input is read
-- whole, changed by pattern substitution and written whole to ./Output... files.

-- Text shapes. A cue-number line is a line of digits directly followed by a line
-- that begins with a time code; its match takes up that time code too, so the
-- next match starts after it and a cue's number line can never be taken twice.
-- A line of more than fifteen digits is no cue number (IsCueNumber).
local TIME = "%d%d:%d%d:%d%d.%d%d%d"
local TIME_CODE = "(%d%d):(%d%d):(%d%d)(.)(%d%d%d)"
local CUE_HEAD = "\n(%d+)\n(" .. TIME .. ")"
local ENTRY_TIME = "timestamp: (" .. TIME .. ")"
local FILE_POSITION = "filepos: (%x+)\n"
local CELL_LINE = "(# Vob/Cell ID:.-\n)"
local BYTE_ORDER_MARK = "^\239\187\191"

-- The reasons a job gives for failing (with the path or name where one is needed).
local INVALID_OFFSET = "Invalid offset! Enter it as NN:NN:NN.NNN."
local INVALID_CORRECTION = "Invalid correction! Enter [+|-]N:NN:NN.NNN, *N.NNNNNNNNN or *N/N."
local NOTHING_AFTER_OFFSET = "No subtitle starts after the offset!"
local JOB_FAILED = "The job failed!"

-- There is no error function: an argument error ends the run with exit status 1.
local function Fail()
  strrep()
end

-- A failure the script detects: its reason on one grey line, then exit status 1.
local function Refuse(reason)
  c.att(7)
  c.set(reason .. "\n")
  Fail()
end

-- The files the job has read, by the paths it read them by.
local INPUTS = {}

-- A file's bytes, the file noted among the inputs; one that cannot be read ends the run.
local function Load(path)
  local data = f.load(path)
  if not data then Refuse("Cannot read " .. path .. "!") end
  INPUTS[#INPUTS + 1] = path
  return data
end

local function IsFileType(kind)
  return kind == "srt" or kind == "idx" or kind == "sub"
end

-- Where a text ends without the line breaks at its end (walked back from the end:
-- a pattern anchored only at the end would be tried at every position).
local function TextEnd(text)
  local last = strlen(text)
  while last > 0 and strbyte(text, last) == 10 do last = last - 1 end
  return last
end

local function TrimEnd(text)
  return strsub(text, 1, TextEnd(text))
end

-- UTF-16 files begin with their byte-order mark, little- or big-endian.
local UTF16_LE = "\255\254"
local UTF16_BE = "\254\255"

-- The encoding of every output: the UTF-16 mark of the first input, or nil when it
-- has none and its bytes go out as they came.
local OutputMark

-- A file's bytes, a UTF-16 file's as UTF-8 text without its mark; the mark is the
-- second result. A UTF-16 file cut off in the middle of a unit cannot be read.
local function LoadText(path)
  local text = Load(path)
  local mark = strsub(text, 1, 2)
  if mark ~= UTF16_LE and mark ~= UTF16_BE then return text end
  text = a.uni(text)
  if not text then Refuse("Cannot read " .. path .. "!") end
  return text, mark
end

-- A file's text with LF line ends and exactly one line break at its end (cut
-- from the text when it has one: one copy, or none when it is so already).
-- The first input sets the outputs' encoding; a second one (first: the first
-- input's text) is brought to it. A UTF-16 text joined to a file without a mark
-- goes out as UTF-8 when that file is UTF-8, else as Windows-1252; the other way
-- round, the encoder reads bytes that are no UTF-8 as Windows-1252.
local function ReadText(path, first)
  local text, mark = LoadText(path)
  if not first then
    OutputMark = mark
  elseif mark and not OutputMark and a.utf(first) < strlen(first) then
    text = a.ans(text)
  end
  text = gsub(text, "\r\n", "\n")
  text = gsub(text, "\n\r", "\n")
  text = gsub(text, "\r", "\n")
  local last = TextEnd(text)
  if last < strlen(text) then return strsub(text, 1, last + 1) end
  return text .. "\n"
end

-- Saves bytes whole; true when all of them were written. A file cut short (a full
-- disk) is removed rather than left under the output's name.
local function SaveBytes(path, data)
  local written = f.save(path, data)
  if written and written < strlen(data) then f.del(path) end
  return written == strlen(data)
end

local function WriteText(path, text)
  text = gsub(text, "\n", "\r\n")
  if OutputMark then text = a.wid(text, OutputMark) end
  return SaveBytes(path, text)
end

-- A part of a cut ends with one blank line.
local function WritePart(path, text)
  return WriteText(path, TrimEnd(text) .. "\n\n")
end

-- Writes a job's outputs, each {name, content, writer} (SaveBytes, WriteText or
-- WritePart), in order, once the job has read and checked all it needs. Nothing is
-- written when an output would be one of the inputs; a failed write removes the
-- outputs written before it. Each output is let go once written, so a text's
-- finished copy exists for one output at a time.
local function WriteOutputs(outputs)
  for i = 1, #outputs do
    for j = 1, #INPUTS do
      if f.same("./" .. outputs[i][1], INPUTS[j]) then
        Refuse(outputs[i][1] .. " would replace an input file!")
      end
    end
  end
  for i = 1, #outputs do
    local name, content, writer = outputs[i][1], outputs[i][2], outputs[i][3]
    outputs[i][2] = nil
    local saved = writer("./" .. name, content)
    content = nil
    if not saved then
      for k = 1, i - 1 do f.del("./" .. outputs[k][1]) end
      Refuse("Cannot write " .. name .. "!")
    end
  end
end

-- Retime rules: the second file of a join and the file of a fix take count * S + O
-- (a shift, or a scale rounded half up); the second part of a cut counts from O.
local function JoinOrFixTime(count)
  return count * S + O
end

local function CutTime(count)
  return count - O
end

-- Every time code of a text, moved by a rule; the match hands over its fields.
local function Retime(text, rule)
  return (gsub(text, TIME_CODE, function(hours, minutes, seconds, separator, milliseconds)
    return TimeCode(rule(Milliseconds(hours, minutes, seconds, milliseconds)), separator)
  end))
end

-- A cue number has at most fifteen digits: sums stay exact in doubles.
local function IsCueNumber(number)
  return strlen(number) <= 15
end

-- Renumbers every cue-number line of a text: number -> number + shift, in plain
-- decimal ("%.0f": "%d" would wrap numbers past 32 bits).
local function Renumber(text, shift)
  return (gsub(text, CUE_HEAD, function(number, time)
    if IsCueNumber(number) then number = format("%.0f", number + shift) end
    return "\n" .. number .. "\n" .. time
  end))
end

-- The number of the last cue head at or after position from, nil when none.
local function LastCueNumberFrom(text, from)
  local last
  while 1 do
    local start, e, number = strfind(text, CUE_HEAD, from)
    if not start then return last end
    if IsCueNumber(number) then last = number end
    from = e + 1
  end
end

-- The number of the last cue-number line of a text, 0 when there is none. Cue
-- heads never overlap, so the last one is the last found in a tail of the text,
-- which grows twice as long each time until it holds one. The first cue counts
-- too, though no line break stands before it (a byte-order mark may).
local function LastCueNumber(text)
  local reach = 4096
  while 1 do
    local from = strlen(text) - reach + 1
    if from < 1 then from = 1 end
    local last = LastCueNumberFrom(text, from)
    if last then return last end
    if from == 1 then break end
    reach = reach * 2
  end
  local _, _, first = strfind(text, "^(%d+)\n" .. TIME)
  if not first then _, _, first = strfind(text, BYTE_ORDER_MARK .. "(%d+)\n" .. TIME) end
  if first and IsCueNumber(first) then return first end
  return 0
end

-- VobSub pair naming: either file of the pair names both.
local function SubName(path)
  return strsub(path, 1, -4) .. "sub"
end

local function IdxName(path)
  return (gsub(SubName(path), ".sub$", ".idx"))
end

-- A pair file as it is named on disk: the path when it exists, else the one file in
-- its folder whose name matches it ignoring letter case (the first in byte order
-- when several do), else the path. f.pne matches names so in a drive path, made
-- from an absolute path or the current folder; what it finds must be the same name
-- ignoring case, as a "*", "?" or backslash in the name would make it another.
local function OnDisk(path)
  if f.chk(path) then return path end
  local drive_path = "C:" .. path
  if strsub(path, 1, 1) ~= "/" then drive_path = "C:" .. f.cwd() .. path end
  local found = {}
  local _, _, name = strfind(path, "([^/]*)$")
  if f.pne(found, drive_path) ~= 1 then return path end
  if strlower(found.ln .. found.le) ~= strlower(name) then return path end
  return found.lp .. found.ln .. found.le
end

local function SubPath(path)
  return OnDisk(SubName(path))
end

local function IdxPath(path)
  return OnDisk(IdxName(path))
end

-- The SUB file of a cut: the pair's own name, else the name in lower case, else
-- the pair's name matched ignoring letter case.
local function CutSubPath(path)
  if f.chk(SubName(path)) then return SubName(path) end
  local lower = gsub(strlower(path), ".idx$", ".sub")
  if f.chk(lower) then return lower end
  return SubPath(path)
end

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

local function SrtJoin()
  F1 = ReadText(X)
  F2 = ReadText(Y, F1)
  F2 = gsub(F2, BYTE_ORDER_MARK, "")
  N = LastCueNumber(F1)
  F2 = Renumber("\n" .. F2 .. "\n", N)
  F2 = Retime(F2, JoinOrFixTime)
  X = F1 .. F2
  F1 = ""  -- the parts live on in X only
  F2 = ""
  return {{"Output" .. FE, X, WriteText}}
end

local function SrtCut()
  F1 = ReadText(X)
  E = 0
  repeat  -- the first cue head, in text order, that starts after the offset
    S, E, N, T = strfind(F1, CUE_HEAD, E + 1)
    if not S then Refuse(NOTHING_AFTER_OFFSET) end
    T = TimeCode(T)
  until T > O and IsCueNumber(N)
  F2 = strsub(F1, S)
  F1 = strsub(F1, 1, S - 1)
  F2 = strsub(Renumber(F2, 1 - N), 2)
  F2 = Retime(F2, CutTime)
  return {{"Output_1" .. FE, F1, WritePart}, {"Output_2" .. FE, F2, WritePart}}
end

local function Fix()
  F1 = ReadText(X)
  F2 = Retime(F1, JoinOrFixTime)
  F1 = ""  -- moved: the input text is no longer held while the output is written
  X = F2
  return {{"Output" .. FE, X, WriteText}}
end

-- Positions are 32-bit: "%09x" writes a negative one as its two's complement.
local function MovePositions(text, shift)
  return (gsub(text, FILE_POSITION, function(position)
    return "filepos: " .. format("%09x", a.int(position, 16) + shift) .. "\n"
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
-- past the first SUB file and times by the offset.
local function JoinBlock(text, section, is_last, shift)
  if not section.entry_first then return "" end
  local stop = section.entry_last
  if is_last then stop = strlen(text) end
  return Retime(MovePositions(strsub(text, section.entry_first, stop), shift), JoinOrFixTime)
end

-- The second index's tracks joined to the first's by index number; a track the
-- first lacks follows at the end with its id line. Ends with a blank line.
local function JoinTracks(first, second, shift)
  local into = Sections(first)
  local from = Sections(second)
  local blocks = {}
  for i = 1, #from do
    local key = from[i].key
    blocks[key] = (blocks[key] or "") .. JoinBlock(second, from[i], i == #from, shift)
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

local function VobSubJoin()
  F1 = Load(SubPath(X))
  F2 = Load(SubPath(Y))
  local data = F1 .. F2
  Z = strlen(F1)
  F1 = ReadText(IdxPath(X))
  F2 = ReadText(IdxPath(Y), F1)
  if TrackCount(F1) > 1 or TrackCount(F2) > 1 then
    X = JoinTracks(F1, F2, Z)
  else
    F2 = gsub(F2, "^.-timestamp: 0", "timestamp: 0", 1)
    F2 = MovePositions(F2, Z) .. "\n"
    F2 = Retime(F2, JoinOrFixTime)
    X = F1 .. F2
  end
  F1 = ""  -- the parts live on in X only
  F2 = ""
  return {{"Output.sub", data, SaveBytes}, {"Output.idx", X, WriteText}}
end

-- The head of an index without its cell lines. A cell line ends with its line
-- break, so none begins on the head's last line, which the first entry leaves
-- unfinished; that line is kept out of the search, where every opening on it
-- would be followed to the end of the head.
local function WithoutCellLines(head)
  local last = strfind(head, "\n[^\n]*$") or 0
  return gsub(strsub(head, 1, last), CELL_LINE, "") .. strsub(head, last + 1)
end

-- The cut of an index of one track: the first entry in text order whose time is
-- after the offset starts part 2. Gives the parts and the cut position.
local function CutOneTrack()
  E = 0
  repeat  -- the first entry, in text order, whose time is after the offset
    S, E, T, N = NextEntry(F1, E + 1)
    if not S then Refuse(NOTHING_AFTER_OFFSET) end
    T = TimeCode(T)
  until T > O
  -- The cell line in effect at the cut entry: the last one that ends before it.
  Y = ""
  local from = 1
  while true do
    local start, finish, line = strfind(F1, CELL_LINE, from)
    if not start or finish >= S then break end
    Y = line
    from = finish + 1
  end
  _, _, X = strfind(F1, "^(.-)timestamp: 0")
  if not X then Refuse(JOB_FAILED) end
  X = WithoutCellLines(X)
  return strsub(F1, 1, S - 1), X .. Y .. strsub(F1, S), a.int(N, 16)
end

-- The cut position of an index of several tracks: the smallest position among the
-- entries whose time is after the offset.
local function CutPosition(text)
  local cut
  local from = 1
  while true do
    local start, finish, time, position = NextEntry(text, from)
    if not start then break end
    if TimeCode(time) > O then
      position = a.int(position, 16)
      if not cut or position < cut then cut = position end
    end
    from = finish + 1
  end
  if not cut then Refuse(NOTHING_AFTER_OFFSET) end
  return cut
end

-- The last cell line of a section that ends before position at, "" when none.
local function CellLineBefore(text, section, at)
  local line = ""
  local from = section.first
  while true do
    local start, finish, found = strfind(text, CELL_LINE, from)
    if not start or finish >= at then return line end
    line = found
    from = finish + 1
  end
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
    position = a.int(position, 16)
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
  return before .. tail, preamble .. CellLineBefore(text, section, split) .. after
end

-- The cut of an index of several tracks: the parts (part 2 rebased on the cut
-- position and timed from the offset) and the cut position.
local function CutTracks(text)
  local cut = CutPosition(text)
  local sections = Sections(text)
  local first, second = "", ""
  for i = 1, #sections do
    local part_1, part_2 = CutSection(text, sections[i], cut)
    first = first .. part_1
    second = second .. part_2
  end
  return first, Retime(MovePositions(second, -cut), CutTime), cut
end

local function VobSubCut()
  F1 = ReadText(IdxPath(X))
  if TrackCount(F1) > 1 then
    F1, F2, N = CutTracks(F1)
  else
    F1, F2, N = CutOneTrack()
    F2 = MovePositions(F2, -N)
    F2 = Retime(F2, CutTime)
  end
  local data = Load(CutSubPath(arg[1]))
  local cut = N
  -- Each half of the SUB data is cut out as it is written, so one exists at a time.
  local function SaveFirst(path) return SaveBytes(path, strsub(data, 1, cut)) end
  local function SaveSecond(path) return SaveBytes(path, strsub(data, cut + 1)) end
  return {{"Output_1.idx", F1, WritePart}, {"Output_2.idx", F2, WritePart},
          {"Output_1.sub", nil, SaveFirst}, {"Output_2.sub", nil, SaveSecond}}
end

-- A first argument beginning with "-" asks for help; one beginning with "/" does
-- too unless it is an absolute path: a further "/" in it, or an existing file.
local function HelpAsked(first)
  local lead = strsub(first, 1, 1)
  if lead == "-" then return 1 end
  if lead ~= "/" then return nil end
  if first == "/" then return 1 end
  return not strfind(first, "/", 2, 1) and not f.chk(first)
end

-- A refused command line: its message (the colour is already grey), exit status 1.
local function Decline(message)
  c.set(message .. "\n")
  Fail()
end

function Main()
  if arg[1] and HelpAsked(arg[1]) then
    HelpText()
    return
  end
  if not arg[1] then
    c.att(15)
    c.set("\n     CADRELLE: A PROGRAM TO JOIN OR CUT SUBTITLE FILES, AND FIX TIMESTAMPS.\n\n")
    c.att(7)
    c.set(" Formats: SRT, IDX/SUB.  Method: Cadrelle File File|cut|fix.  Help: Cadrelle /?\n\n")
    return
  end
  c.att(7)
  if not arg[2] then
    Decline("Cadrelle needs a file or a command as its second argument.")
  end
  if arg[3] then
    Decline("Too many arguments! Cadrelle processes ONE or TWO subtitle files.")
  end
  X = strlower(strsub(arg[1], -3))
  Y = strlower(strsub(arg[2], -3))
  Z = 0
  if not IsFileType(X) then
    Decline("Invalid first file type!")
  end
  if not f.chk(arg[1]) then
    Decline("The first specified file was not found!")
  end
  SF = 0
  if Y == "cut" then SF = 1 elseif Y == "fix" then SF = 2 end
  if SF == 0 then
    if not IsFileType(Y) then
      Decline("Invalid second file type!")
    end
    if Y ~= X then
      Decline("The two file types do not match! They must be the same.")
    end
    if not f.chk(arg[2]) then
      Decline("The second specified file was not found!")
    end
  end
  F1 = ""
  F2 = ""
  FE = ".srt"
  if X ~= "srt" then
    FE = ".idx"
    Z = 1
    if SF == 0 then Z = 2 end
  end

  if SF == 2 then
    c.set("\nEnter a correction as [+|-]N:NN:NN.NNN or *N.NNNNNNNNN: ")
  else
    c.set("\nTo join or cut files, enter the offset as NN:NN:NN.NNN: ")
  end
  Px, Py = c.pos()
  O = c.get("", 12)
  c.pos(Px, Py)
  c.att(10)
  c.set(O)
  c.cmd(7)
  c.set("\n")
  if O == "" then return end
  if SF == 2 then
    S, O = EntryCorrection(O)
    if not S then Refuse(INVALID_CORRECTION) end
  else
    O = EntryOffset(O)
    S = 1
    if not O then Refuse(INVALID_OFFSET) end
  end

  X = arg[1]
  Y = arg[2]
  local job = Fix
  if Z == 0 then
    if SF == 0 then job = SrtJoin elseif SF == 1 then job = SrtCut end
  elseif SF == 0 then
    job = VobSubJoin
  elseif SF == 1 then
    job = VobSubCut
  else
    X = IdxPath(X)
  end
  WriteOutputs(job())
end
