-- TimeCode(text) reads the first time code in a text ("HH:MM:SS" + any separator +
-- "mmm") as milliseconds; a "-" or "+" in place of the first hour digit is a sign.
-- TimeCode(count, separator) writes a count of milliseconds back as a time code:
-- the fraction is dropped, hours are counted modulo 24, and a negative count is
-- written as zero.
function TimeCode(t, separator)
  if separator then
    if t < 0 then t = 0 end
    local rest, milliseconds, seconds, minutes, hours
    rest, milliseconds = a.div(t, 1000)
    rest, seconds = a.div(rest, 60)
    rest, minutes = a.div(rest, 60)
    rest, hours = a.div(rest, 24)
    return format("%02d:%02d:%02d%s%03d", hours, minutes, seconds, separator, milliseconds)
  end
  local _, _, hours, minutes, seconds, milliseconds = strfind(t, "(..):(..):(..).(...)")
  local sign = strsub(hours, 1, 1)  -- no time code in t: an argument error ends the run
  if sign == "-" or sign == "+" then hours = "0" .. strsub(hours, 2, 2) end
  local count = hours * 3600000 + minutes * 60000 + seconds * 1000 + milliseconds
  if sign == "-" then count = -count end
  return count
end
