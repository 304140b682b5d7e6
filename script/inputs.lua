-- Reading inputs: every file the run reads is noted, texts are decoded and
-- their lines normalised.

-- The files the run has read, by the paths it read them by.
local INPUTS = {}

-- The form of every output (a.uni's name for it): the first input's, or nil when
-- it has none and its bytes go out as they came.
local OutputForm

-- A file's bytes, the file noted among the inputs; one that cannot be read ends the run.
local function Load(path)
  local data = f.load(path)
  if not data then Refuse("Cannot read " .. path .. "!") end
  INPUTS[#INPUTS + 1] = path
  return data
end

-- A file's text: a UTF-16 or UTF-32 file's as UTF-8, its form the second result
-- (a.uni); other files' bytes as they are. A file cut off in the middle of a unit,
-- or a UTF-32 file holding no character, cannot be read.
local function LoadText(path, lone_replaced)
  local text, form = a.uni(Load(path), lone_replaced)
  if not text then Refuse("Cannot read " .. path .. "!") end
  return text, form
end

-- A file's text with its lines normalised. The first input sets the outputs' form;
-- a second one (first: the first input's text) is brought to it. A UTF-16 or UTF-32
-- text joined to a file without a mark goes out as UTF-8 when that file is UTF-8,
-- else as Windows-1252; the other way round, the encoder reads bytes that are no
-- UTF-8 as Windows-1252.
local function ReadText(path, first)
  local text, form = LoadText(path)
  if not first then
    OutputForm = form
  elseif form and not OutputForm and a.utf(first) < strlen(first) then
    text = a.ans(text)
  end
  return NormaliseLines(text)
end
