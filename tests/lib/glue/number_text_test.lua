-- Numbers joined into text: `..` writes a number as the string functions do,
-- "%.16g" with no ".0" after whole floats; integers as their digits.

local zero = 0.0
-- number, its text
local cases = {
  {1/2, "0.5"},
  {-1/2, "-0.5"},
  {1/3, "0.3333333333333333"},
  {-2/3, "-0.6666666666666666"},
  {6/2, "3"},
  {-6/2, "-3"},
  {2^31, "2147483648"},
  {-2^31, "-2147483648"},
  {2^53, "9007199254740992"},
  {2^63, "9.223372036854776e+18"},
  {1e15, "1000000000000000"},
  {1e16, "1e+16"},
  {1e100, "1e+100"},
  {1.5e-7, "1.5e-07"},
  {0.1, "0.1"},
  {-zero, "-0"},
  {7, "7"},
  {-7, "-7"},
  {0, "0"},
  {2147483647, "2147483647"},
  {90061001, "90061001"},
}
for i = 1, #cases do
  local value, text = cases[i][1], cases[i][2]
  local name = "case " .. i .. " (" .. text .. ")"
  Check(name .. " value ..", value .. "", text)
  Check(name .. " .. value", "<" .. value, "<" .. text)
  Check(name .. " value .. value", value .. value, text .. text)
  Check(name .. " format", value .. "", format("%.16g", value))
  Check(name .. " strlen", strlen(value .. ""), strlen(value))
  Check(name .. " strlen of text", strlen(value .. ""), strlen(text))
  Check(name .. " strsub", strsub(value, 1), text)
  Check(name .. " gsub", gsub(value, "x", ""), text)
end

-- The example of the script environment's description.
Check("joined line", (6/2) .. " " .. (1/3) .. " " .. 2^31 .. " " .. strlen(2^31 .. ""),
      "3 0.3333333333333333 2147483648 10")

Done()
