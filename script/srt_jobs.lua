-- The SRT format: numbered cues, each a timing line "START --> END" and its text. The
-- jobs read the whole text and move its timing lines by pattern substitution; Srt
-- holds the steps the tests reach.
local Srt = {}

do
  -- An SRT cue's timing line is two cue times around "-->", optionally followed by a
  -- blank and more (coordinates such as "X1:..."). A cue time has one hour digit or
  -- more, a "," or "." and one to three digits of a second's fraction; in the full
  -- form (two hour digits or more, three fraction digits) any separator, as a time
  -- code has.
  -- A cue head is a cue-number line directly followed by the start of a timing line;
  -- its match takes that in too, so the next match starts after it and a cue's
  -- number line can never be taken twice. A line of more than fifteen digits is no
  -- cue number (IsCueNumber). A timing line's cue times take runs of hour and
  -- fraction digits, whose lengths IsCueTime checks: the pattern then never backtracks
  -- and is matched item by item; a fraction run too long is no timing line, as with
  -- CUE_TIME.
  local CUE_TIME = "(%d+):(%d%d):(%d%d)([^\n])(%d%d?%d?)"
  local CUE_TIME_RUNS = "(%d+):(%d%d):(%d%d)([^\n])(%d+)"
  local ARROW = "[ \t]*%-%->[ \t]*"
  local TIMING_START = "^" .. CUE_TIME .. ARROW
  local TIMING_LINE = "\n" .. CUE_TIME_RUNS .. "(" .. ARROW .. ")" .. CUE_TIME_RUNS .. "()"
  local CUE_HEAD = "\n(%d+)\n(%d+:%d%d:%d%d[^\n]%d%d?%d?" .. ARROW .. ")"

  local function IsCueTime(hours, separator, fraction)
    if #fraction > 3 then return nil end
    return separator == "," or separator == "." or (#hours > 1 and #fraction == 3)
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
    return "\n" .. hours_1 .. ":" .. minutes_1 .. ":" .. seconds_1 .. separator_1 .. milliseconds_1 .. arrow ..
           hours_2 .. ":" .. minutes_2 .. ":" .. seconds_2 .. separator_2 .. milliseconds_2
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

  -- Where a text's first line starts: after the UTF-8 byte-order mark when it has one.
  local function FirstLineStart(text)
    if strfind(text, BYTE_ORDER_MARK) then return 4 end
    return 1
  end

  -- Whether a text holds a timing line, its first line included.
  local function HasTimingLine(text)
    local first = FirstLineStart(text)
    if strfind(text, TIMING_START, first) then
      local line_end = strfind(text, "\n", first, 1) or -1
      if HasTimingLineAfterBreak("\n" .. strsub(text, first, line_end)) then return 1 end
    end
    return HasTimingLineAfterBreak(text)
  end

  -- The timing lines of an SRT text moved by a rule; nothing else in it changes. A
  -- time in the full form keeps its separator, a short one is written in full with ",".
  local function RetimeCues(text, rule)
    local first = FirstLineStart(text)
    if strfind(text, TIMING_START, first) then  -- no line break stands before the first line
      if first > 1 then return strsub(text, 1, first - 1) .. RetimeCues(strsub(text, first), rule) end
      return strsub(RetimeCues("\n" .. text, rule), 2)
    end
    return (gsub(text, TIMING_LINE, function(hours_1, minutes_1, seconds_1, separator_1, fraction_1, arrow,
                                             hours_2, minutes_2, seconds_2, separator_2, fraction_2, after)
      if not IsTimingLine(text, hours_1, separator_1, fraction_1, hours_2, separator_2, fraction_2, after) then
        return "\n" .. hours_1 .. ":" .. minutes_1 .. ":" .. seconds_1 .. separator_1 .. fraction_1 .. arrow ..
               hours_2 .. ":" .. minutes_2 .. ":" .. seconds_2 .. separator_2 .. fraction_2
      end
      if #hours_1 < 2 or #fraction_1 ~= 3 then separator_1, fraction_1 = ",", FractionDigits(fraction_1) end
      if #hours_2 < 2 or #fraction_2 ~= 3 then separator_2, fraction_2 = ",", FractionDigits(fraction_2) end
      return TimingLineText(rule(DigitMilliseconds(hours_1, minutes_1, seconds_1, fraction_1)), separator_1, arrow,
                            rule(DigitMilliseconds(hours_2, minutes_2, seconds_2, fraction_2)), separator_2)
    end))
  end

  -- Every cue-number line of an SRT text: number -> number + shift.
  local function RenumberCues(text, shift)
    return Renumber(text, shift, CUE_HEAD, "\n")
  end

  -- The number of the last cue of an SRT text, 0 when there is none. The first cue
  -- counts too, though no line break stands before it (a byte-order mark may).
  local function LastSrtCueNumber(text)
    local last = LastCueNumber(text, CUE_HEAD)
    if last then return last end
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
  -- An SRT file's text; a file without a timing line holds no subtitles.
  local function ReadSubtitles(path, first)
    local text = ReadText(path, first)
    if not HasTimingLine(text) then NoSubtitles(path) end
    return text
  end

  -- The second file follows the first: its cues numbered on from the first's last
  -- cue and its times moved by the rule.
  local function SrtJoin(first_path, second_path, offset, factor)
    local first = ReadSubtitles(first_path)
    local second = ReadSubtitles(second_path, first)
    second = gsub(second, BYTE_ORDER_MARK, "")
    second = RenumberCues("\n" .. second .. "\n", LastSrtCueNumber(first))
    second = RetimeCues(second, ScaleAndShift(factor, offset))
    return {{write = WriteText, data = first .. second}}
  end

  -- Part 2 starts at the first cue after the offset, numbered from 1 and timed from
  -- the offset; part 1 is what comes before it.
  local function SrtCut(path, _, offset)
    local text = ReadSubtitles(path)
    local start, number = FirstCueAfter(text, offset)
    local second = strsub(text, start)
    local first = strsub(text, 1, start - 1)
    text = nil  -- only the parts are kept
    second = strsub(RenumberCues(second, 1 - number), 2)
    second = RetimeCues(second, CountFrom(offset))
    return {{write = WritePart, data = first}, {write = WritePart, data = second}}
  end

  local function SrtFix(path, _, offset, factor)
    local text = ReadSubtitles(path)
    text = RetimeCues(text, ScaleAndShift(factor, offset))  -- the read text is let go once retimed
    return {{write = WriteText, data = text}}
  end

  Srt.CueTime, Srt.HasTimingLine, Srt.RetimeCues = CueTime, HasTimingLine, RetimeCues
  Srt.LastCueNumber, Srt.FirstCueAfter, Srt.RenumberCues = LastSrtCueNumber, FirstCueAfter, RenumberCues

  RegisterFormat{
    label = "SRT",
    types = {"srt"},
    jobs = {join = SrtJoin, cut = SrtCut, fix = SrtFix},
    outputs = {join = {"Output.srt"}, cut = {"Output_1.srt", "Output_2.srt"}, fix = {"Output.srt"}},
  }
end
