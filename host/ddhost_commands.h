// The subcommands of ddhost, each group in its own file.
//
// Each add...Commands function adds its subcommands to ddhost's command line,
// with their options and help, and returns for each how to run it: once the
// command line has parsed, ddhost loads the module and runs the one chosen,
// which prints JSON Lines to standard output and returns the exit code. A
// new subcommand adds its own file and one line in ddhost.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/module_loader.h"
#include "support/variant.h"

namespace CLI {
class App;
}

struct Subcommand {
    CLI::App* command;
    std::function<int(const LoadedModule&)> run;
};

// A command-line value that proves wrong only against the loaded module (an
// identifier it did not register): reported like a parse error, exit code 2.
struct BadArgument {
    std::string message;
};

// registration, dump (ddhost_dump.cpp).
std::vector<Subcommand> addDumpCommands(CLI::App& ddhost);
// info, register, unregister (ddhost_info.cpp).
std::vector<Subcommand> addInfoCommands(CLI::App& ddhost);
// run (ddhost_run.cpp).
std::vector<Subcommand> addRunCommands(CLI::App& ddhost);

// An item identifier, or a value in one of --set's forms; a malformed one
// throws CLI::ValidationError naming `where` (ddhost_dump.cpp).
std::int32_t parseIdentifier(const std::string& text, const std::string& where);
CDDCommonVariant parseValue(const std::string& text, const std::string& where);

// What dump is asked for; addDumpOptions puts its options on `dump`, parsed
// into `options`.
struct DumpOptions {
    std::map<std::int32_t, CDDCommonVariant> values;  // --set: the last for an ID wins
    bool reads = false;                               // --reads
    std::vector<std::int32_t> items;                  // ID...; none: every item
};
void addDumpOptions(CLI::App& dump, DumpOptions& options);
