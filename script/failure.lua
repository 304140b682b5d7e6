-- How a run ends when it cannot go on.

-- The reasons a job gives for failing (with the path or name where one is needed).
local INVALID_OFFSET = "Invalid offset! Enter it as NN:NN:NN.NNN."
local INVALID_CORRECTION = "Invalid correction! Enter [+|-]N:NN:NN.NNN, *N.NNNNNNNNN or *N/N."
local NOTHING_AFTER_OFFSET = "No subtitle starts after the offset!"
local JOB_FAILED = "The job failed!"

-- There is no error function: an argument error ends the run with exit status 1.
local function Fail()
  strrep()
end

-- A failure the script detects: its reason on one grey line, then exit status 1.
local function Refuse(reason)
  c.att(7)
  c.set(reason .. "\n")
  Fail()
end

-- A refused command line: its message (the colour is already grey), exit status 1.
local function Decline(message)
  c.set(message .. "\n")
  Fail()
end

-- An input without a cue or event.
local function NoSubtitles(path) Refuse("No subtitles in " .. path .. "!") end
