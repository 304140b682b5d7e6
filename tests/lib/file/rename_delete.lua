-- f.ren, f.del and the reserved entries among the fixtures of memory_files_test.cpp.
Check("ren", f.ren("keep.txt", "kept.txt"), 1)
Check("ren old name gone", f.chk("keep.txt"), nil)
Check("ren new name", f.load("kept.txt"), "keep")
Check("ren onto an existing file", f.ren("kept.txt", "long.txt"), nil)
Check("ren left the old file", f.load("kept.txt"), "keep")
Check("ren left the existing file", f.load("long.txt"), "0123456789")
Check("ren missing", f.ren("missing.txt", "other.txt"), nil)
Check("ren into a folder", f.ren("kept.txt", "folder/moved.txt"), 1)
Check("ren moved", f.load("folder/moved.txt"), "keep")

-- Mode 1 replaces a file at the new name; only what f.del could remove is moved or
-- replaced. Any other mode is the plain rename.
f.save("new.txt", "new")
f.save("old.txt", "old")
Check("ren mode 2 onto a file", f.ren("new.txt", "old.txt", 2), nil)
Check("ren mode nil onto a file", f.ren("new.txt", "old.txt", nil), nil)
Check("ren replacing", f.ren("new.txt", "old.txt", 1), 1)
Check("ren replacing: the new content", f.load("old.txt"), "new")
Check("ren replacing: the old name gone", f.chk("new.txt"), nil)
Check("ren replacing onto no file", f.ren("old.txt", "fresh.txt", 1), 1)
Check("ren replacing a missing file", f.ren("old.txt", "other.txt", 1), nil)
Check("ren replacing onto a folder", f.ren("fresh.txt", "folder", 1), nil)
Check("ren replacing a folder", f.ren("folder", "moved", 1), nil)
Check("ren replacing onto a held file", f.ren("fresh.txt", "held.txt", 1), nil)
Check("ren replacing a held file", f.ren("held.txt", "fresh.txt", 1), nil)
Check("ren replacing left both", f.load("fresh.txt") .. f.chk("held.txt") .. f.chk("folder/moved.txt"), "new44")
f.del("fresh.txt")

local modes = {"none", "nil", 2, 0, 1.7, 1, -1}
for i = 1, #modes do
  local mode = modes[i]
  local name = "del" .. i .. ".txt"
  f.save(name, "12345")
  local result
  if mode == "none" then
    result = f.del(name)
  elseif mode == "nil" then
    result = f.del(name, nil)
  else
    result = f.del(name, mode)
  end
  Check("del mode " .. mode, result, 1)
  Check("del mode " .. mode .. " removed", f.chk(name), nil)
end
Check("del empty file with overwrite", f.del("empty.txt", 1), 1)
Check("empty file removed", f.chk("empty.txt"), nil)
Check("del missing", f.del("missing.txt"), nil)
Check("del missing with overwrite", f.del("missing.txt", 1), nil)
Check("del folder", f.del("folder"), nil)
Check("del folder with overwrite", f.del("folder", 1), nil)
Check("folder stays", f.chk("folder/moved.txt"), 4)
Check("del held by another process", f.del("held.txt"), nil)
Check("del held with overwrite", f.del("held.txt", 1), nil)
Check("held file stays", f.chk("held.txt"), 4)

Check("acc gives its last argument", f.acc(1, 2, 3), 3)
Check("set gives its one argument", f.set("x"), "x")
Check("pos gives nil last", f.pos(1, nil), nil)
Check("get", f.get("a", 7), 7)
Done()
