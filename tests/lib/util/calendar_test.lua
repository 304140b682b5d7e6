-- a.clk, a.lyr and a.utc.

-- count -> year, month, day, hour, minute, second, weekday, day of the year
local to_fields = {
  {0, {1970, 1, 1, 0, 0, 0, 5, 1}},
  {-1, {1969, 12, 31, 23, 59, 59, 4, 365}},
  {-86399, {1969, 12, 31, 0, 0, 1, 4, 365}},
  {-86400, {1969, 12, 31, 0, 0, 0, 4, 365}},
  {-86401, {1969, 12, 30, 23, 59, 59, 3, 364}},
  {951782400, {2000, 2, 29, 0, 0, 0, 3, 60}},
  {946684800, {2000, 1, 1, 0, 0, 0, 7, 1}},
  {1234567890, {2009, 2, 13, 23, 31, 30, 6, 44}},
  {2147483647, {2038, 1, 19, 3, 14, 7, 3, 19}},
  {2147483648, {2038, 1, 19, 3, 14, 8, 3, 19}},
  {-2147483648, {1901, 12, 13, 20, 45, 52, 6, 347}},
  {4102444800, {2100, 1, 1, 0, 0, 0, 6, 1}},
  {253402300799, {9999, 12, 31, 23, 59, 59, 6, 365}},
  {-62135596800, {1, 1, 1, 0, 0, 0, 2, 1}},
  {-62135596801, {0, 12, 31, 23, 59, 59, 1, 366}},
  {978307199, {2000, 12, 31, 23, 59, 59, 1, 366}},
  {86400.9, {1970, 1, 2, 0, 0, 0, 6, 2}},
  {-0.5, {1970, 1, 1, 0, 0, 0, 5, 1}},
  {"86400", {1970, 1, 2, 0, 0, 0, 6, 2}},
}
for i = 1, #to_fields do
  local row = to_fields[i]
  local t = {[0] = row[1]}
  a.clk(t)
  for k = 1, 8 do Check(format("clk %s field %d", row[1], k), t[k], row[2][k]) end
  Check(format("clk %s keeps t[0]", row[1]), t[0], row[1])
end

-- year, month, day, hour, minute, second -> count
local to_count = {
  {{1970, 1, 1, 0, 0, 0}, 0},
  {{1969, 12, 31, 23, 59, 59}, -1},
  {{2000, 2, 29, 0, 0, 0}, 951782400},
  {{2000, 3, 1, 0, 0, 0}, 951868800},
  {{1900, 3, 1, 0, 0, 0}, -2203891200},
  {{1570, 1, 1, 0, 0, 0}, -12622780800},
  {{2001, 1, 32, 0, 0, 0}, 980985600},
  {{2001, 1, 1, 25, 0, 0}, 978397200},
  {{2001, 1, 1, -1, 0, 0}, 978303600},
  {{2001, 1, 0, 0, 0, 0}, 978220800},
  {{2370, 1, 1, 0, 0, 0}, 12622780800},
  {{1, 1, 1, 0, 0, 0}, -62135596800},
  {{9999, 12, 31, 23, 59, 59}, 253402300799},
  {{2038, 1, 19, 3, 14, 8}, 2147483648},
  {{2000.9, 3.9, 1.9, 0, 0, 0}, 951868800},
  {{"2000", "3", "1", "0", "0", "0"}, 951868800},
  {{1970, 1, 1, 0, 0, 2147483647}, 2147483647},
  {{1970, 1, 1, 0, 0, -2147483648}, -2147483648},
}
for i = 1, #to_count do
  local row = to_count[i]
  local t = {row[1][1], row[1][2], row[1][3], row[1][4], row[1][5], row[1][6], "keep", "me"}
  a.clk(t)
  Check(format("clk %d count", i), t[0], row[2])
  for k = 1, 6 do Check(format("clk %d entry %d unchanged", i, k), t[k], row[1][k]) end
  Check(format("clk %d t[7] unchanged", i), t[7], "keep")
  Check(format("clk %d t[8] unchanged", i), t[8], "me")
end

-- Oracle: day numbers of the proleptic Gregorian calendar by the era method.
function DaysFromCivil(y, m, d)
  if m <= 2 then y = y - 1 end
  local era = y // 400
  local yoe = y - era * 400
  local doy = (153 * ((m + 9) % 12) + 2) // 5 + d - 1
  return era * 146097 + yoe * 365 + yoe // 4 - yoe // 100 + doy - 719468
end

function CivilFromDays(z)
  z = z + 719468
  local era = z // 146097
  local doe = z - era * 146097
  local yoe = (doe - doe // 1460 + doe // 36524 - doe // 146096) // 365
  local doy = doe - (365 * yoe + yoe // 4 - yoe // 100)
  local mp = (5 * doy + 2) // 153
  local d = doy - (153 * mp + 2) // 5 + 1
  local m = mp < 10 and mp + 3 or mp - 9
  local y = yoe + era * 400
  if m <= 2 then y = y + 1 end
  return y, m, d
end

Seed = 20240229
function Random(n)  -- 0 .. n - 1, n up to 2^62
  Seed = (Seed * 6364136223846793005 + 1442695040888963407)
  local high = (Seed >> 33) & 0x3FFFFFFF
  Seed = (Seed * 6364136223846793005 + 1442695040888963407)
  local low = (Seed >> 33) & 0xFFFFFFFF
  return ((high << 32) | low) % n
end

local spans = {86400 * 800, 12622780800 * 3, 2 ^ 52 // 1}
for i = 1, 3000 do
  local span = spans[i % 3 + 1]
  local count = Random(2 * span) - span
  local t = {[0] = count}
  a.clk(t)
  local days = count // 86400
  local second_of_day = count % 86400
  local y, m, d = CivilFromDays(days)
  local want = {y, m, d, second_of_day // 3600, second_of_day // 60 % 60, second_of_day % 60,
                (days + 4) % 7 + 1, days - DaysFromCivil(y, 1, 1) + 1}
  for k = 1, 8 do Check(format("clk %d field %d", count, k), t[k], want[k]) end
end

for i = 1, 3000 do
  local year_span = ({400, 40000, 280000000})[i % 3 + 1]
  local fields = {Random(2 * year_span) - year_span + 1970, Random(12) + 1, Random(2000) - 999,
                  Random(200) - 100, Random(4000) - 2000, Random(100000) - 50000}
  local t = {fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]}
  a.clk(t)
  local want = DaysFromCivil(fields[1], fields[2], 1) * 86400 + (fields[3] - 1) * 86400 +
               fields[4] * 3600 + fields[5] * 60 + fields[6]
  Check(format("clk %d-%d-%d %d:%d:%d", fields[1], fields[2], fields[3], fields[4], fields[5],
               fields[6]), t[0], want)
end

-- a.lyr: the last argument is the year.
local leap_cases = {
  {2000, 1}, {2024, 1}, {0, 1}, {-4, 1}, {-400, 1}, {1900, nil}, {2023, nil}, {-100, nil},
  {2024.9, 1}, {"2024", 1}, {-2147483648, 1},
}
for i = 1, #leap_cases do
  Check(format("lyr %s", leap_cases[i][1]), a.lyr(leap_cases[i][1]), leap_cases[i][2])
end
Check("lyr last of two", a.lyr(1999, 2000), 1)
Check("lyr last of two, common", a.lyr(2000, 1999), nil)
Check("lyr last of three", a.lyr({}, "x", 1996), 1)

-- a.utc: a plausible count of now, as a whole number of seconds.
local now = a.utc()
Check("utc is recent", now > 1700000000, true)
Check("utc is whole", now // 1 == now, true)

Done()
