-- Main, HelpText and TimeCode are the script's only globals, the names the host
-- and the tests reach it by (with the host's _ERRORMESSAGE, which failure.lua
-- sets); every other name is local to the joined chunk.
Main()
