-- a.uni, a.wid, a.ans and a.utf.

local LE = "\255\254"
local BE = "\254\255"

-- UTF-16 bytes -> UTF-8 text (nil: not UTF-16 or an odd byte)
local uni_cases = {
  {LE .. "A\0", "A"},
  {BE .. "\0A", "A"},
  {LE, ""},
  {LE .. "\0\0\r\0\n\0", "\0\r\n"},
  {LE .. "\233\0", "\195\169"},                          -- U+00E9
  {BE .. "\7\255\8\0", "\223\191\224\160\128"},          -- U+07FF, U+0800
  {BE .. "\32\172", "\226\130\172"},                     -- U+20AC
  {LE .. "\61\216\0\222", "\240\159\152\128"},           -- a surrogate pair, U+1F600
  {BE .. "\219\255\223\255", "\244\143\191\191"},        -- U+10FFFF
  {LE .. "\0\216A\0", "\237\160\128A"},                  -- an unpaired high surrogate
  {BE .. "\220\0", "\237\176\128"},                      -- an unpaired low surrogate
  {LE .. "\0\220\0\216", "\237\176\128\237\160\128"},    -- low before high: no pair
  {LE .. "\61\216\61\216\0\222", "\237\160\189\240\159\152\128"},
  {LE .. "\255\254", "\239\187\191"},                    -- a second mark is a character
  {LE .. "A", nil},
  {BE .. "\0A\0", nil},
  {"A\0", nil},
  {"\254", nil},
  {"", nil},
  {"\239\187\191A", nil},
}
for i = 1, #uni_cases do
  Check(format("uni %d", i), a.uni(uni_cases[i][1]), uni_cases[i][2])
end

-- text, mark -> UTF-16 bytes; bytes that start no UTF-8 sequence are Windows-1252
local wid_cases = {
  {"A", LE, LE .. "A\0"},
  {"A", BE, BE .. "\0A"},
  {"", BE, BE},
  {"A", "x", LE .. "A\0"},
  {"\0\r\n", LE, LE .. "\0\0\r\0\n\0"},
  {"\195\169", LE, LE .. "\233\0"},
  {"\240\159\152\128", BE, BE .. "\216\61\222\0"},
  {"\237\160\128A", LE, LE .. "\0\216A\0"},
  {"\233", LE, LE .. "\233\0"},                          -- Windows-1252 e-acute
  {"\128\159", BE, BE .. "\32\172\1\120"},               -- euro sign, Y diaeresis
  {"\129\157", LE, LE .. "\129\0\157\0"},                -- unassigned: kept as U+0081, U+009D
  {"\192\128", LE, LE .. "\192\0\172\32"},               -- overlong: two 1252 bytes
  {"\226\130", LE, LE .. "\226\0\26\32"},                -- cut short
  {"\224\159\191", BE, BE .. "\0\224\1\120\0\191"},      -- overlong three-byte form
  {"\244\144\128\128", BE, BE .. "\0\244\0\144\32\172\32\172"},  -- past U+10FFFF
  {"\255x\195\169", LE, LE .. "\255\0x\0\233\0"},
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
  Check(format("wid 1252 %d", byte), a.wid(strchar(byte), BE), BE .. strchar(code // 256, code % 256))
  Check(format("ans 1252 %d", byte), a.ans(Utf8(code)), strchar(byte))
end

-- text -> length of its well-formed UTF-8 start
local utf_cases = {
  {"", 0}, {"abc", 3}, {"\195\169\233", 2}, {"\237\160\128", 3}, {"\192\128", 0},
  {"a\226\130", 1}, {"\240\144\128\128", 4}, {"\244\144\128\128", 0}, {"\128", 0},
}
for i = 1, #utf_cases do
  Check(format("utf %d", i), a.utf(utf_cases[i][1]), utf_cases[i][2])
end

-- Any UTF-16 text comes back byte for byte in either order, unpaired surrogates
-- included; UTF-8 text comes back from UTF-16 as it was.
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
    units = units .. strchar(unit % 256, unit // 256)
  end
  local text = a.uni(LE .. units)
  Check(format("LE round trip %d", i), a.wid(text, LE), LE .. units)
  Check(format("UTF-8 %d", i), a.utf(text), strlen(text))
  local swapped = gsub(units, "(.)(.)", "%2%1")
  Check(format("BE same text %d", i), a.uni(BE .. swapped), text)
  Check(format("BE round trip %d", i), a.wid(text, BE), BE .. swapped)
  Check(format("UTF-8 round trip %d", i), a.uni(a.wid(text, LE)), text)
end

Done()
