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
#include <string_view>
#include <vector>

#include "host/fake_host.h"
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
// item it did not register): reported like a parse error, exit code 2.
struct BadArgument {
    std::string message;
};

// registration, dump (ddhost_dump.cpp).
std::vector<Subcommand> addDumpCommands(CLI::App& ddhost);
// info, register, unregister (ddhost_info.cpp).
std::vector<Subcommand> addInfoCommands(CLI::App& ddhost);
// What a Win32 error number of the registry means, in words, as register and
// unregister say it of a change of the registry, or as they say it of a read
// of the device key (ddhost_info.cpp); on Linux, where a change was refused,
// why, and where a change was kept waiting, what keeps it out now and what
// clears it.
enum class RegistryUse { change, read };
std::string systemErrorText(std::uint32_t code, RegistryUse use = RegistryUse::change);
// run (ddhost_run.cpp).
std::vector<Subcommand> addRunCommands(CLI::App& ddhost);

// The command line's arguments (ddhost_arguments.cpp). A malformed one
// throws CLI::ValidationError naming `where`; one that the module proves
// wrong throws BadArgument.

// An item as the command line names it: by identifier or by DD name.
struct ItemName {
    std::int32_t id = 0;  // given as a number
    std::string name;     // given as a DD name; the id is then 0
};
ItemName parseItem(const std::string& text, const std::string& where);
// The definition the module registered for `item`.
const CDDDefinition& registeredItem(const FakeHost& host, const ItemName& item, const std::string& where);
// The same, refused unless the item is of `kind`: a message naming its kind.
const CDDDefinition& registeredItemOfKind(const FakeHost& host, const ItemName& item, const std::string& where,
                                          enumDDObjectKind kind);

// A 32-bit integer, at least `least`.
std::int32_t parseInteger32(const std::string& text, const std::string& where, std::int32_t least);

// An integer (an int; beyond the int range the nearest double), a number with a decimal
// point or an exponent (a double), NaN, Infinity, -Infinity, or a text in
// double quotes (UTF-8, stored as ISO 8859-1).
CDDCommonVariant parseValue(const std::string& text, const std::string& where);

// One --set or --device: ITEM=VALUE.
struct Setting {
    ItemName item;
    CDDCommonVariant value;
};
Setting parseSetting(const std::string& text, const std::string& option);
// Stores each setting through `store`, in order (so the last for an item
// wins), once every item proved a variable the module registered.
void storeSettings(FakeHost& host, const std::vector<Setting>& settings, const std::string& option,
                   void (FakeHost::*store)(std::int32_t, const CDDCommonVariant&));

// `text` for a message: valid UTF-8 as it is, every other byte and every
// control character as \xNN, so no raw byte reaches the terminal.
std::string readable(std::string_view text);

// What dump is asked for; addDumpOptions puts its options on `dump`, parsed
// into `options`.
struct DumpOptions {
    std::vector<Setting> values;  // --set, in order
    bool reads = false;           // --reads
    std::vector<ItemName> items;  // ITEM...; none: every item
};
void addDumpOptions(CLI::App& dump, DumpOptions& options);
