-- Time codes and the typed entry: what each reader makes of a text.

-- TimeCode both ways: a text to milliseconds, milliseconds and a separator to a text.
ForEachRow({
  {"00:00:01,000", 1000},
  {"01:02:03.004", 3723004},
  {"x 23:59:59,999 y", 86399999},
  {"timestamp: 125:00:00:000, filepos", 450000000},
}, function(row)
  Check("TimeCode " .. row[1], TimeCode(row[1]), row[2])
end)
ForEachRow({
  {1000, ",", "00:00:01,000"},
  {3723004, ".", "01:02:03.004"},
  {-5, ",", "00:00:00,000"},                -- negative: zero
  {86400000 + 61000, ",", "24:01:01,000"},  -- hours count on
  {360000000 + 1, ":", "100:00:00:001"},
  {1500.9, ",", "00:00:01,500"},            -- fraction dropped
  {1000.5, ":", "00:00:01:000"},
}, function(row)
  Check("TimeCode " .. row[1] .. row[2], TimeCode(row[1], row[2]), row[3])
end)

-- The offset of a join or a cut; nil for a text of another shape.
ForEachRow({
  {"00:42:10.500", 2530500},
  {"0:42:10,500", 2530500},
  {"00:42:10.5", 2530500},
  {"00:42:10.05", 2530050},
  {"00:42:10", 2530000},
  {"+00:00:01.000", 1000},
  {"123:00:00", nil},
  {"00:42:10.", nil},
  {"00:42:10.5000", nil},
  {"00:42:10..5", nil},
  {"-00:00:01", nil},
  {"0:4:10", nil},
  {"", nil},
}, function(row)
  Check("EntryOffset " .. row[1], EntryOffset(row[1]), row[2])
end)

-- The shift and factor of a fix: a signed shift, or "*" and a factor held as the
-- exact ratio typed (reduced), with a shift of 0.
ForEachRow({
  {"+0:00:01.500", 1500},
  {"0:00:01.500", 1500},
  {"-1:00:00", -3600000},
  {"*1.0427", 0, 10427, 10000},
  {"*2e1", 0, 20, 1},
  {"*.5", 0, 1, 2},
  {"*2.", 0, 2, 1},
  {"*25/25", 0, 1, 1},
  {"*1/4", 0, 1, 4},
  {"*25/23.976", 0, 3125, 2997},
  {"*1.001000", 0, 1001, 1000},
  {"*-2/-4", 0, 1, 2},
  {"*999999999999999", 0, 999999999999999, 1},
  {"*1/0.000000000000001", 0, 1000000000000000, 1},
  {"*1234567.89/98765.4321", 0, 1371742100, 109739369},
  {"*0"}, {"*-1"}, {"*1e999"}, {"*1/0"}, {"*."}, {"*1/x"}, {"*"}, {"--0:00:01"}, {"x"},
  {"* 2"}, {"*2 "}, {"*2 /3"}, {"*25/ 23.976"}, {"*1e 3"},
  {"*1.0000000000000001"},           -- 17 significant digits
  {"*9999999999999999"},             -- 16
  {"*1e-16"}, {"*1e16"},             -- past 2^53 in one part
  {"*123456789/0.000000001"},        -- a ratio whose product does not fit
}, function(row)
  local shift, factor = EntryCorrection(row[1])
  Check("EntryCorrection shift " .. row[1], shift, row[2])
  Check("EntryCorrection factor " .. row[1], factor and factor.numerator .. "/" .. factor.denominator,
        row[3] and row[3] .. "/" .. row[4])
end)
Done()
