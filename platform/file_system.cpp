#include "platform/file_system.h"

namespace {
FileSystem* installed = nullptr;
}  // namespace

FileSystem& file_system() {
    return installed != nullptr ? *installed : native_file_system();
}

void install_file_system(FileSystem* layer) { installed = layer; }
