-- The typed entry, read whole before any file is: an offset for a join or a cut, a
-- shift or a factor for a fix. Each reader gives nil for a text of another shape.

-- The entry without the spaces and tabs typed before and after it.
local function Unpadded(entry)
  local _, _, inner = strfind(entry, "^[ \t]*(.-)[ \t]*$")
  return inner
end

-- [H]H:MM:SS, optionally followed by one separator and 1 to 3 digits of a second's
-- fraction ("10.5" is 10.500 seconds), as a count of milliseconds.
local function EntryTime(text)
  local _, _, hours, minutes, seconds, rest = strfind(text, "^(%d%d?):(%d%d):(%d%d)(.*)$")
  if not hours then return nil end
  local fraction = ""
  if rest ~= "" then
    _, _, fraction = strfind(rest, "^.(%d%d?%d?)$")
    if not fraction then return nil end
  end
  return Milliseconds(hours, minutes, seconds, FractionDigits(fraction))
end

-- A decimal number as arithmetic reads a text: blanks around it, a sign, digits
-- with an optional point (one digit at least), an optional exponent.
local function IsDecimal(text)
  local _, _, whole, fraction, rest = strfind(text, "^%s*[+-]?(%d*)%.?(%d*)(.*)$")
  if whole .. fraction == "" then return nil end
  return strfind(rest, "^%s*$") or strfind(rest, "^[eE][+-]?%d+%s*$")
end

-- A factor: a decimal number, kept as its text (arithmetic reads it), or the
-- ratio of two, as a number; only a finite number greater than zero.
local function Factor(text)
  local value = text
  local _, _, numerator, denominator = strfind(text, "^([^/]*)/(.*)$")
  if numerator then
    if not IsDecimal(numerator) or not IsDecimal(denominator) then return nil end
    value = numerator / denominator
    text = value
  elseif not IsDecimal(text) then
    return nil
  end
  value = value + 0
  if value > 0 and value * 2 ~= value then return text end
end

-- The offset of a join or a cut in milliseconds; a leading "+" changes nothing.
local function EntryOffset(text)
  if strsub(text, 1, 1) == "+" then text = strsub(text, 2) end
  return EntryTime(text)
end

-- The factor and addend of a fix: a shift [+|-][H]H:MM:SS[.fff] (no sign is later)
-- gives 1 and its signed count; "*" and a factor give the factor and 0.5, which
-- rounds each scaled time to the nearest millisecond.
local function EntryCorrection(text)
  local sign = strsub(text, 1, 1)
  if sign == "*" then
    local factor = Factor(strsub(text, 2))
    if factor then return factor, 0.5 end
    return nil
  end
  if sign == "+" or sign == "-" then text = strsub(text, 2) end
  local count = EntryTime(text)
  if not count then return nil end
  if sign == "-" then count = -count end
  return 1, count
end
