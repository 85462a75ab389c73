// ddhost: the reference host. Loads the module like a device-description
// host does and prints what it answers, as JSON Lines.
//
//   ddhost [--module PATH] SUBCOMMAND [OPTIONS]    (ddhost --help lists them)
//
// The command line is parsed whole before the module is loaded, so a bad
// argument ends with a message and exit code 2 before anything is printed;
// the message names the help that describes the argument. Output that
// cannot be written, help included, ends with a message and code 1.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/ddhost_commands.h"
#include "host/ddhost_output.h"

#if defined(_WIN32)
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

#if defined(_WIN32)
// The command line in UTF-8, as on Linux: the arguments main receives are in
// the ANSI code page, which cannot hold every character. Those arguments
// where the system cannot give its own.
std::vector<std::string> utf8Arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.push_back(utf8Text(wide[i]));
    LocalFree(wide);
    return args;
}

// The file `name` in the folder that holds ddhost.exe: the module built
// beside it, wherever ddhost.exe is started from (a --module path without a
// folder is the file in the current folder).
std::string besideProgram(const std::string& name) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    return utf8Text(path.substr(0, path.find_last_of(L"\\/") + 1).c_str()) + name;
}
#endif

void report(const std::string& who, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", who.c_str(), readable(message).c_str());
}

// A bad argument: the message, then where the usage is described.
int badArgument(const std::string& who, const std::string& message) {
    report(who, message);
    std::fprintf(stderr, "Run '%s --help' for the usage.\n", who.c_str());
    return 2;
}

bool isModuleOption(const std::string& arg) { return arg == "--module" || arg.rfind("--module=", 0) == 0; }

// A command line CLI11 refused: the message, and the command whose help
// describes what went wrong (ddhost itself, or the subcommand the parse had
// reached).
struct Refusal {
    const CLI::App* command;
    std::string message;
};

// The subcommand the parse reached, or null.
const CLI::App* parsedSubcommand(const CLI::App& ddhost) {
    return ddhost.get_subcommands().empty() ? nullptr : ddhost.get_subcommands().front();
}

Refusal refusal(const CLI::App& ddhost, const CLI::ParseError& error, const std::vector<std::string>& args) {
    const CLI::App* command = parsedSubcommand(ddhost);
    if (command == nullptr) {
        // A word where the subcommand belongs fails as "a subcommand is required".
        if (!ddhost.remaining().empty()) {
            const std::string word = ddhost.remaining().front();
            return {&ddhost, (word.rfind('-', 0) == 0 ? "unknown option '" : "unknown subcommand '") + word + "'"};
        }
        return {&ddhost, error.what()};
    }
    // --module belongs to ddhost itself, not to a subcommand.
    bool past = false;
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (past && isModuleOption(arg))
            return {command, "--module goes before the subcommand: ddhost --module PATH " + command->get_name() + " ..."};
        past = past || arg == command->get_name();
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        // Those before the subcommand are ddhost's own; listed in the order
        // given (CLI11 lists them last first).
        const CLI::App* owner = ddhost.remaining().empty() ? command : &ddhost;
        std::vector<std::string> extras = owner->remaining();
        std::string message = extras.size() > 1 ? "unexpected arguments:" : "unexpected argument:";
        for (const std::string& extra : extras) message += " '" + extra + "'";
        return {owner, message};
    }
    return {command, error.what()};
}

// CLI11's own wording where it leaves the reader guessing, said plainly.
std::string plainWords(const std::string& message, const CLI::App& ddhost) {
    std::string subcommands;
    for (const CLI::App* command : ddhost.get_subcommands([](const CLI::App*) { return true; }))
        subcommands += (subcommands.empty() ? "" : ", ") + command->get_name();
    const std::pair<std::regex, std::string> rewrites[] = {
        {std::regex("(--[a-z-]+): 1 required (.+) missing"), "$1 needs a value: $1 $2"},
        {std::regex("(--[a-z-]+): At Most 1 required but received ([0-9]+)"), "$1 is given $2 times; it takes one value"},
        {std::regex("([a-z-]+) was given a disallowed flag override"), "--$1 takes no value"},
        {std::regex("A subcommand is required"), "a subcommand is required: one of " + subcommands},
    };
    for (const auto& [pattern, words] : rewrites)
        if (std::regex_match(message, pattern)) return std::regex_replace(message, pattern, words);
    return message;
}

std::string commandLine(const CLI::App& command) {
    return command.get_parent() != nullptr ? "ddhost " + command.get_name() : "ddhost";
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader that closed the pipe is reported as an output error, with a
    // message and code 1, rather than ending the process without a word.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#if defined(_WIN32)
    std::vector<std::string> utf8 = utf8Arguments(argc, argv);
    std::vector<char*> utf8Pointers;
    for (std::string& arg : utf8) utf8Pointers.push_back(arg.data());
    utf8Pointers.push_back(nullptr);
    argc = static_cast<int>(utf8.size());
    argv = utf8Pointers.data();
#endif
    CLI::App ddhost("The reference host: loads the attribute calculation module as a device-description host "
                    "does and prints what it answers, one JSON object per line. README.md lists every key.",
                    "ddhost");
#if defined(_WIN32)
    std::string modulePath = besideProgram(DD_DEFAULT_MODULE);
#else
    std::string modulePath = DD_DEFAULT_MODULE;
#endif
    ddhost
        .add_option("--module", modulePath,
                    "the module file to load, relative to the current folder unless absolute (default: the one "
                    "built beside ddhost); goes before the subcommand")
        ->type_name("PATH");
    ddhost.require_subcommand(1);

    std::vector<Subcommand> subcommands;
    for (auto add : {addDumpCommands, addInfoCommands, addRunCommands})
        for (Subcommand& subcommand : add(ddhost)) subcommands.push_back(std::move(subcommand));

    try {
        ddhost.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {  // --help
            std::ostringstream help;
            ddhost.exit(error, help, help);
            std::string text = help.str();
            try {
                errno = 0;
                if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) outputFailed(errno);
                flushOutput();
            } catch (const OutputError& failed) {
                // Named as the help is: the subcommand it follows, or ddhost.
                const CLI::App* helped = parsedSubcommand(ddhost);
                report(commandLine(helped != nullptr ? *helped : ddhost), failed.what());
                return 1;
            }
            return 0;
        }
        Refusal refused = refusal(ddhost, error, std::vector<std::string>(argv + 1, argv + argc));
        return badArgument(commandLine(*refused.command), plainWords(refused.message, ddhost));
    }
    if (modulePath.empty()) return badArgument("ddhost", "--module: the path is empty");

    for (const Subcommand& subcommand : subcommands) {
        if (!subcommand.command->parsed()) continue;
        std::string who = "ddhost " + subcommand.command->get_name();
        try {
            LoadedModule module(modulePath);
            return subcommand.run(module);
        } catch (const BadArgument& error) {
            return badArgument(who, error.message);
        } catch (const std::exception& error) {
            report(who, error.what());
            return 1;
        }
    }
    return 2;  // not reached: the command line requires one subcommand
}
