-- a.hex and a.raw.

local hex_cases = {
  {"AB", "4142"},
  {"\0\255", "00FF"},
  {"", ""},
  {10, "3130"},
  {"\1\35\69\103\137\171\205\239", "0123456789ABCDEF"},
}
for i = 1, #hex_cases do
  Check(format("hex %d", i), a.hex(hex_cases[i][1]), hex_cases[i][2])
end

-- text -> bytes, count
local raw_cases = {
  {"4142", "AB", 2},
  {"abcd", "\171\205", 2},
  {"ABcd", "\171\205", 2},
  {"141", "\1A", 1},
  {"4", "\4", 0},
  {"", "", 0},
  {"g", "", -1},
  {"4g42", "", -2},
  {"41x", "\4", -2},
  {"4142x", "\4\20", -3},
  {"41\0", "\4", -2},
  {"4142x4", "AB", -3},
  {"0000", "\0\0", 2},
  {" 41", "", -1},
  {4142, "AB", 2},
}
for i = 1, #raw_cases do
  local row = raw_cases[i]
  local bytes, count = a.raw(row[1])
  Check(format("raw %q bytes", row[1]), bytes, row[2])
  Check(format("raw %q count", row[1]), count, row[3])
end

-- Round trips through hex text, zero bytes and all byte values included.
local seed = 987654321
for i = 1, 200 do
  local bytes = ""
  for j = 1, i % 37 do
    seed = (seed * 1103515245 + 12345) % 2147483648
    local byte = seed // 65536 % 256
    if j % 5 == 0 then byte = 0 end
    bytes = bytes .. strchar(byte)
  end
  local text = a.hex(bytes)
  Check(format("hex length %d", i), strlen(text), 2 * strlen(bytes))
  local back, count = a.raw(text)
  Check(format("round trip %q", bytes), back, bytes)
  Check(format("round trip count %d", i), count, strlen(bytes))
  local lower_back = a.raw(strlower(text))
  Check(format("lower-case round trip %d", i), lower_back, bytes)
end

Done()
