-- What the file library does with a file that another process holds locked.
Check("load held", f.load("held.txt"), nil)
Check("save held", f.save("held.txt", "changed"), nil)
Check("del held", f.del("held.txt"), nil)
Check("del held with overwrite", f.del("held.txt", 1), nil)
Check("held file stays", f.chk("held.txt"), 4)
Done()
