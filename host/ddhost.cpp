// ddhost: the reference host. Loads the module like a device-description
// host does and prints what it answers, as JSON Lines.
//
//   ddhost [--module PATH] SUBCOMMAND [OPTIONS]    (ddhost --help lists them)
//
// The command line is parsed whole before the module is loaded, so a bad
// argument ends with a message and exit code 2 before anything is printed.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/ddhost_commands.h"

int main(int argc, char** argv) {
    CLI::App ddhost("The reference host: loads the attribute calculation module as a device-description host "
                    "does and prints what it answers, one JSON object per line. README.md lists every key.",
                    "ddhost");
    std::string modulePath = DD_DEFAULT_MODULE;
    ddhost.add_option("--module", modulePath, "the module to load (default: the one built beside ddhost)")
        ->type_name("PATH");
    ddhost.require_subcommand(1);

    std::vector<Subcommand> subcommands;
    for (auto add : {addDumpCommands, addInfoCommands, addRunCommands})
        for (Subcommand& subcommand : add(ddhost)) subcommands.push_back(std::move(subcommand));

    try {
        ddhost.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return ddhost.exit(error);  // --help
        std::string message = error.what();
        // A word where the subcommand belongs fails as "a subcommand is required".
        if (ddhost.get_subcommands().empty() && !ddhost.remaining().empty()) {
            const std::string word = ddhost.remaining().front();
            message = (word.rfind('-', 0) == 0 ? "unknown option '" : "unknown subcommand '") + word + "'";
        }
        std::fprintf(stderr, "ddhost: %s\nRun 'ddhost --help' for the usage.\n", message.c_str());
        return 2;
    }

    for (const Subcommand& subcommand : subcommands) {
        if (!subcommand.command->parsed()) continue;
        const std::string& name = subcommand.command->get_name();
        try {
            LoadedModule module(modulePath);
            return subcommand.run(module);
        } catch (const BadArgument& error) {
            std::fprintf(stderr, "ddhost %s: %s\n", name.c_str(), error.message.c_str());
            return 2;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "ddhost %s: %s\n", name.c_str(), error.what());
            return 1;
        }
    }
    return 2;  // not reached: the command line requires one subcommand
}
