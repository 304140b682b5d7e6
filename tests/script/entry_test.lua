-- Time codes and the typed entry: what each reader makes of a text.

local function ForEachRow(rows, check)
  for i = 1, #rows do check(rows[i]) end
end

-- TimeCode both ways: a text to milliseconds, milliseconds and a separator to a text.
ForEachRow({
  {"00:00:01,000", 1000},
  {"01:02:03.004", 3723004},
  {"x 23:59:59,999 y", 86399999},
  {"-0:00:01,500", -1500},
  {"+1:00:00,000", 3600000},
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

-- The scale and offset of a fix: a signed shift, or "*" and a factor (kept as its
-- text when decimal) with 0.5 to round.
ForEachRow({
  {"+0:00:01.500", 1, 1500},
  {"0:00:01.500", 1, 1500},
  {"-1:00:00", 1, -3600000},
  {"*1.0427", "1.0427", 0.5},
  {"* 2e1 ", " 2e1 ", 0.5},
  {"*.5", ".5", 0.5},
  {"*25/25", 1.0, 0.5},
  {"*1/4", 0.25, 0.5},
  {"*0", nil, nil},
  {"*-1", nil, nil},
  {"*1e999", nil, nil},
  {"*1/0", nil, nil},
  {"*.", nil, nil},
  {"*1/x", nil, nil},
  {"*", nil, nil},
  {"--0:00:01", nil, nil},
  {"x", nil, nil},
}, function(row)
  local scale, offset = EntryCorrection(row[1])
  Check("EntryCorrection scale " .. row[1], scale, row[2])
  Check("EntryCorrection offset " .. row[1], offset, row[3])
end)
Done()
