-- The run: the command line checked, the entry read, the job done.

local PROMPTS = {
  join = "\nTo join or cut files, enter the offset as NN:NN:NN.NNN: ",
  cut = "\nTo join or cut files, enter the offset as NN:NN:NN.NNN: ",
  fix = "\nEnter a correction as [+|-]N:NN:NN.NNN or *N.NNNNNNNNN: ",
}

-- A first argument beginning with "-" asks for help; one beginning with "/" does
-- too unless it is an absolute path: a further "/" in it, or an existing file.
local function HelpAsked(first)
  local lead = strsub(first, 1, 1)
  if lead == "-" then return 1 end
  if lead ~= "/" then return nil end
  if first == "/" then return 1 end
  return not strfind(first, "/", 2, 1) and not f.chk(first)
end

local function ShowBanner()
  c.att(WHITE)
  c.set("\n     CADRELLE: A PROGRAM TO JOIN OR CUT SUBTITLE FILES, AND FIX TIMESTAMPS.\n\n")
  c.att(GREY)
  local labels = FORMATS[1].label
  for i = 2, #FORMATS do labels = labels .. ", " .. FORMATS[i].label end
  c.set(" Formats: " .. labels .. ". Use: Cadrelle File File|cut|fix. Help: /?\n\n")
end

-- "--version" as the first argument: the program's name and version.
local function ShowVersion()
  c.set("cadrelle " .. VERSION .. "\n")
end

-- A word's last three characters in lower case: a file type, or a job's name.
local function LastThree(word)
  return strlower(strsub(word, -3))
end

local function IsFileType(kind)
  return FORMAT_OF_TYPE[kind]
end

-- The file type (of the first file, in lower case) and job name of a command
-- line, which is declined unless it names one job on files that exist. A third
-- word is the entry, unless it names a file that exists or ends in a subtitle file
-- type: then it is a third file.
local function JobAsked(words)
  if not words[2] then
    Decline("Cadrelle needs a file or a command as its second argument.")
  end
  if words[4] or (words[3] and (IsFileType(LastThree(words[3])) or f.chk(words[3]))) then
    Decline("Too many arguments! Cadrelle processes ONE or TWO subtitle files.")
  end
  local first_type = LastThree(words[1])
  local second_type = LastThree(words[2])
  if not IsFileType(first_type) then
    Decline("Invalid first file type!")
  end
  if not f.chk(words[1]) then
    Decline("The first specified file was not found!")
  end
  local job_name = "join"
  if second_type == "cut" or second_type == "fix" then
    job_name = second_type
  else
    if not IsFileType(second_type) then
      Decline("Invalid second file type!")
    end
    if second_type ~= first_type then
      Decline("The two file types do not match! They must be the same.")
    end
    if not f.chk(words[2]) then
      Decline("The second specified file was not found!")
    end
  end
  return first_type, job_name
end

-- The typed entry, echoed in green over what was typed. The field holds 16
-- characters; the second result is 1 when a line read from a pipe did not fit.
local function ReadEntry(prompt)
  c.set(prompt)
  local column, row = c.pos()
  local entry, cut_short = c.get("", 16)
  c.pos(column, row)
  c.att(BRIGHT_GREEN)
  c.set(entry)
  c.cmd(GREY)
  c.set("\n")
  return entry, cut_short
end

-- The offset (or shift) in milliseconds and the factor (nil but for a scale) of an
-- entry for a job; an entry of another shape, or one that did not fit in the field,
-- is refused.
local function EntryNumbers(job_name, entry, cut_short)
  if job_name == "fix" then
    local shift, factor = EntryCorrection(entry)
    if not shift or cut_short then Refuse(INVALID_CORRECTION) end
    return shift, factor
  end
  local offset = EntryOffset(entry)
  if not offset or cut_short then Refuse(INVALID_OFFSET) end
  return offset
end

-- A job's outputs with the names its format gives them, the file type put in.
local function NamedOutputs(record, job_name, file_type, outputs)
  local names = record.outputs[job_name]
  for i = 1, #outputs do outputs[i].name = format(names[i], file_type) end
  return outputs
end

function Main()
  if not arg[1] then return ShowBanner() end
  if arg[1] == "--version" then return ShowVersion() end
  if HelpAsked(arg[1]) then return HelpText() end
  c.att(GREY)
  local file_type, job_name = JobAsked(arg)
  local entry, cut_short = arg[3], nil
  if not entry then entry, cut_short = ReadEntry(PROMPTS[job_name]) end
  entry = Unpadded(entry)
  if entry == "" and not cut_short then return end
  local offset, factor = EntryNumbers(job_name, entry, cut_short)
  local record = FORMAT_OF_TYPE[file_type]
  WriteOutputs(NamedOutputs(record, job_name, file_type,
                            record.jobs[job_name](arg[1], arg[2], offset, factor, file_type)))
end
