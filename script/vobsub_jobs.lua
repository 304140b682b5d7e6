-- The VobSub format: pairs of an IDX index and its SUB data, named by either file
-- of the pair.

do
  local NextEntry, TrackCount, MovePositions, Retime = VobSubIndex.NextEntry, VobSubIndex.TrackCount,
                                                       VobSubIndex.MovePositions, VobSubIndex.Retime
  local JoinTracks, JoinedEntries = VobSubIndex.JoinTracks, VobSubIndex.JoinedEntries
  local CutTracks, CutOneTrack = VobSubIndex.CutTracks, VobSubIndex.CutOneTrack
  local SubPath, IdxPath, CutSubPath = VobSubPairs.SubPath, VobSubPairs.IdxPath, VobSubPairs.CutSubPath


  -- An index's text; an index without an entry in any track holds no subtitles.
  local function ReadIndex(path, first)
    local text = ReadText(path, first)
    if not NextEntry(text, 1) then NoSubtitles(path) end
    return text
  end

  -- The SUB data joined whole, copied by the file layer: the first SUB, then the second
  -- added to it; the second index's entries follow the first's (track by track when
  -- either has several), positions moved past the first SUB data.
  local function VobSubJoin(first_path, second_path, offset, factor)
    local first_sub, second_sub = SubPath(first_path), SubPath(second_path)
    local shift = SizedInput(first_sub)
    SizedInput(second_sub)
    local first = ReadIndex(IdxPath(first_path))
    local second = ReadIndex(IdxPath(second_path), first)
    local rule = ScaleAndShift(factor, offset)
    local joined
    if TrackCount(first) > 1 or TrackCount(second) > 1 then
      joined = JoinTracks(first, second, shift, rule)
    else
      joined = first .. JoinedEntries(second, shift, rule)
    end
    first, second = nil, nil  -- the parts live on in the joined text only
    local function CopyJoined(output_path)
      return CopyBytes(output_path, first_sub) and CopyBytes(output_path, second_sub, 0, nil, 1)
    end
    return {{write = CopyJoined}, {write = WriteText, data = joined}}
  end

  -- The index cut at the offset, part 2 rebased on the cut position and timed from
  -- the offset; the SUB data cut at that position (a byte offset: 0 is the first byte).
  local function VobSubCut(path, _, offset)
    local index = ReadIndex(IdxPath(path))
    local first, second, cut
    if TrackCount(index) > 1 then
      first, second, cut = CutTracks(index, offset)
    else
      first, second, cut = CutOneTrack(index, offset)
    end
    index = nil  -- only the parts are kept
    second = MovePositions(second, -cut)
    second = Retime(second, CountFrom(offset))
    local sub = CutSubPath(path)
    SizedInput(sub)
    -- The SUB data's two parts, copied by the file layer.
    local function CopyFirst(output_path) return CopyBytes(output_path, sub, 0, cut) end
    local function CopySecond(output_path) return CopyBytes(output_path, sub, cut) end
    return {{write = WritePart, data = first}, {write = WritePart, data = second},
            {write = CopyFirst}, {write = CopySecond}}
  end

  -- The index retimed; the SUB data is copied with it unchanged, so the outputs are a
  -- pair.
  local function VobSubFix(path, _, offset, factor)
    local index = ReadIndex(IdxPath(path))
    index = Retime(index, ScaleAndShift(factor, offset))  -- the read text is let go once retimed
    return {{write = WriteText, data = index}, {write = CopyBytes, data = CopiedInput(SubPath(path))}}
  end

  RegisterFormat{
    label = "IDX/SUB",
    types = {"idx", "sub"},
    jobs = {join = VobSubJoin, cut = VobSubCut, fix = VobSubFix},
    outputs = {join = {"Output.sub", "Output.idx"}, cut = {"Output_1.idx", "Output_2.idx", "Output_1.sub", "Output_2.sub"},
               fix = {"Output.idx", "Output.sub"}},
  }
end
