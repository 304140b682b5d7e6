-- f.chk, f.size, f.load, f.save, f.cpy among the fixtures of memory_files_test.cpp.
local bin = "a" .. strchar(0) .. "b\r\n" .. strchar(128, 255) .. "\r"

Check("chk empty", f.chk("empty.txt"), 0)
Check("chk binary", f.chk("binary.bin"), 8)
Check("chk missing", f.chk("missing.txt"), nil)
Check("chk folder is a number", f.chk("folder") ~= nil and f.chk("folder") >= 0, true)

-- f.size: what f.load would read, nil where it gives nil.
Check("size empty", f.size("empty.txt"), 0)
Check("size binary", f.size("binary.bin"), 8)
Check("size missing", f.size("missing.txt"), nil)
Check("size folder", f.size("folder"), nil)
Check("size held by another process", f.size("held.txt"), nil)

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

-- f.cpy: the count copied, else nil and the argument that failed (1 read, 2 write).
local function Copy(from, to)
  local copied, failed = f.cpy(from, to)
  return (copied or "nil") .. " " .. (failed or "nil")
end
Check("cpy binary", Copy("binary.bin", "cpy.bin"), "8 nil")
Check("cpy gives the bytes", f.load("cpy.bin"), bin)
Check("cpy empty", Copy("empty.txt", "cpy.txt"), "0 nil")
Check("cpy over a longer file", Copy("keep.txt", "big.txt"), "4 nil")
Check("longer file replaced by the copy", f.load("big.txt"), "keep")
local bigger = strrep(big, 20)  -- more than one piece of the buffered copy
f.save("bigger.txt", bigger)
Check("cpy bigger", Copy("bigger.txt", "bigger copy.txt"), strlen(bigger) .. " nil")
Check("bigger copy whole", f.load("bigger copy.txt") == bigger, true)
Check("cpy missing", Copy("missing.txt", "none.txt"), "nil 1")
Check("cpy folder", Copy("folder", "none.txt"), "nil 1")
Check("cpy held by another process", Copy("held.txt", "none.txt"), "nil 1")
Check("nothing made when the source cannot be read", f.chk("none.txt"), nil)
Check("cpy into a missing folder", Copy("keep.txt", "nowhere/x.txt"), "nil 2")
Check("cpy over a folder", Copy("keep.txt", "folder"), "nil 2")
Check("cpy over a file held by another", Copy("keep.txt", "held.txt"), "nil 2")
Check("cpy onto itself", Copy("keep.txt", "keep.txt"), "nil 2")
Check("file copied onto itself stays", f.load("keep.txt"), "keep")
Done()
