-- f.pne among the fixtures of memory_files_test.cpp; arg[1] is the fixture folder, absolute.
local Root = arg[1]
local _, _, Parent, Base = strfind(Root, "^(.*/)([^/]+)$")
local Back = gsub(Root, "/", "\\")

local function Fields(t)
  return t.lp .. "|" .. t.ln .. "|" .. t.le .. "|" .. t.sp .. "|" .. t.sn .. "|" .. t.se
end

-- A path of `length` characters that names binary.bin (empty names between separators).
local function PathOfLength(length)
  local base = "C:" .. Root .. "/"
  return base .. strrep("/", length - strlen(base) - strlen("binary.bin")) .. "binary.bin"
end

-- path, result with mode 0, then "lp", "ln", "le" (the short forms are the same).
local cases = {
  {"x.txt", 0, "", "", ""},
  {"C:" .. Root .. "/program files/sub title.srt", 1, Root .. "/Program Files/", "Sub Title", ".srt"},
  {"c:" .. Back .. "\\PROGRAM FILES\\SUB TITLE.SRT", 1, Root .. "/Program Files/", "Sub Title", ".srt"},
  {"c:" .. Root .. "/Program Files\\sub title.srt", 1, Root .. "/Program Files/", "Sub Title", ".srt"},
  {"C:" .. Root .. "/program files", 2, Root .. "/", "Program Files/", ""},
  {"C:" .. Root .. "/program files/", 2, Root .. "/", "Program Files/", ""},
  {"C:" .. Root .. "/my.dir", 2, Root .. "/", "My", ".Dir/"},
  {"C:" .. Root .. "/MY.DIR/inner.name.TXT", 1, Root .. "/My.Dir/", "Inner.Name", ".txt"},
  {"C:" .. Root .. "/.HIDDEN", 1, Root .. "/", "", ".hidden"},
  {"C:" .. Root .. "/program files/readme", 1, Root .. "/Program Files/", "readme", ""},
  {"C:" .. Root .. "/program files/none.txt", 0, Root .. "/", "Program Files/", ""},
  {"C:" .. Root .. "/nope/sub title.srt", 0, Parent, Base .. "/", ""},
  {"C:" .. Root .. "/program files/*.srt", 1, Root .. "/Program Files/", "Other", ".srt"},
  {"C:" .. Root .. "/program files/?UB*", 1, Root .. "/Program Files/", "Sub Title", ".srt"},
  {"C:" .. Root .. "/program files/*.xyz", 0, Root .. "/", "Program Files/", ""},
  {"C:" .. Root .. "/case.txt", 1, Root .. "/", "case", ".txt"},
  {"C:" .. Root .. "/Case.txt", 1, Root .. "/", "Case", ".txt"},
  {"C:" .. Root .. "/cAsE.TXT", 1, Root .. "/", "CASE", ".txt"},
  {"c:/", 2, "", "", "/"},
  {"c:\\", 2, "", "", "/"},
  {"C:x", 2, "", "", "/"},
  {"C:", 2, "", "", "/"},
  {"d:/", 0, "", "", ""},
  {"D:" .. Root, 0, "", "", ""},
  {"1:/", 0, "", "", ""},
  {PathOfLength(259), 1, Root .. "/", "binary", ".bin"},
  {PathOfLength(260), 0, "", "", ""},
}
for i = 1, #cases do
  local case = cases[i]
  local t = {}
  local result = f.pne(t, case[1])
  local long = case[3] .. "|" .. case[4] .. "|" .. case[5]
  Check("pne " .. case[1], result, case[2])
  Check("pne fields " .. case[1], Fields(t), long .. "|" .. long)
end

-- Attribute words with a mode.
local t = {}
Check("mode 1 file", f.pne(t, "C:" .. Root .. "/binary.bin", 1), 32)
Check("mode 1 folder", f.pne(t, "C:" .. Root .. "/folder", 1), 16)
Check("mode 1 root", f.pne(t, "C:/", 1), 16)
Check("mode 1 missing", f.pne(t, "C:" .. Root .. "/missing", 1), -1)
Check("mode 1 no drive", f.pne(t, "binary.bin", 1), -1)
Check("mode 1.9 is 1", f.pne(t, "C:" .. Root .. "/binary.bin", 1.9), 32)
Check("mode 0.5 is 0", f.pne(t, "C:" .. Root .. "/binary.bin", 0.5), 1)

-- Every call starts afresh: a failure after a success leaves only its own fields.
f.pne(t, "C:" .. Root .. "/program files/sub title.srt")
f.pne(t, "x")
Check("fields cleared", Fields(t), "|||||")

-- f.cwd makes a relative name a drive path (the fixture folder is the current one).
Check("cwd", f.cwd(), Root .. "/")
Check("cwd joins pne", f.pne(t, "C:" .. f.cwd() .. "PROGRAM FILES/sub title.SRT"), 1)
Check("cwd joins pne fields", t.ln .. t.le, "Sub Title.srt")
Done()
