# copy.bin, when a test wrote it, must be byte for byte binary.bin.
if [ -e copy.bin ] && ! cmp binary.bin copy.bin; then
    echo "copy.bin differs from binary.bin"
    exit 1
fi
