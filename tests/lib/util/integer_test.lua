-- a.div, a.bit, a.int, a.num.

-- Calls f with the arguments of a row; "absent" ends the list, "nil" passes nil.
function Call(f, x, y, z)
  if y == "absent" then return f(x) end
  if z == "absent" then return f(x, y) end
  if z == "nil" then return f(x, y, nil) end
  return f(x, y, z)
end

function CheckAll(name, got, want)
  for i = 1, 3 do Check(name .. " #" .. i, got[i], want[i]) end
end

-- n, d, mode -> quotient, remainder
local div_cases = {
  {7, 2, "absent", 3, 1},
  {-7, 2, "absent", -3, -1},
  {-7, 2, 1, -3, 1},
  {7, -2, 1, -3, -1},
  {-7, -2, 1, 3, -1},
  {6, -3, 1, -2, 0},
  {7.9, 2.9, "absent", 3, 1},
  {7, 2, "nil", 3, 1},
  {3000000000, 7, "absent", -306783378, -2},
  {-7, 2, 1.5, -3, 1},
  {-7, 2, 2, -3, -1},
  {-7, 2, 0, -3, -1},
  {"-7", "2", "1", -3, 1},
  {-2147483648, 1, "absent", -2147483648, 0},
  {2147483647, -1, 1, -2147483647, 0},
  {90061001, 1000, "absent", 90061, 1},
}
for i = 1, #div_cases do
  local row = div_cases[i]
  local q, r = Call(a.div, row[1], row[2], row[3])
  Check(format("div %d q", i), q, row[4])
  Check(format("div %d r", i), r, row[5])
end

-- x, op, y -> result
local bit_cases = {
  {4294967295, "&", 255, 255},
  {1, "<", 33, 2},
  {1, "<", 32, 1},
  {1, "<", 31, 2147483648},
  {-8, ">", 1, 4294967292},
  {-8, ">", 33, 4294967292},
  {6, "&&", 3, 2},
  {6, "|", 3, 7},
  {6, "^", 3, 5},
  {-1, "^", 4294967295, 0},
  {4294967301, "|", 0, 5},
  {255, ">", 4, 15},
  {"12", "&", "10", 8},
}
for i = 1, #bit_cases do
  local row = bit_cases[i]
  Check(format("bit %d", i), a.bit(row[1], row[2], row[3]), row[4])
end
Check("bit unknown op", a.bit(1, "?", 1), nil)
Check("bit empty op", a.bit(1, "", 1), nil)
Check("bit number op", a.bit(1, 5, 1), nil)

-- text, base -> value, status, sign ("absent" base: the default 10)
local int_cases = {
  {"ff", 16, {255, 0, 0}},
  {"FF", 16, {255, 0, 0}},
  {"0001a2b3", 16, {107187, 0, 0}},
  {"1,000,000", 10, {1000000, 0, 0}},
  {"1 000_000", 10, {1000000, 0, 0}},
  {"12-3", 10, {-123, 0, -1}},
  {"--5", 10, {-5, 0, -1}},
  {"5+", 10, {5, 0, 1}},
  {"/x1F", 10, {31, 0, 0}},
  {"/X1f", 10, {31, 0, 0}},
  {"/b101", 10, {5, 0, 0}},
  {"/o17", 10, {15, 0, 0}},
  {"/d99", 16, {99, 0, 0}},
  {"1/x0", 10, {16, 0, 0}},
  {"0x1F", 10, {nil, 2, 0}},
  {"12a", 10, {nil, 3, 0}},
  {"4294967295", 10, {4294967295, 0, 0}},
  {"4294967296", 10, {nil, -1, 0}},
  {"42949672960", 10, {0, 0, 0}},
  {"-2147483648", 10, {-2147483648, 0, -1}},
  {"-2147483649", 10, {nil, -1, -1}},
  {"+2147483648", 10, {nil, -1, 1}},
  {"+4294967297", 10, {1, 0, 1}},
  {"z", 36, {35, 0, 0}},
  {"Z", 37, {35, 0, 0}},
  {"9", 1, {9, 0, 0}},
  {"A", 0, {nil, 1, 0}},
  {"-0", 10, {0, 0, -1}},
  {"", 10, {nil, -1, 0}},
  {123, 16, {291, 0, 0}},
  {"42", "absent", {42, 0, 0}},
  {"-", 10, {nil, -1, -1}},
  {"/", 10, {nil, -1, 0}},
  {",", 10, {nil, -1, 0}},
  {"-12a", 10, {nil, 4, -1}},
  {"1+2-a", 10, {nil, 5, 1}},
  {"12\0" .. "99", 10, {12, 0, 0}},
  {"/_x10", 10, {nil, -1, 0}},
  {"/_+12", 10, {5, 0, 0}},
  {"/,0", 10, {0, 0, 0}},
  {"/,1", 10, {nil, 3, 0}},
  {"/+12", 10, {5, 0, 0}},
  {"/ 15", 10, {11, 0, 0}},
  {"12/", 10, {12, 0, 0}},
  {"7fffffff", 16, {2147483647, 0, 0}},
  {"FFFFFFFF", 16, {4294967295, 0, 0}},
}
for i = 1, #int_cases do
  local row = int_cases[i]
  CheckAll(format("int %q", row[1]), {Call(a.int, row[1], row[2], "absent")}, row[3])
end
-- The sign reported after a bad character is this call's, not an earlier call's.
a.int("-5", 10)
CheckAll("int sign after earlier call", {a.int("7g", 10)}, {nil, 2, 0})

-- x, base, signed -> text
local num_cases = {
  {255, 16, "absent", "FF"},
  {255, 16, 1, "+FF"},
  {-255, 16, 1, "-FF"},
  {0, 10, 1, "0"},
  {-1, "absent", "absent", "4294967295"},
  {-1, 16, "absent", "FFFFFFFF"},
  {-1, 10, 1, "-1"},
  {2147483648, 10, 1, "-2147483648"},
  {4294967301, "absent", "absent", "5"},
  {5, 2, "absent", "101"},
  {35, 99, "absent", "Z"},
  {10, 1, "absent", "10"},
  {0, 2, "absent", "0"},
  {1295, 36, 0, "ZZ"},
  {7.9, 10, 0.5, "7"},
  {-7.9, 10, -1, "-7"},
}
for i = 1, #num_cases do
  local row = num_cases[i]
  Check(format("num %d", i), Call(a.num, row[1], row[2], row[3]), row[4])
end

-- a.num and a.int are inverse in every base for values across the 32 bits.
local seed = 12345
for i = 1, 300 do
  seed = (seed * 1103515245 + 12345) % 2147483648
  local value = (seed * 2 + i) % 4294967296
  local base = 2 + i % 35
  local text = a.num(value, base)
  local back, status = a.int(text, base)
  Check("num/int round trip " .. text .. " base " .. base, back, value)
  local signed = a.num(value, base, 1)
  local back_signed = a.int(signed, base)
  Check("signed round trip " .. signed, back_signed, value >= 2147483648 and value - 4294967296 or value)
end

Done()
