-- Test helpers, run before every Lua test file. Failures are written with c.set
-- when the console library is there; any failure makes the run end with status 1.
Failures = 0

function Show(value)
  if value == nil then return "nil" end
  return format("%q", value)
end

function Check(name, got, want)
  if got ~= want then
    Failures = Failures + 1
    if c and c.set then
      c.set("FAIL " .. name .. ": got " .. Show(got) .. ", want " .. Show(want) .. "\n")
    end
  end
end

-- Runs check on each row of a table of cases.
function ForEachRow(rows, check)
  for i = 1, #rows do check(rows[i]) end
end

function Done()
  if Failures > 0 then TestsFailed() end
end
