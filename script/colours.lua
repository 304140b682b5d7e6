-- The console colours the tool writes in: a foreground colour on black.
local GREEN, GREY, BRIGHT_GREEN, WHITE = 2, 7, 10, 15
