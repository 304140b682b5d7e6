-- What the text formats share: line ends, and the numbers of cues that have them.
-- Every input is read whole, changed by pattern substitution and written whole.

local BYTE_ORDER_MARK = "^\239\187\191"

-- Where a text ends without the line breaks at its end (walked back from the end:
-- a pattern anchored only at the end would be tried at every position), or its
-- part up to position last.
local function TextEnd(text, last)
  last = last or strlen(text)
  while last > 0 and strbyte(text, last) == 10 do last = last - 1 end
  return last
end

local function TrimEnd(text)
  return strsub(text, 1, TextEnd(text))
end

-- A text with LF line ends and exactly one line break at its end (cut from the
-- text when it has one: one copy, or none when it is so already).
local function NormaliseLines(text)
  text = gsub(text, "\r\n", "\n")
  text = gsub(text, "\n\r", "\n")
  text = gsub(text, "\r", "\n")
  local last = TextEnd(text)
  if last < strlen(text) then return strsub(text, 1, last + 1) end
  return text .. "\n"
end

-- A cue number has at most fifteen digits: sums stay exact in doubles.
local function IsCueNumber(number)
  return strlen(number) <= 15
end

-- Renumbers every cue-number line of a text: number -> number + shift, in plain
-- decimal ("%.0f": "%d" would wrap numbers past 32 bits). A format's cue head (head)
-- captures the number and what follows its line break; lead is what stands before
-- the number.
local function Renumber(text, shift, head, lead)
  return (gsub(text, head, function(number, time)
    if IsCueNumber(number) then number = format("%.0f", number + shift) end
    return lead .. number .. "\n" .. time
  end))
end

-- The number of the last cue head at or after position from, nil when none.
local function LastCueNumberFrom(text, from, head)
  local last
  while 1 do
    local start, finish, number = strfind(text, head, from)
    if not start then return last end
    if IsCueNumber(number) then last = number end
    from = finish + 1
  end
end

-- The number of the last cue head (a format's pattern) of a text, nil when there is
-- none. Cue heads never overlap, so the last one is the last found in a tail of the
-- text, which grows twice as long each time until it holds one.
local function LastCueNumber(text, head)
  local reach = 4096
  while 1 do
    local from = strlen(text) - reach + 1
    if from < 1 then from = 1 end
    local last = LastCueNumberFrom(text, from, head)
    if last or from == 1 then return last end
    reach = reach * 2
  end
end
