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

-- "0" to "9", "00" to "99" and "000" to "999" by number: a time written from them
-- costs far less than a format call. The last two are made by the first writer of
-- times that needs them, so that a run that writes no time does not pay for them.
local DIGITS = {[0] = "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}
local TWO_DIGITS, THREE_DIGITS = {}, {}

local function MakeDigitTables()
  if THREE_DIGITS[0] then return end
  for n = 0, 999 do
    THREE_DIGITS[n] = DIGITS[n // 100] .. DIGITS[n // 10 % 10] .. DIGITS[n % 10]
    if n < 100 then TWO_DIGITS[n] = DIGITS[n // 10] .. DIGITS[n % 10] end
  end
end

-- The number of each text of DIGITS, TWO_DIGITS and THREE_DIGITS ("5", "05" and
-- "005" are 5): a time code's fields read by table look-ups instead of string
-- arithmetic. Made on first use, as the tables are.
local DIGIT_VALUES = {}

local function MakeDigitValues()
  if DIGIT_VALUES["000"] then return end
  MakeDigitTables()
  for n = 0, 999 do
    DIGIT_VALUES[THREE_DIGITS[n]] = n
    if n < 100 then DIGIT_VALUES[TWO_DIGITS[n]] = n end
    if n < 10 then DIGIT_VALUES[DIGITS[n]] = n end
  end
end

-- A count of milliseconds from fields that are texts of digits, read from
-- DIGIT_VALUES (MakeDigitValues) rather than by string arithmetic as Milliseconds
-- reads any text; only hours of more than three digits are read by arithmetic.
local function DigitMilliseconds(hours, minutes, seconds, milliseconds)
  return (DIGIT_VALUES[hours] or hours) * 3600000 + DIGIT_VALUES[minutes] * 60000 + DIGIT_VALUES[seconds] * 1000 +
         DIGIT_VALUES[milliseconds]
end

-- A count with its fraction dropped, never below zero, and an integer where a float
-- holds it exactly (a scaled count is a float): divisions of it are then exact and
-- cost less.
local function WholeCount(t)
  t = t // 1
  if t < 0 then return 0 end
  if t < 0x20000000000000 then return t | 0 end
  return t
end

-- A count of milliseconds as the fields of a time code, texts of digits
-- (MakeDigitTables): hours (two digits or more, counting on past 23), minutes,
-- seconds and milliseconds; the fraction is dropped and a negative count is zero.
-- WholeCount is written out here: this runs for every time an SRT job writes, and a
-- call a time costs it about 3%.
local function ClockFields(t)
  t = t // 1
  if t < 0 then
    t = 0
  elseif t < 0x20000000000000 then
    t = t | 0
  end
  local hours = t // 3600000
  return TWO_DIGITS[hours] or format("%.0f", hours), TWO_DIGITS[t // 60000 % 60], TWO_DIGITS[t // 1000 % 60],
         THREE_DIGITS[t % 1000]
end

-- TimeCode(text) reads the first time code in a text ("HH:MM:SS" + any separator +
-- "mmm", the hours two digits or more) as milliseconds; a "-" or "+" in place of the
-- first hour digit is a sign.
-- TimeCode(count, separator) writes a count of milliseconds back as a time code:
-- the fraction is dropped, hours count on past 23, and a negative count is written
-- as zero.
function TimeCode(t, separator)
  if separator then
    MakeDigitTables()
    local hours, minutes, seconds, milliseconds = ClockFields(t)
    return hours .. ":" .. minutes .. ":" .. seconds .. separator .. milliseconds
  end
  local at, _, hours, minutes, seconds, milliseconds = strfind(t, "(..):(..):(..).(...)")
  local sign = strsub(hours, 1, 1)  -- no time code in t: an argument error ends the run
  if sign == "-" or sign == "+" then
    hours = "0" .. strsub(hours, 2, 2)
  else
    local first = at  -- hour digits before the two the pattern takes
    while first > 1 and strfind(t, "^%d", first - 1) do first = first - 1 end
    if first < at then hours = strsub(t, first, at + 1) end
  end
  local count = Milliseconds(hours, minutes, seconds, milliseconds)
  if sign == "-" then count = -count end
  return count
end
