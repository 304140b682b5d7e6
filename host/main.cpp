/*
 * Runs the embedded script with the process's arguments, no chunk name and no error tracing.
 */
#include <cstddef>

#include "host/runner.h"

extern const unsigned char embedded_script[];
extern const std::size_t embedded_script_size;

int main(int argc, char** argv) {
    return run_chunk(reinterpret_cast<const char*>(embedded_script), embedded_script_size, nullptr,
                     argc, argv, false);
}
