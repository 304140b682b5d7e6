-- The ASS and SSA formats: sections ("[Script Info]", "[V4+ Styles]", or
-- "[V4 Styles]" in SSA, "[Events]", "[Fonts]", "[Graphics]", ...) of "Key: value"
-- lines. A "Format:" line names the fields of the lines below it; an event line
-- ("Dialogue:", "Comment:", ...) has that many fields, the last (the text) holding
-- any commas. Times are H:MM:SS.cc: the digits after the point are read as a
-- count of hundredths of a second however many there are ("1.5" is 1.05 s,
-- "2.125" is 3.25 s), and a time a job moves is written with two. Like the WebVTT
-- jobs, these work on the text led by a line break. Ass holds the steps the tests
-- reach.
local Ass = {}

do
  -- An event time: blanks, H:MM:SS.c..., blanks; each part captured.
  local ASS_TIME = "([ \t]*)(%d+):(%d%d):(%d%d)%.(%d+)([ \t]*)"

  -- What a field that one Format has and the other lacks gets in a join: a text
  -- field nothing, a time zero, a scale 100 (0 would hide the text), any other number 0.
  local FIELD_DEFAULTS = {name = "", fontname = "", style = "", actor = "", effect = "", text = "",
                          start = "0:00:00.00", ["end"] = "0:00:00.00", scalex = "100", scaley = "100",
                          marked = "Marked=0"}

  -- An event time's count of milliseconds, its fields read from DIGIT_VALUES
  --; hours and hundredths of more than three digits are read as a
  -- number.
  local function EventCount(hours, minutes, seconds, hundredths)
    return (DIGIT_VALUES[hours] or hours) * 3600000 + DIGIT_VALUES[minutes] * 60000 + DIGIT_VALUES[seconds] * 1000 +
           (DIGIT_VALUES[hundredths] or hundredths) * 10
  end

  -- An event time's hundredths moved by the rule, never below zero.
  local function Hundredths(rule, hours, minutes, seconds, hundredths)
    return WholeCount(rule(EventCount(hours, minutes, seconds, hundredths), 10))
  end

  -- Hours as written in an event time: in plain decimal, without leading zeros.
  local function EventHours(hours)
    return DIGITS[hours] or TWO_DIGITS[hours] or format("%.0f", hours)
  end

  -- An event line up to its second time (as its pattern captures it) with its times
  -- moved by the rule, then tail (the comma after that time and what follows it).
  local function MovedEvent(rule, head, lead1, hours1, minutes1, seconds1, hundredths1, trail1, between,
                            lead2, hours2, minutes2, seconds2, hundredths2, trail2, tail)
    local first = Hundredths(rule, hours1, minutes1, seconds1, hundredths1)
    local second = Hundredths(rule, hours2, minutes2, seconds2, hundredths2)
    return "\n" .. head .. lead1 .. EventHours(first // 360000) .. ":" .. TWO_DIGITS[first // 6000 % 60] .. ":" ..
           TWO_DIGITS[first // 100 % 60] .. "." .. TWO_DIGITS[first % 100] .. trail1 .. between .. lead2 ..
           EventHours(second // 360000) .. ":" .. TWO_DIGITS[second // 6000 % 60] .. ":" ..
           TWO_DIGITS[second // 100 % 60] .. "." .. TWO_DIGITS[second % 100] .. trail2 .. tail
  end

  -- Pieces of text as one text: the piece itself when there is one, a single
  -- concatenation when there are few.
  local function Joined(p)
    if #p == 1 then return p[1] end
    if #p > 9 then return a.str(p) end
    return (p[1] or "") .. (p[2] or "") .. (p[3] or "") .. (p[4] or "") .. (p[5] or "") .. (p[6] or "") ..
           (p[7] or "") .. (p[8] or "") .. (p[9] or "")
  end

  -- The sections of a text, in order: name (lower case), first (the line break before
  -- the "[Name]" line), body (the line break after it) and last (its last character).
  -- In [Fonts] and [Graphics], whose data lines are made of the characters "!" to "`"
  -- only, a "[...]" line starts a section only when it holds another character, as
  -- every section name does (a lower-case letter or a blank).
  local function AssSections(text)
    local sections, section, from = {}, nil, 1
    while 1 do
      local at = strfind(text, "\n[", from, 1)
      if not at then break end
      local _, line_end, name = strfind(text, "^%[([^\n]*)%][ \t]*\n", at + 1)
      if name and (not section or (section.name ~= "fonts" and section.name ~= "graphics")
                   or strfind(name, "[^!-`]")) then
        if section then section.last = at - 1 end
        section = {name = strlower(name), first = at, body = line_end}
        sections[#sections + 1] = section
      end
      from = at + 1
    end
    if section then section.last = strlen(text) end
    return sections
  end

  -- A section's Format: the names of its fields in order (lower case, without blanks)
  -- and the place of each; nil when it has no Format line.
  local function SectionFormat(text, section)
    local at, _, line = strfind(text, "\nFormat:([^\n]*)", section.body)
    if not at or at > section.last then return nil end
    local names, places = {}, {}
    gsub(line .. ",", "[ \t]*([^,]-)[ \t]*,", function(name)
      name = strlower(name)
      names[#names + 1] = name
      places[name] = places[name] or #names
    end)
    return {names = names, places = places}
  end

  -- The pattern of an event line under a Format (Start second and End third without
  -- one): it captures the line from its key to its first time field, that time's parts,
  -- the fields between, the other time's parts and the comma after it (the text comes
  -- last); a line whose times are no times is no event. With whole set, the pattern
  -- takes the rest of the line too, in the last capture. The second result tells
  -- whether Start is the first time field; nil when the Format lacks Start or End.
  local function EventPattern(form, whole)
    local start, finish = 2, 3
    if form then start, finish = form.places.start, form.places["end"] end
    if not start or not finish then return nil end
    local low, high = start, finish
    if low > high then low, high = high, low end
    return "\n(%a+:" .. strrep("[^,\n]*,", low - 1) .. ")" .. ASS_TIME .. "(" ..
           strrep(",[^,\n]*", high - low - 1) .. ",)" .. ASS_TIME .. (whole and "(,[^\n]*)" or "(,)"),
           start < finish
  end

  -- ScaledEventTags(events, anchored, factor): a text of event lines (led by a line
  -- break) with the times of the override tags of every event (a line the anchored
  -- event pattern takes) scaled by a factor, each rounded half up to its own unit.
  local ScaledEventTags

  do
    -- Override tags whose arguments count time from an event's start, with the place
    -- of the tag and the times captured: \t(t1,t2,...) and \move(x1,y1,x2,y2,t1,t2)
    -- in milliseconds; \fad(in,out) and \fade(a1,a2,a3,t1,t2,t3,t4) in milliseconds
    -- too, either name taking either form (its arguments captured whole, then read as
    -- one of the two); and \k, \K, \kf and \ko, each a karaoke syllable's length in
    -- hundredths (then the place after it). No argument reaches past its block.
    local TAG_TIME = "[ \t]*,[ \t]*"
    local TAG_ARGUMENT = "[^,%){}]*,"
    local TRANSFORM_TIMES = "()(\\t%([ \t]*)(%d+)(" .. TAG_TIME .. ")(%d+)([ \t]*,)"
    local MOVE_TIMES = "()(\\move%(" .. strrep(TAG_ARGUMENT, 4) .. "[ \t]*)(%d+)(" .. TAG_TIME .. ")(%d+)([ \t]*%))"
    local FADE = "()(\\fade?%()([^%){}]*)(%))"
    local FADE_TIMES = "^([ \t]*)(%d+)(" .. TAG_TIME .. ")(%d+)([ \t]*)$"
    local FULL_FADE_TIMES = "^(" .. strrep(TAG_ARGUMENT, 3) .. "[ \t]*)(%d+)(" .. TAG_TIME .. ")(%d+)(" .. TAG_TIME ..
                            ")(%d+)(" .. TAG_TIME .. ")(%d+)([ \t]*)$"
    local KARAOKE = "()(\\[kK][fo]?)(%d+)()"

    -- Whether a place of the text FollowBlocks was given lies in an override block ("{"
    -- up to the next "}"), for places asked in increasing order: the blocks are
    -- followed along from the last one found.
    local block_text, block_open, block_close

    local function FollowBlocks(text)
      block_text, block_open, block_close = text, 0, 0
    end

    local function InBlock(at)
      while block_close and at > block_close do
        block_open = strfind(block_text, "{", block_close + 1, 1)
        block_close = block_open and strfind(block_text, "}", block_open + 1, 1)
      end
      return block_close and at > block_open
    end

    -- A tag's time as a count: nil for more than nine digits, no time a renderer keeps
    -- (such a time is left as it is).
    local function TagCount(digits)
      return DIGIT_VALUES[digits] or strlen(digits) <= 9 and digits + 0 or nil
    end

    -- The replacements of the tags with millisecond times, under the factor
    -- ScaledEventTags sets.
    local tag_factor

    local function TagTime(digits)
      local count = TagCount(digits)
      return count and Scaled(count, tag_factor) or digits
    end

    local function TwoTagTimes(at, head, t1, between, t2, tail)
      if not InBlock(at) then return head .. t1 .. between .. t2 .. tail end
      return head .. TagTime(t1) .. between .. TagTime(t2) .. tail
    end

    local function FadeTimes(at, head, arguments, tail)
      if InBlock(at) then
        local _, _, lead, t1, between, t2, trail = strfind(arguments, FADE_TIMES)
        if lead then
          arguments = lead .. TagTime(t1) .. between .. TagTime(t2) .. trail
        else
          local _, _, alphas, t1, comma1, t2, comma2, t3, comma3, t4, trail = strfind(arguments, FULL_FADE_TIMES)
          if alphas then
            arguments = alphas .. TagTime(t1) .. comma1 .. TagTime(t2) .. comma2 .. TagTime(t3) .. comma3 ..
                        TagTime(t4) .. trail
          end
        end
      end
      return head .. arguments .. tail
    end

    -- A text with the millisecond times of one kind of tag scaled, when it holds the
    -- kind's start.
    local function ScaledTagTimes(text, start, pattern, replace)
      if not strfind(text, start, 1, 1) then return text end
      FollowBlocks(text)
      return (gsub(text, pattern, replace))
    end

    -- The karaoke lengths of an event's text scaled by a factor as running totals: each
    -- syllable's scaled end (counted from the event's start) less the one before it, so
    -- that the syllables add up to the scaled whole. A length with a point is left as
    -- it is. A tag directly between "{" and "}" is in a block without a look further.
    local function ScaledKaraoke(text, factor)
      local ended, scaled_end, last = 0, 0, strlen(text)
      FollowBlocks(text)
      return (gsub(text, KARAOKE, function(at, tag, digits, after)
        local next_byte = after <= last and strbyte(text, after)
        if next_byte == 46 then return tag .. digits end
        if (next_byte ~= 125 or at == 1 or strbyte(text, at - 1) ~= 123) and not InBlock(at) then return tag .. digits end
        local count = TagCount(digits)
        if not count then return tag .. digits end
        ended = ended + count
        local now = Scaled(ended, factor)
        now, scaled_end = now - scaled_end, now
        return tag .. now
      end))
    end

    -- The last line break of a text before place at, found on from a line break at
    -- known (nil when unknown) when that is near, else from a little before at, and
    -- further back while there is none; nil when there is none.
    local function LineBreakBefore(text, at, known)
      local back = 128
      while 1 do
        if not known or at - known >= 1024 then
          known = at - back
          if known < 1 then known = 1 end
        end
        local found = strbyte(text, known) == 10 and known or strfind(text, "\n", known, 1)
        if found and found < at then
          while 1 do
            local next_break = strfind(text, "\n", found + 1, 1)
            if not next_break or next_break >= at then return found end
            found = next_break
          end
        end
        if known == 1 then return nil end
        known, back = nil, back * 8
      end
    end

    -- The kinds of tags that count time: the pattern of where each starts, the texts
    -- one of which a text holds when it holds such a start (a plain search costs far
    -- less than a pattern's), and what scales the times of that kind in an event's
    -- fields.
    local TAG_KINDS = {
      {"\\t%(", {"\\t("}, function(fields) return ScaledTagTimes(fields, "\\t(", TRANSFORM_TIMES, TwoTagTimes) end},
      {"\\move%(", {"\\move("}, function(fields) return ScaledTagTimes(fields, "\\move(", MOVE_TIMES, TwoTagTimes) end},
      {"\\fad", {"\\fad"}, function(fields) return ScaledTagTimes(fields, "\\fad", FADE, FadeTimes) end},
      {"\\[kK]", {"\\k", "\\K"}, function(fields) return ScaledKaraoke(fields, tag_factor) end},
    }

    -- One substitution for each kind of tag the text holds takes each line from where
    -- that kind first starts in it (the line's text before that is left as it is), so
    -- lines without tags cost only the search.
    function ScaledEventTags(events, anchored, factor)
      tag_factor = factor
      for i = 1, #TAG_KINDS do
        local start, texts, scale = TAG_KINDS[i][1], TAG_KINDS[i][2], TAG_KINDS[i][3]
        if strfind(events, texts[1], 1, 1) or texts[2] and strfind(events, texts[2], 1, 1) then
          local known
          events = gsub(events, "()(" .. start .. "[^\n]*)", function(at, rest)
            local line = LineBreakBefore(events, at, known)
            known = at + strlen(rest)
            local _, head_end = strfind(events, anchored, line or at)
            if not head_end then return rest end
            local fields = scale(strsub(events, head_end + 1, known - 1))
            if head_end < at then return strsub(fields, at - head_end) end
            return strsub(events, at, head_end) .. fields
          end)
        end
      end
      return events
    end
  end

  -- The start and end of every event line of a text (lines of an [Events] section
  -- under form) moved by the rule; with a factor (a scale), the times of the override
  -- tags in their texts scaled too.
  local function RetimeEvents(events, form, rule, factor)
    local pattern = EventPattern(form)
    if not pattern then return events end
    if factor then events = ScaledEventTags(events, "^" .. gsub(pattern, "[()]", ""), factor) end
    return (gsub(events, pattern, function(...) return MovedEvent(rule, ...) end))
  end

  -- Whether an [Events] section holds an event.
  local function HasEvent(text, section)
    local pattern = EventPattern(SectionFormat(text, section))
    local at = pattern and strfind(text, pattern, section.body)
    return at and at <= section.last
  end

  -- The sections of a text and its [Events] sections; a text without an event is
  -- refused.
  local function AssParts(text, path)
    local sections, events, found = AssSections(text), {}, nil
    for i = 1, #sections do
      if sections[i].name == "events" then
        events[#events + 1] = sections[i]
        found = found or HasEvent(text, sections[i])
      end
    end
    if not found then NoSubtitles(path) end
    return sections, events
  end

  -- A text (without the line break that leads it) with each [Events] section replaced
  -- by what change makes of it (its text, from the line break after its "[Events]"
  -- line, and its Format).
  local function EachEvents(text, events, change)
    local pieces, from = {}, 2
    for i = 1, #events do
      pieces[#pieces + 1] = strsub(text, from, events[i].body - 1)
      pieces[#pieces + 1] = change(strsub(text, events[i].body, events[i].last), SectionFormat(text, events[i]))
      from = events[i].last + 1
    end
    pieces[#pieces + 1] = strsub(text, from)
    return Joined(pieces)
  end

  -- Where the last line of a section whose key (the letters before its ":") is
  -- accepted ends; nil when there is none. The last line with text is tried first.
  local function LastKeyLineEnd(text, section, accept)
    local last = TextEnd(text, section.last)
    local line = last
    while strbyte(text, line - 1) ~= 10 do line = line - 1 end
    local _, _, key = strfind(text, "^(%a+):", line)
    if key and accept(key) then return last end
    local found, from = nil, section.body
    while 1 do
      local at, _, key = strfind(text, "\n(%a+):", from)
      if not at or at > section.last then return found end
      if accept(key) then found = strfind(text, "\n", at + 1, 1) - 1 end
      from = at + 1
    end
  end

  -- "Key: value" lines (with their leading line breaks) written in another Format's
  -- field order, when the two differ.
  local function Reordered(lines, from, to)
    if not from or not to or a.str(from.names, ",") == a.str(to.names, ",") then return lines end
    return (gsub(lines, "\n(%a+:)[ \t]*([^\n]*)", function(key, value)
      local fields, at = {}, 1
      for i = 1, #from.names - 1 do
        local comma = strfind(value, ",", at, 1)
        if not comma then break end
        fields[i] = strsub(value, at, comma - 1)
        at = comma + 1
      end
      fields[#fields + 1] = strsub(value, at)
      local out = {}
      for i = 1, #to.names do
        local name = to.names[i]
        out[i] = (from.places[name] and fields[from.places[name]]) or FIELD_DEFAULTS[name] or "0"
      end
      return "\n" .. key .. " " .. a.str(out, ",")
    end))
  end

  -- The style lines of a section, by name: names[name] is set for each, and the lines
  -- whose names are not yet set are added to list (when given).
  local function StyleLines(text, section, names, list)
    local form = SectionFormat(text, section)
    local place = form and form.places.name or 1
    local from = section.body
    while 1 do
      local at, finish, value = strfind(text, "\nStyle:([^\n]*)", from)
      if not at or at > section.last then return form end
      local fields = {}
      gsub(value .. ",", "([^,]*),", function(field) fields[#fields + 1] = field end, place)
      local _, _, name = strfind(fields[place] or "", "^[ \t]*(.-)[ \t]*$")
      if list and not names[name] then list[#list + 1] = strsub(text, at, finish) end
      names[name] = 1
      from = finish + 1
    end
  end

  -- The entries of a [Fonts] or [Graphics] section, each from its key line
  -- ("fontname:" or "filename:") to the next, blank lines at its end left out.
  local function Entries(text, section, key, list)
    local at = strfind(text, "\n" .. key .. ":", section.body, 1)
    while at and at <= section.last do
      local next_at = strfind(text, "\n" .. key .. ":", at + 1, 1)
      local last = section.last
      if next_at and next_at <= last then last = next_at - 1 end
      list[#list + 1] = TrimEnd(strsub(text, at, last))
      at = next_at
    end
    return list
  end

  -- The name an entry of Entries gives on its key line, and where it starts and ends.
  local function EntryName(entry)
    local line_end = strfind(entry, "\n", 2, 1) or strlen(entry) + 1
    local _, _, from, name, to = strfind(strsub(entry, 1, line_end - 1), "^\n[^:]*:[ \t]*()(.-)()[ \t]*$")
    return name, from, to
  end

  -- The first name of a name's shape that used (names in lower case) lacks: the
  -- digits before its extension counted on ("AAA_0.ttf" gives "AAA_1.ttf"), or, when
  -- there are none, "_1", "_2", ... put before the extension ("logo.png" gives
  -- "logo_1.png").
  local function FreeName(name, used)
    -- A text of decimal digits counted on by one ("09" to "10", "99" to "100").
    local function NextDigits(digits)
      local at = strlen(digits)
      while at > 0 and strbyte(digits, at) == 57 do at = at - 1 end
      if at == 0 then return "1" .. strrep("0", strlen(digits)) end
      return strsub(digits, 1, at - 1) .. strchar(strbyte(digits, at) + 1) .. strrep("0", strlen(digits) - at)
    end
    local _, _, stem, digits, extension = strfind(name, "^(.-)(%d*)(%.[^.]*)$")
    if not stem then
      _, _, stem, digits = strfind(name, "^(.-)(%d*)$")
      extension = ""
    end
    if digits == "" then stem, digits = stem .. "_", "0" end
    repeat
      digits = NextDigits(digits)
      name = stem .. digits .. extension
    until not used[strlower(name)]
    return name
  end

  -- The lines of a section (from the line break after its "[Name]" line) without its
  -- Format lines.
  local function LinesBesideFormat(text, section)
    local pieces, from, last = {}, section.body, section.last
    while 1 do
      local at = strfind(text, "\nFormat:", from, 1)
      if not at or at + 7 > last then break end
      if at > from then pieces[#pieces + 1] = strsub(text, from, at - 1) end
      local line_end = strfind(text, "\n", at + 1, 1)
      from = line_end and line_end <= last and line_end or last + 1
    end
    if from <= last or #pieces == 0 then pieces[#pieces + 1] = strsub(text, from, last) end
    return Joined(pieces)
  end

  -- A text without blank lines and the line breaks at its end.
  local function WithoutBlankLines(text)
    local last = TextEnd(text)
    local blank = strfind(text, "\n\n", 1, 1)
    if blank and blank < last then return TrimEnd(gsub(text, "\n\n+", "\n")) end
    return strsub(text, 1, last)
  end

  -- Texts put into a text after given positions ({position, text}, kept in order
  -- where positions are equal), without the line break that leads the text.
  local function Inserted(text, insertions)
    for i = 2, #insertions do
      local j = i
      while j > 1 and insertions[j - 1][1] > insertions[j][1] do
        insertions[j - 1], insertions[j] = insertions[j], insertions[j - 1]
        j = j - 1
      end
    end
    local pieces, from = {}, 2
    for i = 1, #insertions do
      pieces[#pieces + 1] = strsub(text, from, insertions[i][1])
      pieces[#pieces + 1] = insertions[i][2]
      from = insertions[i][1] + 1
    end
    pieces[#pieces + 1] = strsub(text, from)
    return Joined(pieces)
  end

  -- The first file with the second's events (moved by the rule) after its last event,
  -- the second's styles it lacks after its styles, the second's [Fonts] and
  -- [Graphics] entries it lacks at the end of its own (the sections made when it has
  -- none). The second's other sections are left out; its lines are written in the
  -- first's field order where the two Formats differ.
  local function AssJoin(first_path, second_path, offset, factor)
    local first = "\n" .. ReadText(first_path)
    local second = "\n" .. ReadText(second_path, first)
    local first_sections, first_events = AssParts(first, first_path)
    local second_sections, second_events = AssParts(second, second_path)
    local rule = ScaleAndShift(factor, offset)
    local insertions = {}
    local events_at, events_form
    for i = #first_events, 1, -1 do
      events_at = LastKeyLineEnd(first, first_events[i], function(key) return key ~= "Format" end)
      if events_at then
        events_form = SectionFormat(first, first_events[i])
        break
      end
    end
    local events = {}
    for i = 1, #second_events do
      local section = second_events[i]
      local form = SectionFormat(second, section)
      events[#events + 1] = Reordered(RetimeEvents(LinesBesideFormat(second, section), form, rule), form, events_form)
    end
    insertions[1] = {events_at, WithoutBlankLines(Joined(events))}
    -- Styles, by name.
    local names, styles, first_styles, first_form, second_form, second_styles = {}, {}, nil, nil, nil, nil
    for i = 1, #first_sections do
      if not first_styles and strfind(first_sections[i].name, "styles$") then
        first_styles = first_sections[i]
        first_form = StyleLines(first, first_styles, names)
      end
    end
    for i = 1, #second_sections do
      if strfind(second_sections[i].name, "styles$") then
        second_styles = second_styles or second_sections[i]
        second_form = StyleLines(second, second_sections[i], names, styles)
      end
    end
    if #styles > 0 and first_styles then
      local at = LastKeyLineEnd(first, first_styles, function(key) return key == "Style" or key == "Format" end)
      insertions[#insertions + 1] = {at or first_styles.body - 1, Reordered(a.str(styles), second_form, first_form)}
    elseif #styles > 0 then
      local head = strsub(second, second_styles.first, second_styles.body - 1)
      local _, _, format_line = strfind(second, "(\nFormat:[^\n]*)", second_styles.body)
      if not second_form then format_line = "" end
      insertions[#insertions + 1] = {first_events[1].first - 1, head .. format_line .. a.str(styles) .. "\n"}
    end
    -- Embedded fonts and pictures, entries the first file has already left out. An
    -- entry whose name (in any letter case) the first file or an entry added before
    -- it holds takes the first free name of its shape, free of every name in either file.
    local function AddEntries(name, key)
      local have, taken, used, list, mine, entries = {}, {}, {}, {}, nil, {}
      for i = 1, #first_sections do
        if first_sections[i].name == name then
          mine = first_sections[i]
          local first_entries = Entries(first, mine, key, {})
          for j = 1, #first_entries do
            local lower = strlower(EntryName(first_entries[j]))
            have[first_entries[j]], taken[lower], used[lower] = 1, 1, 1
          end
        end
      end
      for i = 1, #second_sections do
        if second_sections[i].name == name then Entries(second, second_sections[i], key, entries) end
      end
      for j = 1, #entries do used[strlower(EntryName(entries[j]))] = 1 end
      for j = 1, #entries do
        local entry = entries[j]
        if not have[entry] then
          have[entry] = 1
          local entry_name, from, to = EntryName(entry)
          if taken[strlower(entry_name)] then
            entry_name = FreeName(entry_name, used)
            used[strlower(entry_name)] = 1
            entry = strsub(entry, 1, from - 1) .. entry_name .. strsub(entry, to)
          end
          taken[strlower(entry_name)] = 1
          list[#list + 1] = entry
        end
      end
      if #list == 0 then return end
      if mine then
        insertions[#insertions + 1] = {TextEnd(first, mine.last), a.str(list)}
      else
        insertions[#insertions + 1] = {strlen(first), "\n[" .. strupper(strsub(name, 1, 1)) .. strsub(name, 2) ..
                                       "]" .. a.str(list) .. "\n"}
      end
    end
    AddEntries("fonts", "fontname")
    AddEntries("graphics", "filename")
    second = nil
    return {{write = WriteText, data = Inserted(first, insertions)}}
  end

  -- Events that start at or before the offset stay in part 1, the others go to part 2
  -- timed from the offset, each part in the order of the file; both parts keep every
  -- other line. Each part is one pass over an [Events] section that keeps or drops
  -- each event line by its start.
  local function AssCut(path, _, offset)
    local text = "\n" .. ReadText(path)
    local _, events = AssParts(text, path)
    local rule = CountFrom(offset)
    local moved = 0
    local seconds = {}
    local first = EachEvents(text, events, function(section, form)
      local pattern, start_first = EventPattern(form, 1)
      if not pattern then
        seconds[#seconds + 1] = section
        return section
      end
      local function Moves(hours1, minutes1, seconds1, hundredths1, hours2, minutes2, seconds2, hundredths2)
        if start_first then return EventCount(hours1, minutes1, seconds1, hundredths1) > offset end
        return EventCount(hours2, minutes2, seconds2, hundredths2) > offset
      end
      seconds[#seconds + 1] = gsub(section, pattern, function(head, lead1, hours1, minutes1, seconds1, hundredths1,
                                                              trail1, between, lead2, hours2, minutes2, seconds2,
                                                              hundredths2, trail2, tail)
        if not Moves(hours1, minutes1, seconds1, hundredths1, hours2, minutes2, seconds2, hundredths2) then return "" end
        moved = moved + 1
        return MovedEvent(rule, head, lead1, hours1, minutes1, seconds1, hundredths1, trail1, between,
                          lead2, hours2, minutes2, seconds2, hundredths2, trail2, tail)
      end)
      return (gsub(section, "(" .. pattern .. ")", function(line, _, _, hours1, minutes1, seconds1, hundredths1, _, _, _,
                                                            hours2, minutes2, seconds2, hundredths2)
        if Moves(hours1, minutes1, seconds1, hundredths1, hours2, minutes2, seconds2, hundredths2) then return "" end
        return line
      end))
    end)
    if moved == 0 then Refuse(NOTHING_AFTER_OFFSET) end
    local i = 0
    local second = EachEvents(text, events, function()
      i = i + 1
      return seconds[i]
    end)
    return {{write = WritePart, data = first}, {write = WritePart, data = second}}
  end

  local function AssFix(path, _, offset, factor)
    local text = "\n" .. ReadText(path)
    local _, events = AssParts(text, path)
    local rule = ScaleAndShift(factor, offset)
    text = EachEvents(text, events, function(section, form) return RetimeEvents(section, form, rule, factor) end)
    return {{write = WriteText, data = text}}
  end

  Ass.FreeName, Ass.EventPattern, Ass.ScaledEventTags = FreeName, EventPattern, ScaledEventTags

  -- One format of two file types: the outputs take the input's type.
  RegisterFormat{
    label = "ASS/SSA",
    types = {"ass", "ssa"},
    jobs = {join = AssJoin, cut = AssCut, fix = AssFix},
    outputs = {join = {"Output.%s"}, cut = {"Output_1.%s", "Output_2.%s"}, fix = {"Output.%s"}},
  }
end
