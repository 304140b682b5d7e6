-- The text steps of the SRT jobs: normalising, renumbering, the last cue number,
-- retime rules and finding the cut.

-- Line ends become LF, and the text ends with exactly one line break.
ForEachRow({
  {"a\r\nb\r\n", "a\nb\n"},
  {"a\n\rb", "a\nb\n"},
  {"a\rb\r\r\r", "a\nb\n"},
  {"a\n\n\n", "a\n"},
  {"a", "a\n"},
  {"", "\n"},
  {"\r\n\r\n", "\n"},
  {"a\r\n\nb\r\r\n", "a\n\nb\n"},
}, function(row)
  Check("NormaliseLines " .. Show(row[1]), NormaliseLines(row[1]), row[2])
end)
Check("TrimEnd", TrimEnd("a\n\nb\n\n\n"), "a\n\nb")

-- Retime rules over the offset and scale, applied by Retime (indexes) to every time
-- code of a text with its separator kept.
do
  local text = "1\n00:00:01,000 --> 00:00:02,500\nHi 00:00:03.000\n"
  ForEachRow({
    {"shift", ScaleAndShift(nil, 1500), "1\n00:00:02,500 --> 00:00:04,000\nHi 00:00:04.500\n"},
    {"earlier past zero", ScaleAndShift(nil, -2000), "1\n00:00:00,000 --> 00:00:00,500\nHi 00:00:01.000\n"},
    {"scale rounds half up", ScaleAndShift(ExactFactor(10005, 10000), 0),
     "1\n00:00:01,001 --> 00:00:02,501\nHi 00:00:03.002\n"},
    {"ratio", ScaleAndShift(ExactFactor(25, 24), 0), "1\n00:00:01,042 --> 00:00:02,604\nHi 00:00:03.125\n"},
    {"count from", CountFrom(1000), "1\n00:00:00,000 --> 00:00:01,500\nHi 00:00:02.000\n"},
  }, function(row)
    Check("Retime " .. row[1], VobSubIndex.Retime(text, row[2]), row[3])
  end)
  -- Hours of three digits or more are read whole and counted on past 23; time codes
  -- side by side are each moved, in texts with and without such hours.
  ForEachRow({
    {"a 00:00:01:00000:00:02:000 b", "a 00:00:02:50000:00:03:500 b"},
    {"125:00:00:000 23:59:59:000\n00:00:01:00000:00:02:000", "125:00:01:500 24:00:00:500\n00:00:02:50000:00:03:500"},
  }, function(row)
    Check("Retime " .. row[1], VobSubIndex.Retime(row[1], ScaleAndShift(nil, 1500)), row[2])
  end)
  -- Each rule keeps its own offset and scale.
  local later, earlier = ScaleAndShift(nil, 10), ScaleAndShift(nil, -10)
  Check("rules apart", later(100) .. " " .. earlier(100), "110 90")
  -- In hundredths, a rule rounds half up once: 1,005 ms is 101 hundredths.
  Check("shift in hundredths", later(995, 10) .. " " .. earlier(1015, 10) .. " " .. later(-20, 10), "101 101 -1")
  Check("count from in hundredths", CountFrom(1000)(1004, 10) .. " " .. CountFrom(1000)(1005, 10), "0 1")
end

-- Scaled is round_half_up(count * numerator / (denominator * unit)), exact past
-- 2^63 in the product: each row's result is worked out by hand.
ForEachRow({
  {500, 1001, 1000, 1, 501},
  {1500, 1001, 1000, 1, 1502},
  {500, 999, 1000, 1, 500},             -- 499.5 rounds up
  {1500, 999, 1000, 1, 1499},           -- 1498.5 rounds up
  {5000, 1001, 1000, 10, 501},          -- 500.5 hundredths
  {86399999, 25000, 23976, 1, 90090089},
  {86399999, 25000, 23976, 10, 9009009},
  {0, 3, 7, 1, 0},
  -- Products past 2^63 (the last two rows, checked with exact rationals).
  {0xFFFFFFFFFFFFF, 0x10000000000001, 0xFFFFFFFFFFFFD, 1, 0x10000000000003},
  {0xFFFFFFFFFFFFF, 999999999999999, 999999999999998, 1, 0xFFFFFFFFFFFFF + 5},
}, function(row)
  Check("Scaled " .. row[1] .. " by " .. row[2] .. "/" .. row[3] .. " in " .. row[4],
        Scaled(row[1], ExactFactor(row[2], row[3]), row[4]), row[5])
end)

-- RetimeCues moves the times of timing lines only: two cue times (one hour digit or
-- more, one to three fraction digits) around "-->", then the line's end or a blank.
-- Short times are written in full; text lines never change. A byte-order mark may
-- stand before a first line that is a timing line.
do
  local shift = ScaleAndShift(nil, 1500)
  ForEachRow({
    {"1\n00:00:01,000 --> 00:00:02,500\nHi 00:00:03.000\n", "1\n00:00:02,500 --> 00:00:04,000\nHi 00:00:03.000\n"},
    {"\n0:00:01,5 --> 00:00:02.05\n", "\n00:00:03,000 --> 00:00:03,550\n"},
    {"\n00:00:01.000-->00:00:02:000\tX1:1 Y1:2\n", "\n00:00:02.500-->00:00:03:500\tX1:1 Y1:2\n"},
    {"00:00:01,000 --> 00:00:02,000\nx\n\n00:00:03,000 --> 00:00:04,000\ny\n",
     "00:00:02,500 --> 00:00:03,500\nx\n\n00:00:04,500 --> 00:00:05,500\ny\n"},
    {"\n00:00:01,000 --> 00:00:02,000\n00:00:03,000 --> 00:00:04,000",
     "\n00:00:02,500 --> 00:00:03,500\n00:00:04,500 --> 00:00:05,500"},
    {"x 00:00:01,000 --> 00:00:02,000\n", "x 00:00:01,000 --> 00:00:02,000\n"},
    {"\n00:00:01,000 --> 00:00:02,000x\n", "\n00:00:01,000 --> 00:00:02,000x\n"},
    {"\n00:00:01,000 -> 00:00:02,000\n", "\n00:00:01,000 -> 00:00:02,000\n"},
    {"\n00:00:01,0000 --> 00:00:02,000\n", "\n00:00:01,0000 --> 00:00:02,000\n"},
    {"\n0:00:01:5 --> 00:00:02,000\n", "\n0:00:01:5 --> 00:00:02,000\n"},
    {"\n000:00:01,000 --> 123:00:02.000\n", "\n00:00:02,500 --> 123:00:03.500\n"},
    {"\n23:59:59,000 --> 1:00:00.5\n", "\n24:00:00,500 --> 01:00:02,000\n"},
    {"\239\187\19100:00:01,000 --> 00:00:02,000\nx\n", "\239\187\19100:00:02,500 --> 00:00:03,500\nx\n"},
    {"\239\187\1911\n00:00:01,000 --> 00:00:02,000\n", "\239\187\1911\n00:00:02,500 --> 00:00:03,500\n"},
  }, function(row)
    Check("RetimeCues " .. Show(row[1]), Srt.RetimeCues(row[1], shift), row[2])
  end)
end

-- Cue times read, and whether a text holds a timing line.
ForEachRow({
  {"00:00:01,000", 1000},
  {"1:02:03.4", 3723400},
  {"00:00:01,05 -->", 1050},
  {"00:00:01;500", 1500},
  {"123:00:00,5", 442800500},
  {"0:00:01;500", nil},
  {"00:00:01", nil},
  {"x00:00:01,000", nil},
}, function(row)
  Check("CueTime " .. row[1], Srt.CueTime(row[1]), row[2])
end)
ForEachRow({
  {"", nil},
  {"\n", nil},
  {"1\n00:00:01,000 --> 00:00:02,000\n", 1},
  {"0:00:01,5 --> 0:00:02,5", 1},
  {"00:00:01,000 --> 00:00:02,000 junk\n", 1},
  {"00:00:01,000 --> 00:00:02,000junk\n00:00:01,000 -> 00:00:02,000\n", nil},
  {"The log says 00:10:00,000 exactly.\n", nil},
  {"\239\187\19100:00:01,000 --> 00:00:02,000", 1},
  {"\239\187\191x 00:00:01,000 --> 00:00:02,000", nil},
  {strrep("x\n", 1000) .. "00:00:01,000 --> 00:00:02,000\n", 1},
}, function(row)
  Check("HasTimingLine " .. strsub(Show(row[1]), 1, 40), Srt.HasTimingLine(row[1]), row[2])
end)

-- Renumbering takes only number lines followed by a timing line's start; numbers
-- past 15 digits stay, and big numbers are written in plain decimal.
ForEachRow({
  {"\n1\n00:00:01,000 --> x\n\n2\n00:00:02,000 --> y\n", 10,
   "\n11\n00:00:01,000 --> x\n\n12\n00:00:02,000 --> y\n"},
  {"\n1\nnot a time\n\n7\n00:00:02,000 --> x\n", 1, "\n1\nnot a time\n\n8\n00:00:02,000 --> x\n"},
  {"\n5\n0:00:01,5 --> x\n", -4, "\n1\n0:00:01,5 --> x\n"},
  {"\n5\n00:00:01,000 is not a timing line\n", -4, "\n5\n00:00:01,000 is not a timing line\n"},
  {"\n4294967295\n00:00:01,000 --> x\n", 1, "\n4294967296\n00:00:01,000 --> x\n"},
  {"\n1234567890123456\n00:00:01,000 --> x\n", 1, "\n1234567890123456\n00:00:01,000 --> x\n"},
  {"\n2\n3\n00:00:01,000 --> x\n", 1, "\n2\n4\n00:00:01,000 --> x\n"},
  {"1\n00:00:01,000 --> x\n", 1, "1\n00:00:01,000 --> x\n"},  -- no line break before it
}, function(row)
  Check("Renumber " .. Show(row[1]), Srt.RenumberCues(row[1], row[2]), row[3])
end)

-- The last cue number: 0 without one, the first cue when it is the only one (after
-- a byte-order mark too), and found beyond the first tail searched.
do
  local cue = "\n00:00:01,000 --> 00:00:02,000\ntext\n\n"
  local long = "1" .. cue .. "2" .. cue .. strrep("filler line\n", 1000) .. "3" .. cue ..
               strrep("no cue here\n", 2000)
  ForEachRow({
    {"", 0},
    {"just text\n", 0},
    {"7\n00:00:01,000\nno timing line\n", 0},
    {"7" .. cue, "7"},
    {"8\n0:00:01,5 --> 0:00:02,5\n", "8"},
    {"\239\187\1919" .. cue, "9"},
    {"1" .. cue .. "2" .. cue .. "12" .. cue, "12"},
    {"1" .. cue .. "1234567890123456" .. cue, "1"},
    {long, "3"},
  }, function(row)
    Check("LastCueNumber " .. strsub(Show(row[1]), 1, 30), Srt.LastCueNumber(row[1]), row[2])
  end)
end

-- The cut starts at the first cue head after the offset whose number is a cue number.
do
  local text = "\n1\n00:00:01,000 --> x\n\n2\n00:00:05,000 --> y\n\n" ..
               "1234567890123456\n00:00:09,000 --> z\n\n4\n0:00:10:5 --> v\n\n5\n0:00:10.5 --> w\n\n" ..
               "6\n100:00:00,000 --> u\n"
  ForEachRow({
    {0, 1, "1"},
    {1000, 23, "2"},
    {5000, 101, "5"},
    {10500, 120, "6"},
  }, function(row)
    local start, number = Srt.FirstCueAfter(text, row[1])
    Check("FirstCueAfter start " .. row[1], start, row[2])
    Check("FirstCueAfter number " .. row[1], number, row[3])
  end)
end
Done()
