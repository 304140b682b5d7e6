#pragma once

#include "lib/console/console_state.h"
#include "lib/glue/library_context.h"

// The parts one script state's libraries act on: the console device and file system
// the maker gives, and the console record and random numbers made here. Outlives
// the state it is given to.
class LibraryParts {
public:
    LibraryParts(ConsoleDevice& device, FileSystem& files)
        : console_(device), context_{device, files, console_, random_} {}
    LibraryParts(const LibraryParts&) = delete;
    LibraryParts& operator=(const LibraryParts&) = delete;

    LibraryContext& context() { return context_; }
    ConsoleState& console() { return console_; }

private:
    ConsoleState console_;
    RuntimeRandom random_;
    LibraryContext context_;
};
