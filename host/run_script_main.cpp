// Development runner: cadrelle-run SCRIPT.lua [ARGS...] runs a script file under the
// program's environment, with arg[0] the script path. CADRELLE_TRACE=1 prints the
// error that ends a failed run on stderr.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "host/runner.h"

int main(int argc, char** argv) {
    if (argc < 2) return 1;
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) return 1;
    std::string chunk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string name = std::string("@") + argv[1];
    const char* trace = std::getenv("CADRELLE_TRACE");
    return run_chunk(chunk.data(), chunk.size(), name.c_str(), argc - 1, argv + 1,
                     trace != nullptr && std::strcmp(trace, "1") == 0);
}
