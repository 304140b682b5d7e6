// The picker of Windows: the system's open-file dialog, not one drawn on the console.
#include "lib/console/file_picker.h"

#include "platform/windows/open_file_dialog.h"

std::optional<PickerChoice> pick_files(ConsoleDevice&, FileSystem&, const PickerRequest& request) {
    std::string filter;
    for (const FileType& type : request.types) {
        filter += type.description;
        filter += '\0';
        filter += type.pattern;
        filter += '\0';
    }
    filter += '\0';
    auto choice = open_file_dialog(request.title, filter, request.note, request.note_rows);
    if (!choice) return std::nullopt;
    return PickerChoice{std::move(choice->folder), std::move(choice->names)};
}
