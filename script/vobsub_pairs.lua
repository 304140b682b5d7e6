-- VobSub pair naming: either file of the pair names both.
-- VobSubPairs holds the names of the pair.
local VobSubPairs = {}

do

  local function SubName(path)
    return strsub(path, 1, -4) .. "sub"
  end

  local function IdxName(path)
    return (gsub(SubName(path), ".sub$", ".idx"))
  end

  -- A pair file as it is named on disk: the path when it exists, else the one file in
  -- its folder whose name matches it ignoring letter case (the first in byte order
  -- when several do), else the path. f.pne matches names so in a drive path, made
  -- from an absolute path or the current folder; what it finds must be the same name
  -- ignoring case, as a "*", "?" or backslash in the name would make it another. The
  -- file found is named by the path's folder as given and the name found, which must
  -- name a file too (it may not when folders differ only in letter case).
  local function OnDisk(path)
    if f.chk(path) then return path end
    local drive_path = "C:" .. path
    if strsub(path, 1, 1) ~= "/" then drive_path = "C:" .. f.cwd() .. path end
    local found = {}
    local _, _, folder, name = strfind(path, "^(.-)([^/]*)$")
    if f.pne(found, drive_path) ~= 1 then return path end
    if strlower(found.ln .. found.le) ~= strlower(name) then return path end
    local named = folder .. found.ln .. found.le
    if not f.chk(named) then return path end
    return named
  end

  local function SubPath(path)
    return OnDisk(SubName(path))
  end

  local function IdxPath(path)
    return OnDisk(IdxName(path))
  end

  -- The SUB file of a cut: the pair's own name, else the name in lower case, else
  -- the pair's name matched ignoring letter case.
  local function CutSubPath(path)
    if f.chk(SubName(path)) then return SubName(path) end
    local lower = gsub(strlower(path), ".idx$", ".sub")
    if f.chk(lower) then return lower end
    return SubPath(path)
  end

  VobSubPairs.SubName = SubName
  VobSubPairs.IdxName = IdxName
  VobSubPairs.SubPath = SubPath
  VobSubPairs.IdxPath = IdxPath
  VobSubPairs.CutSubPath = CutSubPath
end
