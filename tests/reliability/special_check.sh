# The FIFO and the sparse file are as they were.
[ -p pipe.txt ] || { echo "pipe.txt changed"; exit 1; }
[ "$(stat -c %s huge.bin)" = 2147483748 ] || { echo "huge.bin changed"; exit 1; }
