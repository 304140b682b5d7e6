-- a.tab and a.str.

function Joined(list)
  local text = "<" .. #list .. ">"
  for i = 1, #list do text = text .. "[" .. list[i] .. "]" end
  return text
end

-- text, separator ("absent": none given) -> pieces
local tab_cases = {
  {"a,b,,c", ",", {"a", "b", "", "c"}},
  {",a,", ",", {"", "a", ""}},
  {"abc", "absent", {"abc"}},
  {"", ",", {""}},
  {"a;b", ";x", {"a", "b"}},
  {"a,b", "", {"a,b"}},
  {12.5, ".", {"12", "5"}},
  {"ab\0c,d", ",", {"ab"}},
  {"a,b", "\0,", {"a,b"}},
  {",", ",", {"", ""}},
  {"1525", 5, {"1", "2", ""}},
  {"a b  c", " ", {"a", "b", "", "c"}},
}
for i = 1, #tab_cases do
  local row = tab_cases[i]
  local pieces
  if row[2] == "absent" then pieces = a.tab(row[1]) else pieces = a.tab(row[1], row[2]) end
  Check(format("tab %d", i), Joined(pieces), Joined(row[3]))
end

-- list, separator -> text
local str_cases = {
  {{"a", "b", "c"}, ",", "a,b,c"},
  {{"a", "b"}, "absent", "ab"},
  {{}, ",", ""},
  {{"a", nil, "c"}, ",", "a"},
  {{1, 2.5, "x"}, "-", "1-2.5-x"},
  {{"a", {}, "c"}, ",", "a,,c"},
  {{"a", "b"}, "::", "a:b"},
  {{"a", "b"}, "", "ab"},
  {{"x\0y", "z"}, "\0", "x\0yz"},
  {{1e20, -0.5, 3}, 0, "1e+20" .. "0" .. "-0.5" .. "0" .. "3"},
  {{a.str}, ",", ""},
}
for i = 1, #str_cases do
  local row = str_cases[i]
  local text
  if row[2] == "absent" then text = a.str(row[1]) else text = a.str(row[1], row[2]) end
  Check(format("str %d", i), text, row[3])
end
Check("str reads only 1..n", a.str({[0] = "z", "a", "b", x = "y", [4] = "d"}, ","), "a,b")

-- Splitting and joining again gives the text back.
local texts = {"", ",", "a", ",,a,,", "one,two,three", "x,", ",x", "1,2,3,4,5,6,7,8,9,10"}
for i = 1, #texts do
  Check(format("split and join %q", texts[i]), a.str(a.tab(texts[i], ","), ","), texts[i])
end

Done()
