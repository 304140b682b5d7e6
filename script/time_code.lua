-- The count of milliseconds in a time code's fields (texts of digits); the
-- script's later parts use it too.
local function Milliseconds(hours, minutes, seconds, milliseconds)
  return hours * 3600000 + minutes * 60000 + seconds * 1000 + milliseconds
end

-- The three digits of milliseconds that 0 to 3 digits of a second's fraction stand
-- for ("5" is "500", "05" is "050").
local function FractionDigits(fraction)
  return strsub(fraction .. "000", 1, 3)
end

-- TimeCode(text) reads the first time code in a text ("HH:MM:SS" + any separator +
-- "mmm") as milliseconds; a "-" or "+" in place of the first hour digit is a sign.
-- TimeCode(count, separator) writes a count of milliseconds back as a time code:
-- the fraction is dropped, hours are counted modulo 24, and a negative count is
-- written as zero.
function TimeCode(t, separator)
  if separator then
    if t < 0 then t = 0 end
    t = t // 1  -- whole milliseconds: the divisions below are then exact
    return format("%02d:%02d:%02d%s%03d", t // 3600000 % 24, t // 60000 % 60, t // 1000 % 60,
                  separator, t % 1000)
  end
  local _, _, hours, minutes, seconds, milliseconds = strfind(t, "(..):(..):(..).(...)")
  local sign = strsub(hours, 1, 1)  -- no time code in t: an argument error ends the run
  if sign == "-" or sign == "+" then hours = "0" .. strsub(hours, 2, 2) end
  local count = Milliseconds(hours, minutes, seconds, milliseconds)
  if sign == "-" then count = -count end
  return count
end
