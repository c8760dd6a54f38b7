// priced_file OUT.CFG: writes the bench's configuration of 10 priced parts, a file that can be
// invoiced (the typical file's total is nothing).

#include "../Graphs.h"
#include "persist/ConfigFile.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: priced_file OUT.CFG\n", stderr);
        return 2;
    }
    auto record = zarv::bench::configuration(10);
    if (const zarv::Done saved = zarv::saveToFile(*record, argv[1]); !saved.ok()) {
        std::fprintf(stderr, "priced_file: %s\n", saved.reason().text.c_str());
        return 2;
    }
    return 0;
}
