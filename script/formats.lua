-- The subtitle formats. Each format's part registers one record:
--   label    its name in the banner ("SRT")
--   types    its file types, in lower case ({"srt"})
--   jobs     join, cut and fix: job(first, second, offset, factor, file_type) reads
--            what it needs and gives its outputs in the order of its names, each
--            {write = writer, data = what the writer takes}
--   outputs  by job, the names of the outputs ("%s" stands for the file type)
-- The command line, the banner and the jobs are all read from these records.
local FORMATS = {}         -- in the order the parts register
local FORMAT_OF_TYPE = {}  -- by file type

local function RegisterFormat(record)
  FORMATS[#FORMATS + 1] = record
  for i = 1, #record.types do FORMAT_OF_TYPE[record.types[i]] = record end
end
