"""Running the program in a scratch folder and making its inputs, shared by the
end-to-end tests, the reliability tests and the benchmark.

  folder     scratch folders, input files written into them, what a folder holds
  process    one run of a program: exit status, output, wall and CPU time, peak memory
  project    the project's version
  subtitles  SRT and VobSub inputs: small fixtures, sized and malformed texts, and
             realistic files that are the same bytes for the same seed
"""
