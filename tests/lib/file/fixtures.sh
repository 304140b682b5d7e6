# The files and folders the file-library Lua tests work among.
set -e
: >empty.txt
printf 'a\000b\r\n\200\377\r' >binary.bin
printf '0123456789' >long.txt
printf 'keep' >keep.txt
printf 'held' >held.txt
mkdir folder My.Dir "Program Files"
printf 'one' >"Program Files/Sub Title.srt"
printf 'two' >"Program Files/Other.srt"
printf 'note' >"Program Files/readme"
printf 'dot' >.hidden
printf 'x' >My.Dir/Inner.Name.txt
printf 'a' >Case.txt
printf 'b' >case.txt
printf 'c' >CASE.txt
