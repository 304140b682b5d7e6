-- f.cpy of part of a file and onto the end of another, on whatever files the run
-- has: in memory (memory_files_test.cpp) and on disk (through the kernel's copy).
-- It makes its own files.
local digits = "0123456789"
f.save("digits.txt", digits)

-- Each case: the arguments after f.cpy's two paths, what the target held before
-- (nil: missing), then the results and what the target holds after.
local cases = {
  {"whole", {}, "old", "10 nil", digits},
  {"whole, arguments nil", {nil, nil, nil}, "old", "10 nil", digits},
  {"a range inside", {2, 3}, nil, "3 nil", "234"},
  {"a range at the end", {7, 3}, nil, "3 nil", "789"},
  {"a range past the end", {7, 10}, "old", "3 nil", "789"},
  {"a range after the end", {12, 2}, "old", "0 nil", ""},
  {"from a start to the end", {4}, nil, "6 nil", "456789"},
  {"no bytes", {0, 0}, "old", "0 nil", ""},
  {"appended", {8, nil, 1}, "ab", "2 nil", "ab89"},
  {"appended whole", {0, nil, 1}, "ab", "10 nil", "ab" .. digits},
  {"appended to a missing file", {5, 2, 1}, nil, "2 nil", "56"},
  {"appended to an empty file", {0, 1, 1}, "", "1 nil", "0"},
  {"nothing appended", {10, 5, 1}, "ab", "0 nil", "ab"},
  {"another mode replaces", {8, nil, 2}, "ab", "2 nil", "89"},
}
for i = 1, #cases do
  local name, args, before, want, after = cases[i][1], cases[i][2], cases[i][3], cases[i][4], cases[i][5]
  f.del("out.txt")
  if before then f.save("out.txt", before) end
  local copied, failed = f.cpy("digits.txt", "out.txt", args[1], args[2], args[3])
  Check(name, (copied or "nil") .. " " .. (failed or "nil"), want)
  Check(name .. ": target", f.load("out.txt"), after)
end

-- What cannot be read or written leaves the target as it was.
f.save("out.txt", "ab")
local copied, failed = f.cpy("missing.txt", "out.txt", 0, 1, 1)
Check("append from a missing file", (copied or "nil") .. " " .. (failed or "nil"), "nil 1")
copied, failed = f.cpy("missing.txt", "new.txt", 0, 1, 1)
Check("nothing made when the source is missing", f.chk("new.txt"), nil)
Check("target kept when the source is missing", f.load("out.txt"), "ab")
copied, failed = f.cpy("digits.txt", "nowhere/out.txt", 0, 1, 1)
Check("append into a missing folder", (copied or "nil") .. " " .. (failed or "nil"), "nil 2")
copied, failed = f.cpy("digits.txt", "digits.txt", 0, 1, 1)
Check("append onto itself", (copied or "nil") .. " " .. (failed or "nil"), "nil 2")
Check("file appended onto itself stays", f.load("digits.txt"), digits)

-- A range across the pieces of a buffered copy, appended to what the target holds.
local piece = strrep("abcdefghijklmnop", 65536)  -- 1 MiB
local big = piece .. strrep("0123456789abcdef", 65536) .. piece .. "tail"
f.save("big.txt", big)
f.save("out.txt", "head")
local start, count = strlen(piece) - 3, 2 * strlen(piece) + 7
Check("big range appended", f.cpy("big.txt", "out.txt", start, count, 1), count)
Check("big range's bytes", f.load("out.txt") == "head" .. strsub(big, start + 1, start + count), true)
Check("big range to the end", f.cpy("big.txt", "out.txt", start), strlen(big) - start)
Check("big range to the end's bytes", f.load("out.txt") == strsub(big, start + 1), true)
Done()
