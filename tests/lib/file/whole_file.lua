-- f.chk, f.load, f.save among the fixtures of memory_files_test.cpp.
local bin = "a" .. strchar(0) .. "b\r\n" .. strchar(128, 255) .. "\r"

Check("chk empty", f.chk("empty.txt"), 0)
Check("chk binary", f.chk("binary.bin"), 8)
Check("chk missing", f.chk("missing.txt"), nil)
Check("chk folder is a number", f.chk("folder") ~= nil and f.chk("folder") >= 0, true)

Check("load empty", f.load("empty.txt"), "")
Check("load binary", f.load("binary.bin"), bin)
Check("load ignores extra arguments", f.load("binary.bin", "x", 3), bin)
Check("load missing", f.load("missing.txt"), nil)
Check("load folder", f.load("folder"), nil)
Check("load held by another process", f.load("held.txt"), nil)

Check("save binary copy", f.save("copy.bin", f.load("binary.bin")), 8)
Check("save empty", f.save("new.txt", ""), 0)
Check("saved empty exists", f.chk("new.txt"), 0)
Check("save number as text", f.save("n.txt", 12), 2)
Check("number saved as its text", f.load("n.txt"), "12")
Check("save fraction as text", f.save("n.txt", 2.5), 3)
Check("fraction saved", f.load("n.txt"), "2.5")
Check("save number path", f.save(7, "seven"), 5)
Check("number path", f.load("7"), "seven")
Check("save over a longer file", f.save("long.txt", "abc"), 3)
Check("longer file replaced", f.load("long.txt"), "abc")
Check("save into a missing folder", f.save("nowhere/x.txt", "x"), nil)
Check("nothing made in a missing folder", f.chk("nowhere"), nil)
Check("save over a folder", f.save("folder", "x"), nil)
Check("save held by another process", f.save("held.txt", "changed"), nil)

local big = strrep("0123456789abcdef", 4096) .. "tail"
Check("save big", f.save("big.txt", big), 65540)
Check("load big", f.load("big.txt") == big, true)
Done()
