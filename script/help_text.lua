-- The help screen: three colours on a cleared screen, laid out for 80 columns.
-- The texts without a line break are 80 characters each and fill one row; on a wider
-- screen, and in redirected output (256 columns to c.pos), a line break ends each.
function HelpText()
  c.cls()
  local _, _, width = c.pos()
  local function Row(text)
    c.set(text)
    if width > 80 then c.set("\n") end
  end
  c.att(WHITE)
  c.set("\n                    Cadrelle v" .. VERSION .. " - join, cut and retime subtitle files\n")
  c.att(GREEN)
  c.set("\n  JOINING FILES:\n\n")
  c.att(GREY)
  Row("Specify the first and second sub files as arguments, then enter the time offset.")
  Row("The time offset must be accurate, formatted with milliseconds as `NN:NN:NN.NNN'.")
  Row("Get it from the first file, as FrameCount/FrameRate=S.ms, converted to H:M:S.ms.")
  c.set("It may also be given as a third argument: `cadrelle a.srt b.srt 00:42:10.500'.\n")
  c.att(GREEN)
  c.set("\n  CUTTING FILES:\n\n")
  c.att(GREY)
  Row("Specify the sub file, and `cut' as the second argument instead of a second file.")
  c.set("The time offset, typed or given as a third argument, is formatted as above.\n")
  c.att(GREEN)
  c.set("\n  FIXING TIMING:\n\n")
  c.att(GREY)
  Row("Specify the sub file, and `fix' as the second argument instead of a second file.")
  Row("The correction, typed or given as a third argument, is formatted `?N:NN:NN.NNN',")
  Row("where `?' is replaced by `-' if the subtitles are late, or `+' if they're early,")
  c.set("or `*', which takes a multiplier to scale the timestamps (*1.0427, *25/23.976).\n")
  c.set("\n  NOTE:\n")
  c.set("Formats: SRT, WebVTT, ASS/SSA, VobSub IDX/SUB (pass either; names must match).\n")
end
