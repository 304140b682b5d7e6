#!/usr/bin/env python3
"""The system's message box (a.msg) and open-file dialog (f.dlg) of cadrelle-run.exe
under Wine on a virtual X display: each case runs a small script, waits for its
window, checks the window's title, closes it with keys sent by xdotool and checks
what the call returned.

Usage: dialog_test.py BUILD_DIR [--required]
Wine's prefix is the one in the environment (WINEPREFIX); tests/windows/run_interactive
sets it up and calls this. Without Wine, Xvfb or xdotool the test is skipped (status 77), unless
--required is given, when that is a failure.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from toolrun.folder import Scratch, write_files  # noqa: E402

# How long a window may take to appear, and a closed one's program to end; a case
# that runs past the whole limit is killed and fails.
WINDOW_WAIT = 20
CASE_LIMIT = 30
SCREEN = (1024, 768)

# Every script ends by saving what it got as text: the result, and for f.dlg the
# chosen folder and names from the global "Choice", or "untouched" when it is unset.
# The file is named by a full path (arg[1]): the dialog changes the current folder.
SAVE_RESULT = """
local text = format("%s", Result or "nil")
if Choice then
  for i = 0, Result do text = text .. "|" .. Choice[i] end
elseif Result == nil then
  text = text .. "|untouched"
end
f.save(arg[1], text)
"""

IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7

# (name, call, expected window title, xdotool steps, expected result text); in steps
# and result "{folder}" is the scratch folder as Wine's drive path, ending with "\".
# The dialog opens where the last one was left (the system remembers it), so each
# case names its folder.
MESSAGE_BOX = [
    ("text alone: empty caption, OK", 'a.msg("hello")', "", [["key", "Return"]], str(IDOK)),
    # Windows answers Esc on a box with only OK by IDOK; Wine's MessageBoxA gives IDCANCEL.
    ("nil caption shows nil, Esc closes", 'a.msg("text", nil)', "nil", [["key", "Escape"]], str(IDCANCEL)),
    ("Yes/No, Tab to No", 'a.msg(nil, "Question", 4)', "Question", [["key", "Tab"], ["key", "Return"]],
     str(IDNO)),
    ("Yes/No, Enter on Yes", 'a.msg("Go?", "Question", 4)', "Question", [["key", "Return"]], str(IDYES)),
    ("Yes/No/Cancel, Esc", 'a.msg("Save?", "Question", 3)', "Question", [["key", "Escape"]],
     str(IDCANCEL)),
    ("style passed through: Retry/Cancel, second button default", 'a.msg("Again?", "Trouble", 0x115)',
     "Trouble", [["key", "Return"]], str(IDCANCEL)),
]

FILTER = '"Subtitles|*.srt|All files|*.*"'
DIALOG = [
    ("one file", f'f.dlg("Pick one", {FILTER}, "", 0, "Choice")', "Pick one",
     [["type", "{folder}movie.srt"], ["key", "Return"]], "1|{folder}|movie.srt"),
    ("two files", f'f.dlg("Pick two", {FILTER}, "Two lines\\nof note", 2, "Choice")', "Pick two",
     [["type", "{folder}"], ["key", "Return"], ["sleep", "0.5"],
      ["type", '"one.srt" "two.srt"'], ["key", "Return"]], "2|{folder}|one.srt|two.srt"),
    ("cancel leaves the global alone", f'f.dlg("Cancel me", {FILTER}, "", 0, "Choice")', "Cancel me",
     [["key", "Escape"]], "nil|untouched"),
    ("one file at the drive root", f'f.dlg("Root one", {FILTER}, "", 0, "Choice")', "Root one",
     [["type", "C:\\cadrelle-root-1.srt"], ["key", "Return"]], "1|C:\\|cadrelle-root-1.srt"),
    ("two files at the drive root: the folder ends in two separators",
     f'f.dlg("Root two", {FILTER}, "", 0, "Choice")', "Root two",
     [["type", "C:\\"], ["key", "Return"], ["sleep", "0.5"],
      ["type", '"cadrelle-root-1.srt" "cadrelle-root-2.srt"'], ["key", "Return"]],
     "2|C:\\\\|cadrelle-root-1.srt|cadrelle-root-2.srt"),
]
ROOT_FILES = ["cadrelle-root-1.srt", "cadrelle-root-2.srt"]


def xdotool(*words):
    return subprocess.run(["xdotool", *words], capture_output=True, text=True).stdout.strip()


def wait_for_window():
    """The program's visible top-level window, given the keyboard focus."""
    end = time.monotonic() + WINDOW_WAIT
    while time.monotonic() < end:
        found = xdotool("search", "--onlyvisible", "--class", "cadrelle-run.exe").split()
        if found:
            xdotool("windowfocus", found[0])
            if xdotool("getwindowfocus") == found[0]:
                return found[0]
        time.sleep(0.1)
    return None


def geometry(window):
    """(x, y, width, height) of a window."""
    values = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).splitlines())
    return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def run_case(program, name, call, title, steps, want, placements):
    with Scratch() as folder:
        write_files(folder, {"movie.srt": b"", "one.srt": b"", "two.srt": b"", "case.lua":
                             f"Result = {call}\n{SAVE_RESULT}".encode()})
        wine_folder = "Z:" + folder.replace("/", "\\") + "\\"
        process = subprocess.Popen(["wine", program, "case.lua", wine_folder + "result.txt"], cwd=folder,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        problems = []
        try:
            window = wait_for_window()
            if window is None:
                problems.append(f"no window within {WINDOW_WAIT} s")
            else:
                got_title = xdotool("getwindowname", window)
                if got_title != title:
                    problems.append(f"title {got_title!r}, want {title!r}")
                placements[name] = geometry(window)
                for step in steps:
                    if step[0] == "sleep":
                        time.sleep(float(step[1]))
                    else:
                        xdotool(*(word.replace("{folder}", wine_folder) for word in step))
            process.wait(timeout=CASE_LIMIT)
        except subprocess.TimeoutExpired:
            problems.append(f"still running after {CASE_LIMIT} s")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        path = os.path.join(folder, "result.txt")
        got = open(path, encoding="latin-1").read() if os.path.exists(path) else None
        want = want.replace("{folder}", wine_folder)
        if process.returncode != 0:
            problems.append(f"exit status {process.returncode}")
        if got != want:
            problems.append(f"result {got!r}, want {want!r}")
    return problems


def start_wine(program):
    """Wine's server and desktop process kept up for all cases by a program waiting on
    its input (left alone, the desktop ends after each program and its next start now
    and then fails under load, so a window cannot be made); a first message box, tried
    up to three times, starts the desktop. A server still up from a run without the
    display (the console test's) would give its display-less desktop to every window, so
    it is ended first. Returns the waiting program."""
    subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], stderr=subprocess.DEVNULL)
    holder = subprocess.Popen(["wine", "cmd", "/c", "pause"], stdin=subprocess.PIPE,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(3):
        if not run_case(program, "start", 'a.msg("start")', "", [["key", "Return"]], str(IDOK), {}):
            break
    return holder


def start_display():
    """Xvfb on a free display number; (process, display name)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                               "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24"],
                              pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as answer:
        number = answer.readline().strip()
    if not number:
        server.kill()
        raise SystemExit("Xvfb did not start")
    return server, ":" + number


def main():
    build = os.path.abspath(sys.argv[1])
    required = "--required" in sys.argv[2:]
    missing = [tool for tool in ("wine", "Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print(f"{'FAILED' if required else 'skipped'}: dialog tests need {', '.join(missing)}")
        return 1 if required else 77
    program = os.path.join(build, "cadrelle-run.exe")
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    server, display = start_display()
    os.environ["DISPLAY"] = display
    failed = 0
    placements = {}
    holder = None
    try:
        holder = start_wine(program)
        for name in ROOT_FILES:
            open(os.path.join(drive_c, name), "wb").close()
        for table in (MESSAGE_BOX, DIALOG):
            for case in table:
                problems = run_case(program, *case, placements)
                print(f"{'ok' if not problems else 'FAIL'}: {case[0]}")
                for problem in problems:
                    print(f"    {problem}")
                failed += bool(problems)
        # The hook centres the dialog across the screen, adds 13 pixels a line of note
        # to the 2 it always adds after taking 28 away, and lifts it by half of that:
        # two lines raise the top by 13 + 13. (The X window's top lies a few pixels
        # above the top the hook computed, so tops are compared with each other.)
        plain, noted = placements.get("one file"), placements.get("two files")
        if plain and noted:
            problems = []
            if noted[3] - plain[3] != 26:
                problems.append(f"heights {plain[3]} and {noted[3]}: two note lines should add 26 pixels")
            if plain[1] - noted[1] != 26:
                problems.append(f"tops {plain[1]} and {noted[1]}: two note lines should raise it 26 pixels")
            for x, _, width, _ in (plain, noted):
                if x != SCREEN[0] // 2 - width // 2:
                    problems.append(f"left edge {x} for width {width}: not centred")
            print(f"{'ok' if not problems else 'FAIL'}: dialog placed by its hook")
            for problem in problems:
                print(f"    {problem}")
            failed += bool(problems)
    finally:
        for name in ROOT_FILES:
            if os.path.exists(os.path.join(drive_c, name)):
                os.remove(os.path.join(drive_c, name))
        if holder is not None:
            holder.stdin.close()
            try:
                holder.wait(timeout=10)
            except subprocess.TimeoutExpired:
                holder.kill()
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
        server.terminate()
        server.wait()
    print(f"{failed} of {len(MESSAGE_BOX) + len(DIALOG) + 1} dialog cases failed" if failed
          else "dialog cases passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
