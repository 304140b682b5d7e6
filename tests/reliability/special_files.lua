-- f.chk and f.load on what is not a regular file of 32-bit size; run among
-- the fixtures of special_fixtures.sh.
Check("chk folder", f.chk("folder") ~= nil, true)
Check("load folder", f.load("folder"), nil)
Check("chk FIFO", f.chk("pipe.txt"), 0)
Check("load FIFO", f.load("pipe.txt"), nil)
Check("load device", f.load("/dev/zero"), nil)
-- A sparse file of 2 GiB and 100 bytes is refused whole, never cut or misread.
Check("chk 2 GiB file", f.chk("huge.bin"), 2147483748)
Check("load 2 GiB file", f.load("huge.bin"), nil)
Done()
