-- Every registered format reaches each place a format is named: the banner's list,
-- the file-type check and the jobs; a format registered later reaches them too.

local function Banner()
  local said, set = "", c.set
  c.set = function(text) said = said .. text end
  ShowBanner()
  c.set = set
  return said
end

local function CheckFormat(record)
  Check("banner lists " .. record.label, strfind(Banner(), " " .. record.label .. "[,.]") and 1, 1)
  for i = 1, #record.types do
    local kind = record.types[i]
    Check(record.label .. " type " .. kind, IsFileType(kind) and 1, 1)
    Check(record.label .. " type " .. kind .. " record", FORMAT_OF_TYPE[kind], record)
  end
  local jobs = {"join", "cut", "fix"}
  for i = 1, 3 do
    Check(record.label .. " " .. jobs[i] .. " job", record.jobs[jobs[i]] and 1, 1)
    Check(record.label .. " " .. jobs[i] .. " outputs", #record.outputs[jobs[i]] > 0 and 1 or nil, 1)
  end
end

ForEachRow(FORMATS, CheckFormat)
Check("formats in the banner's order", strfind(Banner(), " Formats: SRT, VTT, ASS/SSA, IDX/SUB. ", 1, 1) and 1, 1)
Check("no format of type txt", IsFileType("txt") and 1, nil)

-- A part written as the README's steps say: one record, and it is everywhere.
local function Refused() Refuse("test format") end
RegisterFormat{label = "TXT", types = {"txt"}, jobs = {join = Refused, cut = Refused, fix = Refused},
               outputs = {join = {"Output.txt"}, cut = {"Output_1.txt", "Output_2.txt"}, fix = {"Output.txt"}}}
CheckFormat(FORMATS[#FORMATS])
Check("a new format ends the banner's list", strfind(Banner(), ", IDX/SUB, TXT. ", 1, 1) and 1, 1)
Done()
