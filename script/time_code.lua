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
-- costs far less than a format call. DIGIT_VALUES gives the number of each of their
-- texts ("5", "05" and "005" are 5): a time code's fields are read by table look-ups
-- instead of string arithmetic. Made once, when the script starts (a few thousand
-- short strings).
local DIGITS = {[0] = "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}
local TWO_DIGITS, THREE_DIGITS, DIGIT_VALUES = {}, {}, {}
for n = 0, 999 do
  THREE_DIGITS[n] = DIGITS[n // 100] .. DIGITS[n // 10 % 10] .. DIGITS[n % 10]
  DIGIT_VALUES[THREE_DIGITS[n]] = n
  if n < 100 then
    TWO_DIGITS[n] = DIGITS[n // 10] .. DIGITS[n % 10]
    DIGIT_VALUES[TWO_DIGITS[n]] = n
  end
  if n < 10 then DIGIT_VALUES[DIGITS[n]] = n end
end

-- A count of milliseconds from fields that are texts of digits, read from
-- DIGIT_VALUES rather than by string arithmetic as Milliseconds
-- reads any text; only hours of more than three digits are read by arithmetic.
local function DigitMilliseconds(hours, minutes, seconds, milliseconds)
  return (DIGIT_VALUES[hours] or hours) * 3600000 + DIGIT_VALUES[minutes] * 60000 + DIGIT_VALUES[seconds] * 1000 +
         DIGIT_VALUES[milliseconds]
end

-- Exact scaling. A factor is a record {numerator, denominator} of whole numbers
-- below 2^53 (ExactFactor); Scaled(count, factor, unit) is count * numerator /
-- denominator in whole units of `unit` milliseconds (1 when not given), rounded half
-- up once. Integer arithmetic throughout: no binary fraction stands in for a decimal
-- factor, so 500 by 1001/1000 is 501 (500.5 rounded up).
local LARGEST_INTEGER = 0x7FFFFFFFFFFFFFFF
local EXACT_LIMIT = 0x20000000000000  -- 2^53: counts and factor parts below it are exact

-- A factor from its two parts (integers from 1 to 2^53), reduced; limit is the
-- largest count whose product fits in an integer with room for any unit up to 10.
local function GreatestDivisor(a, b)
  while b ~= 0 do a, b = b, a % b end
  return a
end

local function ExactFactor(numerator, denominator)
  local divisor = GreatestDivisor(numerator, denominator)
  numerator, denominator = numerator // divisor, denominator // divisor
  local digits, rest = {}, numerator
  repeat
    digits[#digits + 1] = rest % 16
    rest = rest // 16
  until rest == 0
  return {numerator = numerator, denominator = denominator, digits = digits,
          limit = (LARGEST_INTEGER - 10 * denominator) // (2 * numerator)}
end

-- floor((2 * count * numerator + unit * denominator) / (2 * unit * denominator)) for
-- a count past the factor's limit, by long multiplication: the numerator's hex
-- digits are taken one at a time, remainders kept below the divisor (2^58 at most),
-- so no product leaves 63 bits. A result past 2^53 is a float, as every count that
-- large is.
local function ScaledLong(count, factor, unit)
  local numerator, denominator = factor.numerator, factor.denominator
  if count < 0 or count >= EXACT_LIMIT or count * (numerator / denominator) >= EXACT_LIMIT then
    return (count * numerator / denominator / unit + 0.5) // 1
  end
  count = count | 0
  local divisor = 2 * unit * denominator
  local whole, part = 2 * count // divisor, 2 * count % divisor
  local high, low = 0, 0
  local digits = factor.digits
  for i = #digits, 1, -1 do
    local sum = low * 16 + part * digits[i]
    high, low = high * 16 + sum // divisor, sum % divisor
  end
  return whole * numerator + high + (low + unit * denominator) // divisor
end

local function Scaled(count, factor, unit)
  unit = unit or 1
  if count >= 0 and count <= factor.limit then
    return (2 * (count | 0) * factor.numerator + unit * factor.denominator) // (2 * unit * factor.denominator)
  end
  return ScaledLong(count, factor, unit)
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
-- (the digit tables): hours (two digits or more, counting on past 23), minutes,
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
-- "mmm", the hours two digits or more) as milliseconds.
-- TimeCode(count, separator) writes a count of milliseconds back as a time code:
-- the fraction is dropped, hours count on past 23, and a negative count is written
-- as zero.
function TimeCode(t, separator)
  if separator then
    local hours, minutes, seconds, milliseconds = ClockFields(t)
    return hours .. ":" .. minutes .. ":" .. seconds .. separator .. milliseconds
  end
  local at, _, hours, minutes, seconds, milliseconds = strfind(t, "(..):(..):(..).(...)")
  -- Hour digits before the two the pattern takes. A text without a time code (at is
  -- nil) ends the run here, as an argument error would.
  local first = at
  while first > 1 and strfind(t, "^%d", first - 1) do first = first - 1 end
  if first < at then hours = strsub(t, first, at + 1) end
  return Milliseconds(hours, minutes, seconds, milliseconds)
end

-- Retime rules. rule(count, unit) moves a count of milliseconds and gives the new
-- time in whole units of `unit` milliseconds (1 when not given; 10 for hundredths),
-- rounded half up once; writers clamp it at zero. The second file of a join and the
-- file of a fix are shifted, or scaled by an exact factor (ExactFactor); the second
-- part of a cut counts from the offset.
local function Shifted(shift)
  return function(count, unit)
    if unit then return (count + shift + unit // 2) // unit end
    return count + shift
  end
end

local function ScaleAndShift(factor, shift)
  if not factor then return Shifted(shift) end
  return function(count, unit) return Scaled(count, factor, unit) end
end

local function CountFrom(offset)
  return Shifted(-offset)
end
