-- Reading inputs: every file the run reads is noted, texts are decoded and
-- their lines normalised.

-- The files the run has read, by the paths it read them by.
local INPUTS = {}

-- The form of every output (a.uni's name for it): the first input's, or nil when
-- it has none and its bytes go out as they came.
local OutputForm

-- What reading a file gave, the file noted among the inputs; nil (it cannot be read)
-- ends the run.
local function Noted(path, read)
  if not read then Refuse("Cannot read " .. path .. "!") end
  INPUTS[#INPUTS + 1] = path
  return read
end

-- A file's bytes, the file noted among the inputs; one that cannot be read ends the run.
local function Load(path)
  return Noted(path, f.load(path))
end

-- A file the job copies without reading it, noted among the inputs; one that does not
-- exist ends the run here, one that cannot be read when it is copied (CopyBytes).
local function CopiedInput(path)
  if not f.chk(path) then Refuse("Cannot read " .. path .. "!") end
  INPUTS[#INPUTS + 1] = path
  return path
end

-- A file the job copies without reading it: its size as f.load would read it, the file
-- noted among the inputs; one that cannot be read ends the run.
local function SizedInput(path)
  return Noted(path, f.size(path))
end

-- A file's text: a UTF-16 or UTF-32 file's as UTF-8, its form the second result
-- (a.uni); other files' bytes as they are. A file cut off in the middle of a unit,
-- or a UTF-32 file holding no character, cannot be read.
local function LoadText(path, lone_replaced)
  local text, form = a.uni(Load(path), lone_replaced)
  if not text then Refuse("Cannot read " .. path .. "!") end
  return text, form
end

local function IsUtf8(text)
  return a.utf(text) == strlen(text)
end

-- A text without the UTF-8 byte-order mark at its start, before it changes encoding:
-- Windows-1252 has no mark, and no text of it begins with those bytes.
local function WithoutMark(text)
  if strfind(text, BYTE_ORDER_MARK) then return strsub(text, 4) end
  return text
end

-- A file's text with its lines normalised. The first input sets the outputs' form;
-- a second one (first: the first input's text) is brought to its encoding. A text
-- read from UTF-16 or UTF-32 is UTF-8; a file without a mark is UTF-8 when all of
-- it is valid UTF-8, else Windows-1252. A UTF-16 surrogate that is no half of a pair
-- stays only in a UTF-16 output.
local function ReadText(path, first)
  local keeps_lone = OutputForm and strsub(OutputForm, 1, 6) == "UTF-16"
  local text, form = LoadText(path, first and not keeps_lone)
  if not first then
    OutputForm = form
  else
    local wanted = OutputForm or IsUtf8(first)
    local given = form or IsUtf8(text)
    if wanted and not given then
      text = a.win(WithoutMark(text))
    elseif given and not wanted then
      text = a.ans(WithoutMark(text))
    end
  end
  return NormaliseLines(text)
end
