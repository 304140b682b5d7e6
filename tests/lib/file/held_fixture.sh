# The file another process holds during held_file.lua.
printf 'held' >held.txt
