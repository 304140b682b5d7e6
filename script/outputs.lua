-- Writing outputs: whole-file saves, texts with CR LF line ends in the outputs'
-- encoding, and the step that writes a job's outputs.

-- Saves bytes whole; true when all of them were written. A file cut short (a full
-- disk) is removed rather than left under the output's name.
local function SaveBytes(path, data)
  local written = f.save(path, data)
  if written and written < strlen(data) then f.del(path) end
  return written == strlen(data)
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

-- Writes a job's outputs, each {name, content, writer} (SaveBytes, WriteText or
-- WritePart), in order, once the job has read and checked all it needs. Nothing is
-- written when an output would be one of the inputs; a failed write removes the
-- outputs written before it. Each output is let go once written, so a text's
-- finished copy exists for one output at a time.
local function WriteOutputs(outputs)
  for i = 1, #outputs do
    for j = 1, #INPUTS do
      if f.same("./" .. outputs[i][1], INPUTS[j]) then
        Refuse(outputs[i][1] .. " would replace an input file!")
      end
    end
  end
  for i = 1, #outputs do
    local name, content, writer = outputs[i][1], outputs[i][2], outputs[i][3]
    outputs[i][2] = nil
    local saved = writer("./" .. name, content)
    content = nil
    if not saved then
      for k = 1, i - 1 do f.del("./" .. outputs[k][1]) end
      Refuse("Cannot write " .. name .. "!")
    end
  end
end
