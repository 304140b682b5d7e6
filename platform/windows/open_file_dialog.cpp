#include "platform/windows/open_file_dialog.h"

#include <windows.h>

#include <commdlg.h>

namespace {

constexpr DWORD name_buffer_size = 32768;
constexpr int pixels_per_note_row = 13;

// What the hook reads: set before the dialog opens.
const char* hook_note = "";
int hook_note_rows = 0;

// Centres the dialog, makes room for the note below its controls and shows it.
UINT_PTR CALLBACK dialog_hook(HWND hook_window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_INITDIALOG) return DefWindowProcA(hook_window, message, wparam, lparam);
    HWND dialog = GetParent(hook_window);
    const int extra = hook_note_rows * pixels_per_note_row + 2;
    RECT screen;
    RECT frame;
    GetWindowRect(GetDesktopWindow(), &screen);
    GetWindowRect(dialog, &frame);
    const int width = frame.right - frame.left;
    const int height = (frame.bottom - frame.top) - 28 + extra;
    const int x = screen.left + (screen.right - screen.left) / 2 - width / 2;
    const int y = screen.top + (screen.bottom - screen.top) / 2 - height / 2 - extra / 2;
    MoveWindow(dialog, x, y, width, height, FALSE);
    if (hook_note_rows != 0) {
        HWND note = CreateWindowExA(0, "STATIC", hook_note, WS_CHILD | WS_VISIBLE, 7, height - 30 - extra, 440,
                                    extra + 3, dialog, nullptr, nullptr, nullptr);
        SendMessageA(note, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    ShowWindow(dialog, SW_SHOWNORMAL);
    return 0;
}

}  // namespace

std::optional<OpenFileChoice> open_file_dialog(const std::string& title, const std::string& filter,
                                               const std::string& note, int note_rows) {
    hook_note = note.c_str();
    hook_note_rows = note_rows;
    std::string names(name_buffer_size, '\0');

    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.lpstrFilter = filter.c_str();
    request.lpstrFile = names.data();
    request.nMaxFile = name_buffer_size;
    request.lpstrTitle = title.c_str();
    request.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    request.lpfnHook = dialog_hook;
    if (!GetOpenFileNameA(&request)) return std::nullopt;

    // One file: its full path, the name at nFileOffset. Several: the folder, a zero
    // byte, then each name and its zero byte, one more zero byte at the end.
    const std::size_t first = request.nFileOffset;
    if (first == 0 || first >= names.size()) return std::nullopt;
    OpenFileChoice choice;
    choice.folder = names.substr(0, first - 1);
    choice.folder += '\\';
    for (std::size_t at = first; at < names.size() && names[at] != '\0';) {
        const std::size_t end = names.find('\0', at);
        choice.names.push_back(names.substr(at, end - at));
        at = end + 1;
    }
    return choice;
}
