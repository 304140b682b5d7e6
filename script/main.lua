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
local function SubPath(path)
  return strsub(path, 1, -4) .. "sub"
end

local function IdxPath(path)
  return (gsub(SubPath(path), ".sub$", ".idx"))
end

-- The SUB file of a cut: the pair's own name, else the name in lower case.
local function CutSubPath(path)
  if f.chk(SubPath(path)) then return SubPath(path) end
  return (gsub(strlower(path), ".idx$", ".sub"))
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

local function VobSubJoin()
  F1 = Load(SubPath(X))
  F2 = Load(SubPath(Y))
  local data = F1 .. F2
  Z = strlen(F1)
  F1 = ReadText(IdxPath(X))
  F2 = ReadText(IdxPath(Y), F1)
  F2 = gsub(F2, "^.-timestamp: 0", "timestamp: 0", 1)
  F2 = MovePositions(F2, Z) .. "\n"
  F2 = Retime(F2, JoinOrFixTime)
  X = F1 .. F2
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

local function VobSubCut()
  F1 = ReadText(IdxPath(X))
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
  F2 = X .. Y .. strsub(F1, S)
  F1 = strsub(F1, 1, S - 1)
  N = a.int(N, 16)
  F2 = MovePositions(F2, -N)
  F2 = Retime(F2, CutTime)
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
