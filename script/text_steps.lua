-- The text steps every job is made of. Every input is read whole, changed by
-- pattern substitution and written whole.

-- Text shapes. A time code is HH:MM:SS, a separator and three digits; an index
-- has them wherever it has times.
local TIME = "%d%d:%d%d:%d%d.%d%d%d"
local TIME_CODE = "(%d%d):(%d%d):(%d%d)(.)(%d%d%d)"
local BYTE_ORDER_MARK = "^\239\187\191"

-- An SRT cue's timing line is two cue times around "-->", optionally followed by a
-- blank and more (coordinates such as "X1:..."). A cue time has one or two hour
-- digits, a "," or "." and one to three digits of a second's fraction; in the full
-- form (two hour digits, three fraction digits) any separator, as a time code has.
-- A cue head is a cue-number line directly followed by the start of a timing line;
-- its match takes that in too, so the next match starts after it and a cue's
-- number line can never be taken twice. A line of more than fifteen digits is no
-- cue number (IsCueNumber). A timing line's cue times take runs of hour and
-- fraction digits, whose lengths IsCueTime checks: the pattern then never backtracks
-- and is matched item by item; a run too long is no timing line, as with CUE_TIME.
local CUE_TIME = "(%d%d?):(%d%d):(%d%d)([^\n])(%d%d?%d?)"
local CUE_TIME_RUNS = "(%d+):(%d%d):(%d%d)([^\n])(%d+)"
local ARROW = "[ \t]*%-%->[ \t]*"
local TIMING_START = "^" .. CUE_TIME .. ARROW
local TIMING_LINE = "\n" .. CUE_TIME_RUNS .. "(" .. ARROW .. ")" .. CUE_TIME_RUNS .. "()"
local CUE_HEAD = "\n(%d+)\n(%d%d?:%d%d:%d%d[^\n]%d%d?%d?" .. ARROW .. ")"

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

-- Retime rules. rule(count, unit) moves a count of milliseconds and gives the new
-- time in whole units of `unit` milliseconds (1 when not given; 10 for hundredths),
-- rounded half up once; writers clamp it at zero. The second file of a join and the
-- file of a fix are shifted, or scaled by an exact factor (ExactFactor); the second
-- part of a cut counts from the offset.
local function Shifted(shift)
  return function(count, unit)
    if unit then return (count + shift + unit // 2) // unit end
    return count + shift
  end
end

local function ScaleAndShift(factor, shift)
  if not factor or factor == 1 then return Shifted(shift) end
  return function(count, unit) return Scaled(count, factor, unit) end
end

local function CountFrom(offset)
  return Shifted(-offset)
end

-- Every time code of a text, moved by a rule; the match hands over its fields.
local function Retime(text, rule)
  MakeDigitValues()
  return (gsub(text, TIME_CODE, function(hours, minutes, seconds, separator, milliseconds)
    return TimeCode(rule(DigitMilliseconds(hours, minutes, seconds, milliseconds)), separator)
  end))
end

local function IsCueTime(hours, separator, fraction)
  if #hours > 2 or #fraction > 3 then return nil end
  return separator == "," or separator == "." or (#hours == 2 and #fraction == 3)
end

-- A cue time's count of milliseconds, nil for text of another shape.
local function CueTime(text)
  local _, _, hours, minutes, seconds, separator, fraction = strfind(text, "^" .. CUE_TIME)
  if not hours or not IsCueTime(hours, separator, fraction) then return nil end
  return Milliseconds(hours, minutes, seconds, FractionDigits(fraction))
end

-- Whether the fields of a TIMING_LINE match in text make a timing line: two cue
-- times, and after them the end of the line or a blank.
local function IsTimingLine(text, hours_1, separator_1, fraction_1, hours_2, separator_2, fraction_2, after)
  if not IsCueTime(hours_1, separator_1, fraction_1) or not IsCueTime(hours_2, separator_2, fraction_2) then
    return nil
  end
  if after > #text then return 1 end
  local next = strbyte(text, after)
  return next == 10 or next == 32 or next == 9
end

-- A timing line from two counts of milliseconds, their separators and the arrow
-- between them, in one piece: the line is written once per cue.
local function TimingLineText(start, separator_1, arrow, finish, separator_2)
  local hours_1, minutes_1, seconds_1, milliseconds_1 = ClockFields(start)
  local hours_2, minutes_2, seconds_2, milliseconds_2 = ClockFields(finish)
  return "\n" .. TWO_DIGITS[hours_1] .. ":" .. TWO_DIGITS[minutes_1] .. ":" .. TWO_DIGITS[seconds_1] ..
         separator_1 .. THREE_DIGITS[milliseconds_1] .. arrow .. TWO_DIGITS[hours_2] .. ":" ..
         TWO_DIGITS[minutes_2] .. ":" .. TWO_DIGITS[seconds_2] .. separator_2 .. THREE_DIGITS[milliseconds_2]
end

-- Whether a text holds a timing line after one of its line breaks.
local function HasTimingLineAfterBreak(text)
  local from = 1
  while 1 do
    local start, finish, hours_1, _, _, separator_1, fraction_1, _, hours_2, _, _, separator_2, fraction_2, after =
      strfind(text, TIMING_LINE, from)
    if not start then return nil end
    if IsTimingLine(text, hours_1, separator_1, fraction_1, hours_2, separator_2, fraction_2, after) then
      return 1
    end
    from = finish + 1
  end
end

-- Whether a text holds a timing line, its first line included.
local function HasTimingLine(text)
  if strfind(text, TIMING_START) then
    local line_end = strfind(text, "\n", 1, 1) or -1
    if HasTimingLineAfterBreak("\n" .. strsub(text, 1, line_end)) then return 1 end
  end
  return HasTimingLineAfterBreak(text)
end

-- The timing lines of an SRT text moved by a rule; nothing else in it changes. A
-- time in the full form keeps its separator, a short one is written in full with ",".
local function RetimeCues(text, rule)
  MakeDigitValues()
  if strfind(text, TIMING_START) then  -- no line break stands before the first line
    return strsub(RetimeCues("\n" .. text, rule), 2)
  end
  return (gsub(text, TIMING_LINE, function(hours_1, minutes_1, seconds_1, separator_1, fraction_1, arrow,
                                           hours_2, minutes_2, seconds_2, separator_2, fraction_2, after)
    if not IsTimingLine(text, hours_1, separator_1, fraction_1, hours_2, separator_2, fraction_2, after) then
      return "\n" .. hours_1 .. ":" .. minutes_1 .. ":" .. seconds_1 .. separator_1 .. fraction_1 .. arrow ..
             hours_2 .. ":" .. minutes_2 .. ":" .. seconds_2 .. separator_2 .. fraction_2
    end
    if #hours_1 ~= 2 or #fraction_1 ~= 3 then separator_1, fraction_1 = ",", FractionDigits(fraction_1) end
    if #hours_2 ~= 2 or #fraction_2 ~= 3 then separator_2, fraction_2 = ",", FractionDigits(fraction_2) end
    return TimingLineText(rule(DigitMilliseconds(hours_1, minutes_1, seconds_1, fraction_1)), separator_1, arrow,
                          rule(DigitMilliseconds(hours_2, minutes_2, seconds_2, fraction_2)), separator_2)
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
  local _, finish, first = strfind(text, "^(%d+)\n")
  if not first then _, finish, first = strfind(text, BYTE_ORDER_MARK .. "(%d+)\n") end
  if first and IsCueNumber(first) and strfind(text, TIMING_START, finish + 1) then return first end
  return 0
end

-- The first cue head, in text order, whose time is after the offset: its start and
-- its number; the run is refused when there is none.
local function FirstCueAfter(text, offset)
  local start, finish, number, time = 0, 0
  repeat
    start, finish, number, time = strfind(text, CUE_HEAD, finish + 1)
    if not start then Refuse(NOTHING_AFTER_OFFSET) end
    time = CueTime(time)
  until time and time > offset and IsCueNumber(number)
  return start, number
end
