# Fixtures of path_forms.lua: a folder with a long name holding a file with one.
mkdir "Program Files" my.dir
printf 'x' >"Program Files/Sub Title.srt"
# A folder and a file named in other scripts than Latin.
mkdir "Dossier été"
printf 'any script' >"Dossier été/日本語 é.srt"
