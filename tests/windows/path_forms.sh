# Fixtures of path_forms.lua: a folder with a long name holding a file with one.
mkdir "Program Files" my.dir
printf 'x' >"Program Files/Sub Title.srt"
