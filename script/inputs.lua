-- Reading inputs: every file the run reads is noted, texts are decoded and
-- their lines normalised.

-- The files the run has read, by the paths it read them by.
local INPUTS = {}

-- UTF-16 files begin with their byte-order mark, little- or big-endian.
local UTF16_LE = "\255\254"
local UTF16_BE = "\254\255"

-- The encoding of every output: the UTF-16 mark of the first input, or nil when it
-- has none and its bytes go out as they came.
local OutputMark

-- A file's bytes, the file noted among the inputs; one that cannot be read ends the run.
local function Load(path)
  local data = f.load(path)
  if not data then Refuse("Cannot read " .. path .. "!") end
  INPUTS[#INPUTS + 1] = path
  return data
end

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

-- A file's text with its lines normalised. The first input sets the outputs'
-- encoding; a second one (first: the first input's text) is brought to it. A
-- UTF-16 text joined to a file without a mark goes out as UTF-8 when that file is
-- UTF-8, else as Windows-1252; the other way round, the encoder reads bytes that
-- are no UTF-8 as Windows-1252.
local function ReadText(path, first)
  local text, mark = LoadText(path)
  if not first then
    OutputMark = mark
  elseif mark and not OutputMark and a.utf(first) < strlen(first) then
    text = a.ans(text)
  end
  return NormaliseLines(text)
end
