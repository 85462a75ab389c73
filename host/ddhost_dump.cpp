#include <cstdio>

#include "host/ddhost_commands.h"

int runDump(const LoadedModule&, const Arguments&) {
    std::fprintf(stderr, "ddhost: dump is not built yet\n");
    return 1;
}

int runRegistration(const LoadedModule&, const Arguments&) {
    std::fprintf(stderr, "ddhost: registration is not built yet\n");
    return 1;
}
