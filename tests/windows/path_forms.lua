-- f.pne and f.cwd on Windows: drive paths with "\" separators, the drive letter in
-- upper case, names as on disk and their short forms. arg[1] is the fixture folder
-- as a path of the current drive.
local Folder = gsub(arg[1], "/", "\\")
local Drive = strsub(f.cwd(), 1, 2)
local Root = Drive .. Folder .. "\\"
local Lower = strlower(Drive) .. strlower(arg[1])

Check("cwd", f.cwd(), Root)

-- path, mode-0 result, then "lp", "ln", "le"
local cases = {
  {"x.txt", 0, "", "", ""},
  {strlower(Drive) .. "\\", 2, "", "", Drive .. "\\"},
  {Lower .. "/program files/sub title.srt", 1, Root .. "Program Files\\", "Sub Title", ".srt"},
  {Lower .. "\\program files\\*.SRT", 1, Root .. "Program Files\\", "Sub Title", ".srt"},
  {Lower .. "/program files/none.txt", 0, Root, "Program Files\\", ""},
  {Lower .. "/program files", 2, Root, "Program Files\\", ""},
  {Lower .. "/my.dir", 2, Root, "my", ".dir\\"},
}
for i = 1, #cases do
  local case = cases[i]
  local t = {}
  local name = case[1]
  Check(name .. " result", f.pne(t, name), case[2])
  Check(name .. " lp", t.lp, case[3])
  Check(name .. " ln", t.ln, case[4])
  Check(name .. " le", t.le, case[5])
end

-- Short forms: 8.3 names with "\" after each folder, upper case where made up.
local t = {}
Check("short result", f.pne(t, Lower .. "/program files/sub title.srt"), 1)
Check("short folder ends with a short name", strfind(t.sp, "\\[^\\ ]+~[^\\ ]+\\$") ~= nil, true)
Check("short name", strlen(t.sn) <= 8 and strfind(t.sn, "~") ~= nil, true)
Check("short extension", t.se, ".SRT")
Check("attribute word of a file", f.pne({}, Lower .. "/program files/sub title.srt", 1), 32)

-- Names in any script, given and given back as UTF-8: matched ignoring letter case,
-- and the short forms name the same file.
t = {}
Check("any script result", f.pne(t, Lower .. "/DOSSIER ÉTÉ/日本語 É.SRT"), 1)
Check("any script lp", t.lp, Root .. "Dossier été\\")
Check("any script ln", t.ln, "日本語 é")
Check("any script le", t.le, ".srt")
Check("any script by a wildcard", f.pne({}, Lower .. "/dossier été/*.srt"), 1)
Check("any script short folder", strfind(t.sp, "~[^\\]*\\$") ~= nil, true)
Check("any script opened by its short path", f.load(t.sp .. t.sn .. t.se), "any script")
Check("any script opened by its long path", f.load(t.lp .. t.ln .. t.le), "any script")

Check("rename", f.ren("Program Files\\Sub Title.srt", "moved.srt"), 1)
Check("rename of no file", f.ren("Program Files\\Sub Title.srt", "again.srt"), nil)
Check("delete overwriting", f.del("moved.srt", 1), 1)
Check("delete of no file", f.del("moved.srt"), nil)
Done()
