-- The jobs on SRT files. Every job takes the two paths of the command line, the
-- entry's offset and scale (1 but for a fix), reads what it needs and gives its
-- outputs for WriteOutputs.

-- The second file follows the first: its cues numbered on from the first's last
-- cue and its times moved by the rule.
local function SrtJoin(first_path, second_path, offset, scale)
  local first = ReadText(first_path)
  local second = ReadText(second_path, first)
  second = gsub(second, BYTE_ORDER_MARK, "")
  second = Renumber("\n" .. second .. "\n", LastCueNumber(first))
  second = Retime(second, ScaleAndShift(scale, offset))
  return {{"Output.srt", first .. second, WriteText}}
end

-- Part 2 starts at the first cue after the offset, numbered from 1 and timed from
-- the offset; part 1 is what comes before it.
local function SrtCut(path, _, offset)
  local text = ReadText(path)
  local start, number = FirstCueAfter(text, offset)
  local second = strsub(text, start)
  local first = strsub(text, 1, start - 1)
  text = nil  -- only the parts are kept
  second = strsub(Renumber(second, 1 - number), 2)
  second = Retime(second, CountFrom(offset))
  return {{"Output_1.srt", first, WritePart}, {"Output_2.srt", second, WritePart}}
end

-- Every time of a text file moved by the rule (an SRT file, or the IDX of a pair).
local function FixText(path, output_name, rule)
  local text = ReadText(path)
  text = Retime(text, rule)  -- the read text is let go once retimed
  return {{output_name, text, WriteText}}
end

local function SrtFix(path, _, offset, scale)
  return FixText(path, "Output.srt", ScaleAndShift(scale, offset))
end
