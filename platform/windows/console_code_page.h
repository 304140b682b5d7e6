#pragma once

// While the process's code page is UTF-8 (the programs' manifest asks for it; Windows
// honours it from Windows 10 version 1903), the console's output code page is made
// UTF-8 too, so the bytes the program writes show as the characters they name, as on
// Linux. The console's own code page is given back when the process ends: by exit,
// whatever its status, or by a console control event (Ctrl-C, Ctrl-Break, the window
// closed). With another process code page nothing changes.
void match_console_output_to_process();
