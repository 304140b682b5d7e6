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

-- The largest numerator or denominator of a factor: 2^53, below which every whole
-- number is exact; a decimal of at most 15 significant digits stays below it.
local FACTOR_LIMIT = 0x20000000000000

-- A decimal number as an exact ratio of whole numbers: a sign, digits with an
-- optional point (one digit at least), an optional exponent; no blanks. Nil for a
-- text of another shape, more than 15 significant digits, or a value whose ratio
-- does not fit (FACTOR_LIMIT).
local function DecimalRatio(text)
  local _, _, sign, whole, fraction, exponent = strfind(text, "^([+-]?)(%d*)%.?(%d*)(.*)$")
  if not sign or whole .. fraction == "" then return nil end
  if exponent ~= "" then
    if not strfind(exponent, "^[eE][+-]?%d+$") then return nil end
    exponent = strsub(exponent, 2)
    if strlen(exponent) > 6 then return nil end
    exponent = exponent + 0
  else
    exponent = 0
  end
  local _, _, digits = strfind(whole .. fraction, "^0*(%d-)0*$")
  local _, _, trailing = strfind(whole .. fraction, "(0*)$")
  if digits == "" then return 0, 1 end
  if strlen(digits) > 15 then return nil end
  local numerator, denominator = digits + 0, 1
  local power = exponent - strlen(fraction) + strlen(trailing)
  for _ = 1, power < 0 and -power or power do
    if power > 0 then numerator = numerator * 10 else denominator = denominator * 10 end
    if numerator >= FACTOR_LIMIT or denominator >= FACTOR_LIMIT then return nil end
  end
  if sign == "-" then numerator = -numerator end
  return numerator, denominator
end

-- A factor: a decimal number or the ratio of two, exactly as typed, greater than
-- zero (ExactFactor); nil otherwise.
local function Factor(text)
  local _, _, first, second = strfind(text, "^([^/]*)/(.*)$")
  local numerator, denominator = DecimalRatio(first or text)
  local numerator_2, denominator_2 = 1, 1
  if first then numerator_2, denominator_2 = DecimalRatio(second) end
  if not numerator or not numerator_2 or numerator == 0 or numerator_2 == 0 then return nil end
  if (numerator < 0) ~= (numerator_2 < 0) then return nil end
  if numerator < 0 then numerator, numerator_2 = -numerator, -numerator_2 end
  -- Common divisors go first, so that products stay below the limit where they can.
  local across = GreatestDivisor(numerator, numerator_2)
  local down = GreatestDivisor(denominator, denominator_2)
  numerator, numerator_2 = numerator // across, numerator_2 // across
  denominator, denominator_2 = denominator // down, denominator_2 // down
  if 1.0 * numerator * denominator_2 >= FACTOR_LIMIT or 1.0 * denominator * numerator_2 >= FACTOR_LIMIT then
    return nil
  end
  return ExactFactor(numerator * denominator_2, denominator * numerator_2)
end

-- The offset of a join or a cut in milliseconds; a leading "+" changes nothing.
local function EntryOffset(text)
  if strsub(text, 1, 1) == "+" then text = strsub(text, 2) end
  return EntryTime(text)
end

-- The shift and factor of a fix: a shift [+|-][H]H:MM:SS[.fff] (no sign is later)
-- gives its signed count of milliseconds; "*" and a factor give 0 and the factor.
local function EntryCorrection(text)
  local sign = strsub(text, 1, 1)
  if sign == "*" then
    local factor = Factor(strsub(text, 2))
    if factor then return 0, factor end
    return nil
  end
  if sign == "+" or sign == "-" then text = strsub(text, 2) end
  local count = EntryTime(text)
  if not count then return nil end
  if sign == "-" then count = -count end
  return count
end
