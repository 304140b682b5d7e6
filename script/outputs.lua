-- Writing outputs: whole-file saves, texts with CR LF line ends in the outputs'
-- encoding, and the step that writes a job's outputs.

-- Saves bytes whole; true when all of them were written. A file cut short (a full
-- disk) is removed rather than left under the output's name.
local function SaveBytes(path, data)
  local written = f.save(path, data)
  if written and written < strlen(data) then f.del(path) end
  return written == strlen(data)
end

-- Copies bytes of the file `from` (f.cpy: from byte `start`, `count` of them, after
-- what path holds with `mode` 1; all of it into a new file when they are left out);
-- true when all of them were copied. A copy cut short is removed; a file that cannot
-- be read ends the run.
local function CopyBytes(path, from, start, count, mode)
  local copied, failed = f.cpy(from, path, start, count, mode)
  if failed == 1 then Refuse("Cannot read " .. from .. "!") end
  if not copied then f.del(path) end
  return copied
end

-- Saves a text with CR LF line ends in the outputs' form.
local function WriteText(path, text)
  text = gsub(text, "\n", "\r\n")
  if OutputForm then text = a.wid(text, OutputForm) end
  return SaveBytes(path, text)
end

-- A part of a cut ends with one blank line.
local function WritePart(path, text)
  return WriteText(path, TrimEnd(text) .. "\n\n")
end

-- A name beside path that nothing has yet: path, a dot and the tag, then a number
-- when that is taken.
local function FreeName(path, tag)
  local name = path .. "." .. tag
  local count = 1
  while f.chk(name) do
    count = count + 1
    name = path .. "." .. tag .. count
  end
  return name
end

-- Writes a job's outputs, each {name = its name, write = SaveBytes, CopyBytes,
-- WriteText or WritePart, data = what the writer takes}, once the job has read and
-- checked all it needs, and commits them whole. Each is written under a free name
-- beside its own; only when all are written are they renamed into place, in order,
-- each moving the old file of its name aside, and the old files are removed at the
-- end. Nothing is written when an output would be one of the inputs. A failure at
-- any step (or an unforeseen one) removes what was written and puts the old files
-- back, so every file is as it was. Each output is let go once written, so a text's
-- finished copy exists for one output at a time.
local function WriteOutputs(outputs)
  for i = 1, #outputs do
    for j = 1, #INPUTS do
      if f.same("./" .. outputs[i].name, INPUTS[j]) then
        Refuse(outputs[i].name .. " would replace an input file!")
      end
    end
  end
  local new, old, placed = {}, {}, {}
  UndoOnFailure = function()
    for i = #outputs, 1, -1 do
      local path = "./" .. outputs[i].name
      if old[i] then
        f.ren(old[i], path, 1)
      elseif placed[i] then
        f.del(path)
      end
      if new[i] then f.del(new[i]) end
    end
  end
  for i = 1, #outputs do
    local name, data = outputs[i].name, outputs[i].data
    outputs[i].data = nil
    new[i] = FreeName("./" .. name, "new")
    local saved = outputs[i].write(new[i], data)
    data = nil
    if not saved then Refuse("Cannot write " .. name .. "!") end
  end
  for i = 1, #outputs do
    local path = "./" .. outputs[i].name
    local aside = FreeName(path, "old")
    if f.ren(path, aside, 1) then
      old[i] = aside
    elseif f.chk(path) then  -- what cannot be moved (a folder, a read-only file) cannot be replaced
      Refuse("Cannot write " .. outputs[i].name .. "!")
    end
    if not f.ren(new[i], path, 1) then Refuse("Cannot write " .. outputs[i].name .. "!") end
    new[i], placed[i] = nil, 1
  end
  UndoOnFailure = nil
  for i = 1, #outputs do
    if old[i] then f.del(old[i]) end
  end
end
