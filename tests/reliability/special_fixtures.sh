# A folder, a FIFO and a sparse file of over 2 GiB.
set -e
mkdir folder
mkfifo pipe.txt
truncate -s 2147483748 huge.bin
