-- The WebVTT format: a header block that starts "WEBVTT", then blocks
-- separated by blank lines: cues (an optional identifier line, a timing line
-- "START --> END" with optional settings, the payload) and NOTE, STYLE and REGION
-- blocks. A line that holds "-->" begins a cue even without a blank line before it.
-- The jobs work on the text led by a line break, so that a line break stands before
-- every line; a block starts at the line break before its first line.

do
  -- A time, HH:MM:SS.mmm (any number of hour digits) or MM:SS.mmm, is taken by a
  -- pattern that never has to go back, which keeps the jobs fast: digits, ":", two
  -- digits, ":", "." or ",", two digits, then points or commas and digits; VttCount
  -- sorts out the forms. A timing line: blanks, a time, the arrow, a time; settings
  -- may follow. VTT_TIMING_SPAN takes it with the positions where its match starts and
  -- ends; a timestamp tag (VTT_TAG) is a time in "<" and ">", with its position.
  local VTT_TIME = "(%d+):(%d%d)([:.,])(%d%d)([.,]*)(%d*)"
  local VTT_TIMING = "\n([ \t]*)" .. VTT_TIME .. "([ \t]*%-%->[ \t]*)" .. VTT_TIME
  local VTT_TIMING_SPAN = "()" .. VTT_TIMING .. "()"
  local VTT_TAG = "()<" .. VTT_TIME .. ">"
  -- Minutes and seconds with a fraction of one digit ("00:09.5", MINUTES_TENTHS) leave
  -- one digit where the pattern takes two. Such a timing line holds an arrow that no
  -- match of VTT_TIMING holds; only then are timing lines taken by the patterns that
  -- take one digit or two there: the same captures, but matching them may go back,
  -- which costs.
  local MINUTES_TENTHS = "%d%d:%d%d[.,]%d[^%d]"
  local VTT_SHORT_TIME = "(%d+):(%d%d)([:.,])(%d%d?)([.,]*)(%d*)"
  local VTT_SHORT_TIMING = "\n([ \t]*)" .. VTT_SHORT_TIME .. "([ \t]*%-%->[ \t]*)" .. VTT_SHORT_TIME
  local VTT_SHORT_TIMING_SPAN = "()" .. VTT_SHORT_TIMING .. "()"
  -- An identifier of digits, after a blank line and before a timing line.
  local VTT_CUE_HEAD = "\n\n(%d+)\n([ \t]*[%d:.,]+[ \t]*%-%->)"

  -- The count of milliseconds of a time's captures, and 1 when it has hours; nil when
  -- they make no time. Hours come with minutes and seconds of two digits, minutes alone
  -- with two digits; minutes and seconds stay below 60. Beside WebVTT's "." and three
  -- digits, a time may have the forms an SRT cue time has: "," or ".", one to three
  -- digits of a decimal fraction ("5" is 500 ms). Minutes and seconds have their
  -- fraction's digits in the fourth and last captures. The fields are read from
  -- DIGIT_VALUES.
  local function VttCount(first, second, separator, third, dot, fraction)
    if separator == ":" then
      if dot ~= "." or #fraction ~= 3 then
        if (dot ~= "," and dot ~= ".") or fraction == "" or #fraction > 3 then return nil end
        fraction = FractionDigits(fraction)
      end
      local minutes, seconds = DIGIT_VALUES[second], DIGIT_VALUES[third]
      if minutes < 60 and seconds < 60 then
        return (DIGIT_VALUES[first] or first) * 3600000 + minutes * 60000 + seconds * 1000 + DIGIT_VALUES[fraction], 1
      end
    elseif dot == "" and #first == 2 then
      local minutes, seconds, milliseconds = DIGIT_VALUES[first], DIGIT_VALUES[second]
      if #fraction == 1 and #third == 2 then
        milliseconds = DIGIT_VALUES[third] * 10 + DIGIT_VALUES[fraction]
      elseif #third + #fraction < 4 then
        milliseconds = DIGIT_VALUES[FractionDigits(third .. fraction)]
      end
      if milliseconds and minutes < 60 and seconds < 60 then return minutes * 60000 + seconds * 1000 + milliseconds end
    end
  end

  -- VttCount for the captures of the patterns that take one digit or two where the
  -- seconds of a time with hours stand.
  local function VttShortCount(first, second, separator, third, dot, fraction)
    if separator == ":" and #third ~= 2 then return nil end
    return VttCount(first, second, separator, third, dot, fraction)
  end

  -- A rule's count as the fields of a time, the fraction dropped and never below zero:
  -- hours (two digits or more) and the ":" after them, minutes, seconds, milliseconds.
  -- Hours are written when the count reaches an hour or hours is set, else they and
  -- their ":" are empty (MM:SS.mmm). The caller joins the fields with the rest of its
  -- text, in one piece.
  local function VttFields(count, hours)
    count = WholeCount(count)
    local minutes, seconds, milliseconds = TWO_DIGITS[count // 60000 % 60], TWO_DIGITS[count // 1000 % 60],
                                           THREE_DIGITS[count % 1000]
    if not hours and count < 3600000 then return "", "", minutes, seconds, milliseconds end
    local whole_hours = count // 3600000
    return TWO_DIGITS[whole_hours] or format("%.0f", whole_hours), ":", minutes, seconds, milliseconds
  end

  -- The start and end of a timing line that strfind found (its results) with the
  -- pattern whose times count reads: where it starts and its match ends, then its
  -- start time; nil when none was found.
  local function TimingAt(count, at, finish, _, first1, second1, separator1, third1, dot1, fraction1, _,
                          first2, second2, separator2, third2, dot2, fraction2)
    if not at then return nil end
    local start = count(first1, second1, separator1, third1, dot1, fraction1)
    if start and count(first2, second2, separator2, third2, dot2, fraction2) then return at, finish, start end
    return at, finish
  end

  -- The times of every timing line, and of the timestamp tags ("<00:00:05.000>") in
  -- cue payloads, moved by the rule and written in WebVTT's form; the second result is
  -- the number of cues. A line with "-->" whose times are no times is no cue and stays
  -- as it is; tags elsewhere (identifiers, settings, notes, styles, the header), and
  -- tags in the forms of SRT times, stay too.
  local function VttRetime(text, rule)
    -- Where each cue's timing line match ends in the retimed text, kept when there are
    -- tags: the retimed lines' lengths are added up as they are written.
    local tagged = strfind(text, "<%d")
    -- Retimed(pattern, count) gives the text and the number of matches, each of which
    -- holds one arrow. A text with more arrows and a time of minutes and tenths is
    -- retimed again by the patterns that take such times. The arrows are counted first,
    -- so that the count's copy of the text is let go before the text is retimed.
    local _, arrows = gsub(text, "%-%->", "-->")
    local cues, shift, ends
    local function Retimed(timing_span, count)
      cues, shift, ends = 0, 0, {}
      return gsub(text, timing_span, function(at, blanks, first1, second1, separator1, third1, dot1, fraction1,
                                              arrow, first2, second2, separator2, third2, dot2, fraction2, after)
        local start, start_hours = count(first1, second1, separator1, third1, dot1, fraction1)
        local finish, finish_hours = count(first2, second2, separator2, third2, dot2, fraction2)
        if not start or not finish then
          return "\n" .. blanks .. first1 .. ":" .. second1 .. separator1 .. third1 .. dot1 .. fraction1 .. arrow ..
                 first2 .. ":" .. second2 .. separator2 .. third2 .. dot2 .. fraction2
        end
        cues = cues + 1
        local hours1, colon1, minutes1, seconds1, milliseconds1 = VttFields(rule(start), start_hours)
        local hours2, colon2, minutes2, seconds2, milliseconds2 = VttFields(rule(finish), finish_hours)
        local line = "\n" .. blanks .. hours1 .. colon1 .. minutes1 .. ":" .. seconds1 .. "." .. milliseconds1 ..
                     arrow .. hours2 .. colon2 .. minutes2 .. ":" .. seconds2 .. "." .. milliseconds2
        if tagged then
          shift = shift + strlen(line) - (after - at)
          ends[cues] = after + shift - 1
        end
        return line
      end)
    end
    local retimed, timings = Retimed(VTT_TIMING_SPAN, VttCount)
    if timings < arrows and strfind(text, MINUTES_TENTHS) then
      retimed = nil
      retimed = Retimed(VTT_SHORT_TIMING_SPAN, VttShortCount)
    end
    text, retimed = retimed, nil
    if not tagged then return text, cues end
    -- A tag is in a payload when the last cue whose timing line match ends before it
    -- has its line end before the tag, and neither a blank line nor another arrow
    -- stands between that line end and the tag.
    local nowhere = strlen(text) + 1
    local cue, payload, stop = 0, nowhere, nowhere
    return (gsub(text, VTT_TAG, function(at, first, second, separator, third, dot, fraction)
      if ends[cue + 1] and ends[cue + 1] < at then
        repeat cue = cue + 1 until not ends[cue + 1] or ends[cue + 1] >= at
        payload = strfind(text, "\n", ends[cue], 1) or nowhere
        stop = strfind(text, "\n\n", payload, 1) or nowhere
        local arrow = strfind(text, "-->", payload, 1)
        if arrow and arrow < stop then stop = arrow end
      end
      -- Only a time in WebVTT's own form: hours with "." and three digits, or minutes
      -- and seconds with "." and three digits (two of them in the fourth capture).
      local count, hours = VttCount(first, second, separator, third, dot, fraction)
      if payload < at and at < stop and count and
         ((dot == "." and #fraction == 3) or (separator == "." and dot == "" and #fraction == 1)) then
        local whole_hours, colon, minutes, seconds, milliseconds = VttFields(rule(count), hours)
        return "<" .. whole_hours .. colon .. minutes .. ":" .. seconds .. "." .. milliseconds .. ">"
      end
      return "<" .. first .. ":" .. second .. separator .. third .. dot .. fraction .. ">"
    end)), cues
  end

  -- The next cue, from position from: where its timing line starts and its match ends,
  -- and its start time; nil when there is none.
  local function NextCue(text, from)
    while 1 do
      local at, finish, start = TimingAt(VttCount, strfind(text, VTT_TIMING, from))
      local arrow = strfind(text, "-->", from, 1)
      if arrow and (not at or arrow < at) then
        at, finish, start = TimingAt(VttShortCount, strfind(text, VTT_SHORT_TIMING, from))
      end
      if not at then return nil end
      if start then return at, finish, start end
      from = finish + 1
    end
  end

  -- Where the block of the timing line at `at` starts: before its identifier, a line
  -- between a blank line and the timing line that holds no arrow, or at the timing
  -- line itself.
  local function CueStart(text, at)
    local line = at
    while line > 1 and strbyte(text, line - 1) ~= 10 do line = line - 1 end
    if line == at or line < 3 or strbyte(text, line - 2) ~= 10 then return at end
    local arrow = strfind(text, "-->", line, 1)
    if arrow and arrow < at then return at end
    return line - 1
  end

  -- The blocks before the first cue (which starts at first_cue), as two texts of
  -- whole lines with a blank line between blocks: the header with the STYLE and
  -- REGION blocks, and the others (notes).
  local function VttPreamble(text, first_cue)
    local preamble = strsub(text, 2, first_cue) .. "\n"
    local settings, others = {}, {}
    local from = 1
    while 1 do
      local _, blanks_end = strfind(preamble, "^\n*", from)
      if blanks_end >= strlen(preamble) then break end
      local block_end = strfind(preamble, "\n\n", blanks_end + 1, 1)
      local block = strsub(preamble, blanks_end + 1, block_end)
      if (from == 1 and (strfind(block, "^WEBVTT[ \t\n]") or strfind(block, "^\239\187\191WEBVTT[ \t\n]")))
          or strfind(block, "^STYLE[ \t]*\n") or strfind(block, "^REGION[ \t]*\n") then
        settings[#settings + 1] = block
      else
        others[#others + 1] = block
      end
      from = block_end + 1
    end
    return a.str(settings, "\n"), a.str(others, "\n")
  end

  -- The second file's cues and notes follow the first file: numbered identifiers go
  -- on from the first file's last one, times move by the rule. Its header, STYLE and
  -- REGION blocks are left out: they may stand only before the first cue.
  local function VttJoin(first_path, second_path, offset, factor)
    local first = ReadText(first_path)
    local second = "\n" .. gsub(ReadText(second_path, first), BYTE_ORDER_MARK, "")
    first = "\n" .. first
    if not NextCue(first, 1) then NoSubtitles(first_path) end
    local second_cue = NextCue(second, 1)
    if not second_cue then NoSubtitles(second_path) end
    local body_start = CueStart(second, second_cue)
    local _, notes = VttPreamble(second, body_start)
    second = strsub(second, body_start)
    if notes ~= "" then second = "\n" .. notes .. second end
    second = Renumber("\n" .. second, LastCueNumber(first, VTT_CUE_HEAD) or 0, VTT_CUE_HEAD, "\n\n")
    second = VttRetime(second, ScaleAndShift(factor, offset))
    return {{write = WriteText, data = strsub(first, 2) .. strsub(second, 2)}}
  end

  -- Part 1 is everything before the first cue that starts after the offset; part 2
  -- the header, STYLE and REGION blocks, then that cue and all after it, timed from
  -- the offset, numbered identifiers from 1.
  local function VttCut(path, _, offset)
    local text = "\n" .. ReadText(path)
    local at, finish, start = NextCue(text, 1)
    if not at then NoSubtitles(path) end
    local first_cue = at
    while start <= offset do
      at, finish, start = NextCue(text, finish + 1)
      if not at then Refuse(NOTHING_AFTER_OFFSET) end
    end
    local settings = VttPreamble(text, CueStart(text, first_cue))
    local cut = CueStart(text, at)
    local first = strsub(text, 2, cut - 1)
    local second = "\n" .. strsub(text, cut)
    text = nil  -- only the parts are kept
    local number
    finish = 0
    repeat
      _, finish, number = strfind(second, VTT_CUE_HEAD, finish + 1)
    until not number or IsCueNumber(number)
    if number then second = Renumber(second, 1 - number, VTT_CUE_HEAD, "\n\n") end
    second = VttRetime(second, CountFrom(offset))
    if settings == "" then second = strsub(second, 3) else second = settings .. strsub(second, 2) end
    return {{write = WritePart, data = first}, {write = WritePart, data = second}}
  end

  local function VttFix(path, _, offset, factor)
    local text, cues = VttRetime("\n" .. ReadText(path), ScaleAndShift(factor, offset))
    if cues == 0 then NoSubtitles(path) end
    return {{write = WriteText, data = strsub(text, 2)}}
  end

  RegisterFormat{
    label = "VTT",
    types = {"vtt"},
    jobs = {join = VttJoin, cut = VttCut, fix = VttFix},
    outputs = {join = {"Output.vtt"}, cut = {"Output_1.vtt", "Output_2.vtt"}, fix = {"Output.vtt"}},
  }
end
