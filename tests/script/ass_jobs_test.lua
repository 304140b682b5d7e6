-- The ASS jobs' parts: the next free name of a font or picture, and the times of
-- override tags under a scale.

-- A clashing name takes the first name of its shape that no name holds, in any case.
ForEachRow({
  {"AAA_0.ttf", {"aaa_0.ttf"}, "AAA_1.ttf"},
  {"AAA_0.ttf", {"aaa_0.ttf", "AAA_1.TTF", "aaa_2.ttf"}, "AAA_3.ttf"},
  {"font_09.ttf", {}, "font_10.ttf"},
  {"a99.otf", {}, "a100.otf"},
  {"logo.png", {"logo_1.png"}, "logo_2.png"},
  {"AAA_0", {}, "AAA_1"},
  {"plain", {}, "plain_1"},
  {"v1.2.ttf", {}, "v1.3.ttf"},
}, function(row)
  local used = {}
  for i = 1, #row[2] do used[strlower(row[2][i])] = 1 end
  Check("FreeName " .. row[1], Ass.FreeName(row[1], used), row[3])
end)

-- Event lines scaled by 3/2 (karaoke) or 2: only tags inside a block of an event's
-- text change; karaoke lengths are running totals, so rounding never drifts.
do
  local anchored = "^" .. gsub(Ass.EventPattern(nil), "[()]", "")
  local head = "\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,"
  ForEachRow({
    {3, 2, "{\\k1}a{\\k1}b{\\k1}c{\\k1}d", "{\\k2}a{\\k1}b{\\k2}c{\\k1}d"},
    {3, 2, "{\\kf3\\ko3}a{\\K3}", "{\\kf5\\ko4}a{\\K5}"},
    {2, 1, "\\k10 {\\k10}x", "\\k10 {\\k20}x"},
    {2, 1, "{\\k10.5\\k10}", "{\\k10.5\\k20}"},
    {2, 1, "{\\k10}x{\\k10 no end", "{\\k20}x{\\k10 no end"},
    {2, 1, "{\\k1234567890\\k1}", "{\\k1234567890\\k2}"},
    {2, 1, "{\\fad(100, 200)\\fade(1,2)}", "{\\fad(200, 400)\\fade(2,4)}"},
    {2, 1, "{\\fade(255,0,255,1,2,3)\\fade(255,0,255,1,2,3,4)}", "{\\fade(255,0,255,1,2,3)\\fade(255,0,255,2,4,6,8)}"},
    {2, 1, "{\\move(1,2,3,4)\\move(-1,2.5,3,4,5,6)}", "{\\move(1,2,3,4)\\move(-1,2.5,3,4,10,12)}"},
    {2, 1, "{\\t(0.5,\\fs1)\\t(1,2,\\fs1)\\t(1,2,0.5,\\fs1)}", "{\\t(0.5,\\fs1)\\t(2,4,\\fs1)\\t(2,4,0.5,\\fs1)}"},
    {2, 1, "\\fad(1,2) \\move(1,2,3,4,5,6) \\t(1,2,\\fs1)", "\\fad(1,2) \\move(1,2,3,4,5,6) \\t(1,2,\\fs1)"},
  }, function(row)
    local factor = ExactFactor(row[1], row[2])
    local text = "\n[ignored]" .. head .. row[3] .. head .. "{\\i1}" .. head .. row[3]
    local want = "\n[ignored]" .. head .. row[4] .. head .. "{\\i1}" .. head .. row[4]
    Check("ScaledEventTags " .. row[3], Ass.ScaledEventTags(text, anchored, factor), want)
  end)
  -- A line that is no event keeps its tags.
  local text = "\nDialogue: 0,0:00:1.00,0:00:02.00,Default,,0,0,0,,{\\k10}" .. head .. "{\\k10}"
  Check("ScaledEventTags no event", Ass.ScaledEventTags(text, anchored, ExactFactor(2, 1)),
        "\nDialogue: 0,0:00:1.00,0:00:02.00,Default,,0,0,0,,{\\k10}" .. head .. "{\\k20}")
end
Done()
