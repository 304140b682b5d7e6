-- How a run ends when it cannot go on.

-- The reasons a job gives for failing (with the path or name where one is needed).
local INVALID_OFFSET = "Invalid offset! Enter it as NN:NN:NN.NNN."
local INVALID_CORRECTION = "Invalid correction! Enter [+|-]N:NN:NN.NNN, *N.NNNNNNNNN or *N/N."
local NOTHING_AFTER_OFFSET = "No subtitle starts after the offset!"
local JOB_FAILED = "The job failed!"

-- Whether the run's failure has been told, and what a failure must undo (set while
-- the outputs are written).
local Told
local UndoOnFailure

-- There is no error function: an argument error ends the run with exit status 1.
local function Fail()
  Told = 1
  strrep()
end

-- A failure the script detects: its reason on one grey line, then exit status 1.
local function Refuse(reason)
  c.att(GREY)
  c.set(reason .. "\n")
  Fail()
end

-- A refused command line: its message (the colour is already grey), exit status 1.
local function Decline(message)
  c.set(message .. "\n")
  Fail()
end

-- An input in which the job finds nothing to work on.
local function NoSubtitles(path)
  Refuse("No subtitles in " .. path .. "!")
end

-- The host calls the error-message handler once a run has failed, the failed steps
-- let go of (memory exhausted included). A failure the script did not foresee is
-- told on a line of its own; then what the run left half done is undone.
function _ERRORMESSAGE()
  if not Told then
    Told = 1
    if c.pos() > 1 then c.set("\n") end
    c.att(GREY)
    c.set(JOB_FAILED .. "\n")
  end
  if UndoOnFailure then UndoOnFailure() end
end
