#pragma once

#include <cstdint>

#include "lib/console/console_state.h"
#include "platform/file_system.h"
#include "platform/runtime_random.h"

// What one script state's libraries act on: the console device (held by the console
// record) and the file system its maker gives, and the random numbers and pattern step
// budget kept here. The program makes it from the process's console and files, tests
// and fuzz targets from in-memory ones. Outlives the state it is given to.
struct LibraryContext {
    LibraryContext(ConsoleDevice& device, FileSystem& file_system) : console(device), files(file_system) {}
    LibraryContext(const LibraryContext&) = delete;
    LibraryContext& operator=(const LibraryContext&) = delete;

    ConsoleState console;
    FileSystem& files;
    RuntimeRandom random;
    // Steps one pattern search may take, beside 256 per subject byte: far above what
    // any sane pattern needs. Fuzzing lowers it so runaway cases end quickly.
    uint64_t pattern_steps = 10'000'000;
};
