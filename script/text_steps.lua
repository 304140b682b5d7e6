-- The text steps every job is made of. Every input is read whole, changed by
-- pattern substitution and written whole.

-- Text shapes. A cue-number line is a line of digits directly followed by a line
-- that begins with a time code; its match takes up that time code too, so the
-- next match starts after it and a cue's number line can never be taken twice.
-- A line of more than fifteen digits is no cue number (IsCueNumber).
local TIME = "%d%d:%d%d:%d%d.%d%d%d"
local TIME_CODE = "(%d%d):(%d%d):(%d%d)(.)(%d%d%d)"
local CUE_HEAD = "\n(%d+)\n(" .. TIME .. ")"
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

-- Retime rules, from a count of milliseconds to the new count. The second file of
-- a join and the file of a fix take count * scale + offset (a shift, or a scale
-- rounded half up by an offset of 0.5); the second part of a cut counts from the
-- offset.
local function ScaleAndShift(scale, offset)
  return function(count) return count * scale + offset end
end

local function CountFrom(offset)
  return function(count) return count - offset end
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
-- decimal ("%.0f": "%d" would wrap numbers past 32 bits). Another format's cue head
-- (head) captures the number and what follows its line break; lead is what stands
-- before the number.
local function Renumber(text, shift, head, lead)
  lead = lead or "\n"
  return (gsub(text, head or CUE_HEAD, function(number, time)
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

-- The number of the last cue-number line of a text, 0 when there is none. Cue
-- heads never overlap, so the last one is the last found in a tail of the text,
-- which grows twice as long each time until it holds one. The first cue counts
-- too, though no line break stands before it (a byte-order mark may). Another
-- format's cue head may be given (head).
local function LastCueNumber(text, head)
  local reach = 4096
  while 1 do
    local from = strlen(text) - reach + 1
    if from < 1 then from = 1 end
    local last = LastCueNumberFrom(text, from, head or CUE_HEAD)
    if last then return last end
    if from == 1 then break end
    reach = reach * 2
  end
  local _, _, first = strfind(text, "^(%d+)\n" .. TIME)
  if not first then _, _, first = strfind(text, BYTE_ORDER_MARK .. "(%d+)\n" .. TIME) end
  if first and IsCueNumber(first) then return first end
  return 0
end

-- The first cue head, in text order, whose time is after the offset: its start and
-- its number; the run is refused when there is none.
local function FirstCueAfter(text, offset)
  local start, finish, number, time = 0, 0
  repeat
    start, finish, number, time = strfind(text, CUE_HEAD, finish + 1)
    if not start then Refuse(NOTHING_AFTER_OFFSET) end
  until TimeCode(time) > offset and IsCueNumber(number)
  return start, number
end
