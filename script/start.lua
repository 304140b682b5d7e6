-- The script's globals are Main (run here), HelpText, TimeCode and _ERRORMESSAGE,
-- which failure.lua sets and the host calls after a failed run; every other name is
-- local to the joined chunk or to a format's part.
Main()
