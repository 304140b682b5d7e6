-- a.uni, a.wid, a.ans, a.win and a.utf.

local LE = "\255\254"
local BE = "\254\255"
local LE32 = "\255\254\0\0"
local BE32 = "\0\0\254\255"

-- bytes -> UTF-8 text and the form's name; bytes in no such form come back as they
-- are; nil: cut short, or no character in UTF-32. A fourth column true: an unpaired
-- surrogate read as U+FFFD.
local uni_cases = {
  {LE .. "A\0", "A", "UTF-16LE BOM"},
  {BE .. "\0A", "A", "UTF-16BE BOM"},
  {LE, "", "UTF-16LE BOM"},
  {LE .. "\r\0\0\0\n\0", "\r\0\n", "UTF-16LE BOM"},
  {LE .. "\0\0\r\0\n\0", "\242\160\128\141", "UTF-32LE BOM"},  -- FF FE 00 00 is UTF-32: U+A000D
  {LE .. "\233\0", "\195\169", "UTF-16LE BOM"},                          -- U+00E9
  {BE .. "\7\255\8\0", "\223\191\224\160\128", "UTF-16BE BOM"},          -- U+07FF, U+0800
  {BE .. "\32\172", "\226\130\172", "UTF-16BE BOM"},                     -- U+20AC
  {LE .. "\61\216\0\222", "\240\159\152\128", "UTF-16LE BOM"},           -- a surrogate pair, U+1F600
  {BE .. "\219\255\223\255", "\244\143\191\191", "UTF-16BE BOM"},        -- U+10FFFF
  {LE .. "\0\216A\0", "\237\160\128A", "UTF-16LE BOM"},                  -- an unpaired high surrogate
  {BE .. "\220\0", "\237\176\128", "UTF-16BE BOM"},                      -- an unpaired low surrogate
  {LE .. "\0\220\0\216", "\237\176\128\237\160\128", "UTF-16LE BOM"},    -- low before high: no pair
  {LE .. "\61\216\61\216\0\222", "\237\160\189\240\159\152\128", "UTF-16LE BOM"},
  {LE .. "\0\216A\0", "\239\191\189A", "UTF-16LE BOM", true},
  {BE .. "\220\0\216\61\222\0", "\239\191\189\240\159\152\128", "UTF-16BE BOM", true},
  {LE .. "\255\254", "\239\187\191", "UTF-16LE BOM"},                    -- a second mark is a character
  {LE .. "A", nil},
  {BE .. "\0A\0", nil},
  {LE32 .. "A\0\0\0", "A", "UTF-32LE BOM"},
  {BE32 .. "\0\0\0A", "A", "UTF-32BE BOM"},
  {LE32, "", "UTF-32LE BOM"},
  {LE32 .. "\0\246\1\0\233\0\0\0", "\240\159\152\128\195\169", "UTF-32LE BOM"},
  {BE32 .. "\0\16\255\255\0\0\0\0", "\244\143\191\191\0", "UTF-32BE BOM"},
  {LE32 .. "\255\254\0\0", "\239\187\191", "UTF-32LE BOM"},
  {LE32 .. "A\0", nil},                                   -- not UTF-16 after all: cut short
  {BE32 .. "\0\0\0A\0", nil},
  {LE32 .. "\0\0\17\0", nil},                           -- past U+10FFFF
  {BE32 .. "\0\0\216\0", nil},                          -- a surrogate
  {BE32 .. "\0\0\223\255", nil, nil, true},
  {BE32 .. "\128\0\0A", nil},
  {"1\0\r\0\n\0", "1\r\n", "UTF-16LE"},                  -- no mark: two ASCII characters
  {"\0001\0\r\0\n", "1\r\n", "UTF-16BE"},
  {"\t\0\127\0\61\216\0\222", "\t\127\240\159\152\128", "UTF-16LE"},
  {"\0\0\0A", "\0\0\0A"},                              -- a zero is no character here
  {"A\0\0\0", "A\0\0\0"},
  {"A\0\128\0", "A\0\128\0"},
  {"\0A\0\233", "\0A\0\233"},
  {"A\0B", "A\0B"},
  {"AB\0\0", "AB\0\0"},
  {"A\0B\0C", nil},
  {"A\0", "A\0"},
  {"\254", "\254"},
  {"", ""},
  {"\239\187\191A", "\239\187\191A"},
}
for i = 1, #uni_cases do
  local row = uni_cases[i]
  local text, form = a.uni(row[1], row[4])
  Check(format("uni %d", i), text, row[2])
  Check(format("uni %d form", i), form, row[3])
end

-- text, form -> bytes; bytes that start no UTF-8 sequence are Windows-1252
local wid_cases = {
  {"A", "UTF-16LE BOM", LE .. "A\0"},
  {"A", "UTF-16BE BOM", BE .. "\0A"},
  {"", "UTF-16BE BOM", BE},
  {"\0\r\n", "UTF-16LE BOM", LE .. "\0\0\r\0\n\0"},
  {"\195\169", "UTF-16LE BOM", LE .. "\233\0"},
  {"\240\159\152\128", "UTF-16BE BOM", BE .. "\216\61\222\0"},
  {"\237\160\128A", "UTF-16LE BOM", LE .. "\0\216A\0"},
  {"\233", "UTF-16LE BOM", LE .. "\233\0"},                          -- Windows-1252 e-acute
  {"\128\159", "UTF-16BE BOM", BE .. "\32\172\1\120"},               -- euro sign, Y diaeresis
  {"\129\157", "UTF-16LE BOM", LE .. "\129\0\157\0"},                -- unassigned: kept as U+0081, U+009D
  {"\192\128", "UTF-16LE BOM", LE .. "\192\0\172\32"},               -- overlong: two 1252 bytes
  {"\226\130", "UTF-16LE BOM", LE .. "\226\0\26\32"},                -- cut short
  {"\224\159\191", "UTF-16BE BOM", BE .. "\0\224\1\120\0\191"},      -- overlong three-byte form
  {"\244\144\128\128", "UTF-16BE BOM", BE .. "\0\244\0\144\32\172\32\172"},  -- past U+10FFFF
  {"\255x\195\169", "UTF-16LE BOM", LE .. "\255\0x\0\233\0"},
  {"A\r\n", "UTF-16LE", "A\0\r\0\n\0"},
  {"A\195\169", "UTF-16BE", "\0A\0\233"},
  {"A", "UTF-32LE BOM", LE32 .. "A\0\0\0"},
  {"A\240\159\152\128", "UTF-32BE BOM", BE32 .. "\0\0\0A\0\1\246\0"},
  {"\237\160\128\128", "UTF-32LE BOM", LE32 .. "\253\255\0\0\172\32\0\0"},  -- a surrogate: U+FFFD
  {"\244\143\191\191", "UTF-32LE", "\255\255\16\0"},
  {"", "UTF-32BE", ""},
}
for i = 1, #wid_cases do
  local row = wid_cases[i]
  Check(format("wid %d", i), a.wid(row[1], row[2]), row[3])
end

-- UTF-8 text -> Windows-1252
local ans_cases = {
  {"Abc\r\n", "Abc\r\n"},
  {"\195\169\195\191", "\233\255"},
  {"\226\130\172\226\128\148\197\184", "\128\151\159"},  -- euro sign, em dash, Y diaeresis
  {"\194\129\194\128", "\129?"},                        -- U+0081 has its byte, U+0080 none
  {"\230\151\165\240\159\152\128", "??"},
  {"\237\160\128", "?"},
  {"\233x", "\233x"},                                   -- no UTF-8: kept
  {"", ""},
}
for i = 1, #ans_cases do
  Check(format("ans %d", i), a.ans(ans_cases[i][1]), ans_cases[i][2])
end

-- Every Windows-1252 byte from 80 to 9F both ways, against the code page's own table
-- (the five it leaves unassigned, 81 8D 8F 90 9D, stand for the characters U+0081,
-- U+008D, U+008F, U+0090 and U+009D).
local windows1252 = {
  0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
}
local function Utf8(code)
  if code < 0x800 then return strchar(192 + code // 64, 128 + code % 64) end
  return strchar(224 + code // 4096, 128 + code // 64 % 64, 128 + code % 64)
end
for i = 1, 32 do
  local byte, code = 127 + i, windows1252[i]
  Check(format("wid 1252 %d", byte), a.wid(strchar(byte), "UTF-16BE BOM"), BE .. strchar(code // 256, code % 256))
  Check(format("ans 1252 %d", byte), a.ans(Utf8(code)), strchar(byte))
end

-- Windows-1252 -> UTF-8
local win_cases = {
  {"Caf\233\r\n", "Caf\195\169\r\n"},
  {"\128\159\129\255", "\226\130\172\197\184\194\129\195\191"},  -- euro sign, Y diaeresis, U+0081
  {"\237\160\128", "\195\173\194\160\226\130\172"},               -- a surrogate's UTF-8 bytes
  {"", ""},
}
for i = 1, #win_cases do
  Check(format("win %d", i), a.win(win_cases[i][1]), win_cases[i][2])
end

-- text -> length of its valid UTF-8 start
local utf_cases = {
  {"", 0}, {"abc", 3}, {"\195\169\233", 2}, {"\192\128", 0}, {"a\226\130", 1}, {"\240\144\128\128", 4},
  {"\244\144\128\128", 0}, {"\128", 0}, {"\239\191\189", 3},
  {"\237\160\128", 0}, {"a\237\191\191", 1}, {"\237\159\191\238\128\128", 6},  -- surrogates, and around them
  {"abcdefghij\128", 10}, {"abcdefgh\195\169abcdefgh\233", 18}, {"abcdefg\195\169", 9},
}
for i = 1, #utf_cases do
  Check(format("utf %d", i), a.utf(utf_cases[i][1]), utf_cases[i][2])
end

-- Any UTF-16 text comes back byte for byte in either order, unpaired surrogates
-- included, and as valid UTF-8 when they are read as U+FFFD; UTF-8 text comes back
-- from UTF-16 and UTF-32 as it was.
local seed = 24681357
local function Next(range)
  seed = (seed * 1103515245 + 12345) % 2147483648
  return seed // 65536 % range
end
local ranges = {128, 2048, 65536, 1024}  -- the last one: surrogates only
for i = 1, 300 do
  local units = ""
  for j = 1, i % 23 do
    local range = ranges[Next(4) + 1]
    local unit = Next(range)
    if range == 1024 then unit = 55296 + Next(2048) end
    if j == 1 and unit == 0 then unit = 65 end  -- FF FE 00 00 would be UTF-32
    units = units .. strchar(unit % 256, unit // 256)
  end
  local text = a.uni(LE .. units)
  Check(format("LE round trip %d", i), a.wid(text, "UTF-16LE BOM"), LE .. units)
  local valid = a.uni(LE .. units, true)
  Check(format("UTF-8 %d", i), a.utf(valid), strlen(valid))
  local swapped = gsub(units, "(.)(.)", "%2%1")
  Check(format("BE same text %d", i), a.uni(BE .. swapped), text)
  Check(format("BE round trip %d", i), a.wid(text, "UTF-16BE BOM"), BE .. swapped)
  Check(format("UTF-8 round trip %d", i), a.uni(a.wid(text, "UTF-16LE BOM")), text)
  Check(format("UTF-32 LE round trip %d", i), a.uni(a.wid(valid, "UTF-32LE BOM")), valid)
  Check(format("UTF-32 BE round trip %d", i), a.uni(a.wid(valid, "UTF-32BE BOM")), valid)
end

Done()
