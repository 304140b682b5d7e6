-- The jobs on SRT files. Every job takes the two paths of the command line, the
-- entry's offset and factor (nil but for a scaling fix), reads what it needs and gives its
-- outputs for WriteOutputs.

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
  second = Renumber("\n" .. second .. "\n", LastCueNumber(first))
  second = RetimeCues(second, ScaleAndShift(factor, offset))
  return {{"Output.srt", first .. second, WriteText}}
end

-- Part 2 starts at the first cue after the offset, numbered from 1 and timed from
-- the offset; part 1 is what comes before it.
local function SrtCut(path, _, offset)
  local text = ReadSubtitles(path)
  local start, number = FirstCueAfter(text, offset)
  local second = strsub(text, start)
  local first = strsub(text, 1, start - 1)
  text = nil  -- only the parts are kept
  second = strsub(Renumber(second, 1 - number), 2)
  second = RetimeCues(second, CountFrom(offset))
  return {{"Output_1.srt", first, WritePart}, {"Output_2.srt", second, WritePart}}
end

local function SrtFix(path, _, offset, factor)
  local text = ReadSubtitles(path)
  text = RetimeCues(text, ScaleAndShift(factor, offset))  -- the read text is let go once retimed
  return {{"Output.srt", text, WriteText}}
end
