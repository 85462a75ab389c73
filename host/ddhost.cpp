// ddhost: the reference host. Loads the module like a device-description
// host does and prints what it answers, as JSON Lines.
//
//   ddhost [--module PATH] COMMAND [ARGS...]
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>

#include "host/ddhost_commands.h"

namespace {

using Command = int (*)(const LoadedModule&, const Arguments&);

const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"dump", runDump},
        {"registration", runRegistration},
        {"info", runInfo},
        {"register", runRegister},
        {"unregister", runUnregister},
    };
    return table;
}

int usage() {
    std::fprintf(stderr, "usage: ddhost [--module PATH] COMMAND [ARGS...]\ncommands:");
    for (const auto& entry : commands()) std::fprintf(stderr, " %s", entry.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string modulePath = DD_DEFAULT_MODULE;
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--module") == 0) {
        modulePath = argv[i + 1];
        i += 2;
    }
    if (i >= argc) return usage();
    auto command = commands().find(argv[i]);
    if (command == commands().end()) return usage();
    Arguments args(argv + i + 1, argv + argc);
    try {
        LoadedModule module(modulePath);
        return command->second(module, args);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ddhost: %s\n", error.what());
        return 1;
    }
}
