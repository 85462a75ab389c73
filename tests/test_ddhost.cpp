// ddhost's command line: the items named, by identifier or DD name, are
// dumped in the order named, each value form of --set is stored with its
// kind, --help describes every subcommand in one style, every malformed or
// unknown argument ends with a message saying what is wrong, the help that
// helps and exit code 2 before anything is printed, output that cannot be
// written ends with a message and code 1, and --module loads the file it
// names, a name alone from the current folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/ddhost_commands.h"
#include "tests/ddhost_runner.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Whether `text` is UTF-8 of printable characters and line breaks only
// (overlong forms aside, which no message has).
bool plainUtf8Lines(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return false;
            ++i;
            continue;
        }
        std::size_t length = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

TEST(DdhostCommandLine, DumpsNamedItemsInTheOrderNamed) {
    HostRun run = ddhost({"dump", "636", "116", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto out = lines(run.out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].rfind(R"({"id": 636, "name": "manu_mode_diagnostic", "kind": "variable")", 0), 0u) << out[0];
    EXPECT_EQ(out[1].rfind(R"({"id": 116, "name": "physical_block", "kind": "block")", 0), 0u) << out[1];
    EXPECT_EQ(out[2].rfind(R"({"id": 1, "name": "__VEK__phys_device_man_id", "kind": "variable")", 0), 0u) << out[2];
    EXPECT_EQ(out[0].find("\"reads\""), std::string::npos);

    HostRun reads = ddhost({"dump", "--reads", "1"});
    ASSERT_EQ(reads.exitCode, 0) << reads.err;
    EXPECT_NE(reads.out.find("\"reads\": ["), std::string::npos) << reads.out;
}

namespace {

// dump's command line parsed in this process, into what dump then uses.
DumpOptions parsedDump(const std::vector<std::string>& args) {
    CLI::App dump("", "dump");
    DumpOptions options;
    addDumpOptions(dump, options);
    std::vector<const char*> argv{"dump"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    dump.parse(static_cast<int>(argv.size()), argv.data());
    return options;
}

// The value the last --set of `id` gave.
const CDDCommonVariant& setValue(const DumpOptions& options, std::int32_t id) {
    const CDDCommonVariant* found = nullptr;
    for (const Setting& setting : options.values)
        if (setting.item.id == id) found = &setting.value;
    if (found == nullptr) throw std::runtime_error("no --set of " + std::to_string(id));
    return *found;
}

}  // namespace

TEST(DdhostCommandLine, SetStoresEachValueFormWithItsKind) {
    using Kind = CDDCommonVariant::Kind;
    struct Case {
        const char* value;
        Kind kind;
        std::int32_t integer;
        double real;
        const char* text;
    };
    const Case cases[] = {
        {"0", Kind::Int, 0, 0, ""},
        {"-17", Kind::Int, -17, 0, ""},
        {"+4", Kind::Int, 4, 0, ""},
        {"2147483647", Kind::Int, 2147483647, 0, ""},
        // Beyond int's range a double: the long kind has int's 32 bits.
        {"2147483648", Kind::Double, 0, 2147483648.0, ""},
        {"-2147483649", Kind::Double, 0, -2147483649.0, ""},
        {"99999999999999999999", Kind::Double, 0, 1e20, ""},  // beyond 64 bits too
        {"2.5", Kind::Double, 0, 2.5, ""},
        {"-.5", Kind::Double, 0, -0.5, ""},
        {"1e3", Kind::Double, 0, 1000.0, ""},
        {"6.02E-23", Kind::Double, 0, 6.02e-23, ""},
        {"1e-310", Kind::Double, 0, 1e-310, ""},  // subnormal, still the number written
        {"-4.9e-324", Kind::Double, 0, -4.9e-324, ""},
        {"1.7976931348623157e308", Kind::Double, 0, 1.7976931348623157e308, ""},
        {"Infinity", Kind::Double, 0, HUGE_VAL, ""},  // the texts dump prints
        {"-Infinity", Kind::Double, 0, -HUGE_VAL, ""},
        {"NaN", Kind::Double, 0, NAN, ""},
        {R"("")", Kind::Text, 0, 0, ""},
        {R"("a b")", Kind::Text, 0, 0, "a b"},
        {"\"Gr\xC3\xBC\xC3\x9F" "e\"", Kind::Text, 0, 0, "Gr\xFC\xDF" "e"},  // UTF-8 in, Latin-1 stored
        {R"("say "hi"")", Kind::Text, 0, 0, R"(say "hi")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DumpOptions options = parsedDump({"--set", std::string("130=") + c.value, "--set", "1=7"});
        ASSERT_EQ(options.values.size(), 2u);
        const CDDCommonVariant& stored = setValue(options, 130);
        EXPECT_EQ(stored.kind(), c.kind);
        switch (c.kind) {
            case Kind::Int:
            case Kind::Long: EXPECT_EQ(stored.getLong(), c.integer); break;
            case Kind::Double:
                if (std::isnan(c.real))
                    EXPECT_TRUE(std::isnan(stored.getDouble()));
                else
                    EXPECT_EQ(stored.getDouble(), c.real);
                break;
            default: EXPECT_EQ(stored.getText(), c.text); break;
        }
        EXPECT_EQ(setValue(options, 1).kind(), Kind::Int);
        EXPECT_EQ(setValue(options, 1).getInt(), 7);
    }

    // The settings and the items keep their order, items by identifier or
    // name; --reads.
    DumpOptions options =
        parsedDump({"--set", "1=5", "636", "--set", "1=2.5", "--reads", "physical_block", "1", "--set", "_a__b=1"});
    ASSERT_EQ(options.values.size(), 3u);
    EXPECT_EQ(setValue(options, 1).kind(), Kind::Double);
    EXPECT_EQ(setValue(options, 1).getDouble(), 2.5);
    EXPECT_EQ(options.values[2].item.name, "_a__b");
    std::vector<std::string> items;
    for (const ItemName& item : options.items) items.push_back(item.name.empty() ? std::to_string(item.id) : item.name);
    EXPECT_EQ(items, (std::vector<std::string>{"636", "physical_block", "1"}));
    EXPECT_TRUE(options.reads);
    EXPECT_FALSE(parsedDump({}).reads);

    // And the built ddhost takes every form.
    for (const Case& c : cases) {
        HostRun run = ddhost({"dump", "--set", std::string("130=") + c.value, "130"});
        EXPECT_EQ(run.exitCode, 0) << c.value << ": " << run.err;
        EXPECT_EQ(lines(run.out).size(), 1u) << c.value;
    }
}

TEST(DdhostCommandLine, HelpListsEveryOptionAndExitsZero) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"--help"}, {"Usage: ddhost", "--module PATH", "registration", "dump", "info", "register", "unregister"}},
        {{"-h"}, {"Usage: ddhost", "--module PATH"}},
        {{"registration", "--help"}, {"Usage: ddhost registration"}},
        {{"dump", "--help"}, {"Usage: ddhost dump", "--set ITEM=VALUE", "--reads", "ITEM"}},
        {{"info", "--help"}, {"Usage: ddhost info"}},
        {{"register", "--help"}, {"Usage: ddhost register", "DD_REGISTRY_FILE", "/var/lib/dd-registry/registry.reg"}},
        {{"unregister", "--help"}, {"Usage: ddhost unregister", "DD_REGISTRY_FILE", "/var/lib/dd-registry/registry.reg"}},
        {{"--module", "/nonexistent", "dump", "--help"}, {"Usage: ddhost dump"}},  // nothing loaded
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& arg : c.args) shown += " " + arg;
        HostRun run = ddhost(c.args);
        EXPECT_EQ(run.exitCode, 0) << shown << ": " << run.err;
        EXPECT_EQ(run.err, "") << shown;
        for (const std::string& part : c.shown) EXPECT_NE(run.out.find(part), std::string::npos) << shown << ": " << part;
    }
}

TEST(DdhostCommandLine, BadArgumentsExitWithTwoAndPrintNothing) {
    const std::vector<std::vector<std::string>> bad = {
        {"dump", "--set"},
        {"dump", "--set", "1"},
        {"dump", "--set", "=5"},
        {"dump", "--set", "x=5"},
        {"dump", "--set", "1="},
        {"dump", "--set", "1=abc"},
        {"dump", "--set", "1=true"},
        {"dump", "--set", "1=0x10"},
        {"dump", "--set", "1=nan"},
        {"dump", "--set", "1=1.5.2"},
        {"dump", "--set", "1=1" + std::string(400, '0')},  // beyond the double range
        {"dump", "--set", R"(1="open)"},
        {"dump", "--set", "1=\"\xE2\x82\xAC\""},  // outside Latin-1
        {"dump", "--set", "116=1"},               // the block, not a variable
        {"dump", "--set", "9999=1"},
        {"dump", "abc"},
        {"dump", "1x"},
        {"dump", "0"},
        {"dump", "665"},
        {"dump", "-3"},
        {"dump", "99999999999"},
        {"dump", "1", "9999"},
        {"dump", "--bogus"},
        {"dump", "--reads=1"},
        {"dump", "--module", "x"},  // --module goes before the subcommand
        {"registration", "1"},
        {"info", "--reads"},
        {"register", "extra"},
        {"nosuchcommand"},
        {"--bogus"},
        {"--module"},
        {},
    };
    for (const auto& args : bad) {
        std::string shown;
        for (const auto& arg : args) shown += " " + arg;
        HostRun run = ddhost(args);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err.find("ddhost"), std::string::npos) << shown << ": " << run.err;
    }
}

// A DD name stands for its identifier wherever ddhost takes an item: the
// items of dump, --set and --device, the methods of run. Names may begin with
// "_" and hold "__".
TEST(DdhostCommandLine, TakesDdNamesWhereverItTakesIdentifiers) {
    struct Case {
        std::vector<std::string> byName, byIdentifier;
    };
    const Case cases[] = {
        {{"dump", "manu_cell_constant"}, {"dump", "213"}},
        {{"dump", "__VEK__phys_device_man_id", "_VEKGSD_SIFlag"}, {"dump", "1", "647"}},
        {{"dump", "--reads", "--set", "manu_mode=1", "manu_meas_value_main"}, {"dump", "--reads", "--set", "203=1", "201"}},
        {{"run", "--device", "manu_relay_number=0", "525"}, {"run", "--device", "283=0", "525"}},
        {{"run", "--set", "_VEKGSD_SIFlag=3", "method_manu_mode_remember"}, {"run", "--set", "647=3", "638"}},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& arg : c.byName) shown += " " + arg;
        HostRun named = ddhost(c.byName);
        HostRun numbered = ddhost(c.byIdentifier);
        EXPECT_EQ(named.exitCode, 0) << shown << ": " << named.err;
        EXPECT_NE(named.out, "") << shown;
        EXPECT_EQ(named.out, numbered.out) << shown;
    }

    // The set value reaches the calculation, and the last setting of an
    // item wins whichever form names it.
    HostRun unset = ddhost({"dump", "201"});
    HostRun set = ddhost({"dump", "--set", "manu_mode=1", "201"});
    HostRun reset = ddhost({"dump", "--set", "203=1", "--set", "manu_mode=0", "201"});
    EXPECT_NE(set.out, unset.out);
    EXPECT_EQ(reset.out, unset.out);
}

// Each refused argument is reported with what is wrong with it (never
// echoing bytes that are no text), then the help that describes it.
TEST(DdhostCommandLine, BadArgumentsSayWhatIsWrongAndWhichHelpHelps) {
    struct Case {
        std::vector<std::string> args;
        std::string message;  // a part of the first line
        std::string help;     // the command whose help is named
    };
    const Case cases[] = {
        {{"dump", "--set", "1=1e-400"}, "'1e-400' is nearer 0 than the smallest double", "ddhost dump"},
        {{"dump", "--set", "1=-1e400"}, "'-1e400' is beyond the range of a double", "ddhost dump"},
        {{"dump", "--set", "1=-1" + std::string(400, '0')}, "is beyond the range of a double", "ddhost dump"},
        {{"dump", "--set", "1=\"\xFF\x1B[2J\""}, "--set 1=\"\\xFF\\x1B[2J\": the text is not valid UTF-8", "ddhost dump"},
        {{"dump", "--set", "1=\"\xC3\""}, "the text is not valid UTF-8 (byte 0xC3", "ddhost dump"},
        {{"dump", "--set", "1=\"\xE2\x82\xAC\""}, "the text holds U+20AC, a character outside ISO 8859-1", "ddhost dump"},
        {{"dump", "--set", "1=\"open"}, "the text lacks its closing double quote", "ddhost dump"},
        {{"dump", "--set", "1=inf"}, "'inf' is not an integer, a number with a decimal point or an exponent, NaN",
         "ddhost dump"},
        {{"dump", "--set", "physical_block=1"}, "item 116 (physical_block) is a block, not a variable", "ddhost dump"},
        {{"dump", "--set", "no_such_item=1"}, "the module registered no item named 'no_such_item'", "ddhost dump"},
        {{"dump", "no_such_item"}, "the module registered no item named 'no_such_item'", "ddhost dump"},
        {{"dump", "99999999999"}, "'99999999999' is beyond the range of item identifiers", "ddhost dump"},
        {{"dump", "1x"}, "'1x' is neither an item identifier nor a DD name", "ddhost dump"},
        {{"dump", "\xFF"}, "'\\xFF' is neither", "ddhost dump"},
        {{"dump", "--module", "x"}, "--module goes before the subcommand: ddhost --module PATH dump", "ddhost dump"},
        {{"run", "54", "--module=x"}, "--module goes before the subcommand: ddhost --module PATH run", "ddhost run"},
        {{"run", "--device", "manu_menu_x=1", "54"}, "--device manu_menu_x: the module registered no item", "ddhost run"},
        {{"run", "--abort-from", "0", "54"}, "--abort-from: '0' is beyond the range 1 to 2147483647", "ddhost run"},
        {{"run", "--choose", "x", "54"}, "--choose: 'x' is not an integer", "ddhost run"},
        {{"run", "nosuch_method"}, "METHOD: the module registered no item named 'nosuch_method'", "ddhost run"},
        // An item that is no method is refused before anything runs.
        {{"run", "manu_mode"}, "METHOD: item 203 (manu_mode) is a variable, not a method", "ddhost run"},
        {{"run", "54", "116"}, "METHOD: item 116 (physical_block) is a block, not a method", "ddhost run"},
        {{"run", "unit_main_value"}, "METHOD: item 456 (unit_main_value) is a unit, not a method", "ddhost run"},
        {{"info", "a", "b"}, "unexpected arguments: 'a' 'b'", "ddhost info"},
        {{"registration", "--reads"}, "unexpected argument: '--reads'", "ddhost registration"},
        {{"--module", "", "dump"}, "--module: the path is empty", "ddhost"},
        {{"--bogus", "dump"}, "unexpected argument: '--bogus'", "ddhost"},
        {{"nosuchcommand"}, "unknown subcommand 'nosuchcommand'", "ddhost"},
        {{}, "a subcommand is required: one of registration, dump, info, register, unregister, run", "ddhost"},
        {{"--module"}, "--module needs a value: --module PATH", "ddhost"},
        {{"dump", "--set"}, "--set needs a value: --set ITEM=VALUE", "ddhost dump"},
        {{"dump", "--set", "1"}, "--set 1: expected ITEM=VALUE", "ddhost dump"},
        {{"dump", "--set", "=5"}, "--set =5: the item before '=' is missing", "ddhost dump"},
        {{"dump", "--set", "1="}, "--set 1=: the value after '=' is missing", "ddhost dump"},
        {{"dump", "--reads=1"}, "--reads takes no value", "ddhost dump"},
        {{"run", "--context", "1", "--context", "2", "54"}, "--context is given 2 times; it takes one value",
         "ddhost run"},
        {{"run"}, "METHOD is required", "ddhost run"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& arg : c.args) shown += " " + arg;
        HostRun run = ddhost(c.args);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        auto err = lines(run.err);
        ASSERT_EQ(err.size(), 2u) << shown << ": " << run.err;
        EXPECT_EQ(err[0].rfind(c.help + ": ", 0), 0u) << shown << ": " << err[0];
        EXPECT_NE(err[0].find(c.message), std::string::npos) << shown << ": " << err[0];
        EXPECT_EQ(err[1], "Run '" + c.help + " --help' for the usage.") << shown;
        EXPECT_TRUE(plainUtf8Lines(run.err)) << shown << ": " << run.err;
    }
}

// Every option's value is shown by one plain word (PATH, N, ITEM=VALUE),
// never with the parser's own type and range notes.
TEST(DdhostCommandLine, HelpNamesOptionValuesInOneStyle) {
    const std::regex optionLine(R"(  (-h,)?--[a-z-]+( (PATH|N|ITEM=VALUE)( \.\.\.)?)?( {2,}.*)?)");
    for (const char* command : {"", "registration", "dump", "info", "register", "unregister", "run"}) {
        std::vector<std::string> args;
        if (*command != '\0') args.push_back(command);
        args.push_back("--help");
        HostRun run = ddhost(args);
        ASSERT_EQ(run.exitCode, 0) << command;
        for (const std::string& line : lines(run.out)) {
            if (line.rfind("  -", 0) == 0) {
                EXPECT_TRUE(std::regex_match(line, optionLine)) << command << ": " << line;
            }
        }
    }
}

// A full device or a reader that closed the pipe: a message and code 1, for
// the help as for every subcommand's lines, and the run ends there.
TEST(DdhostCommandLine, OutputThatCannotBeWrittenEndsWithAMessageAndCodeOne) {
    struct Case {
        std::vector<std::string> args;
        std::string who;  // the command the message names
    };
    const Case cases[] = {
        {{"--help"}, "ddhost"},
        {{"dump", "--help"}, "ddhost dump"},
        {{"run", "-h"}, "ddhost run"},
        {{"--module", "x", "register", "--help"}, "ddhost register"},
        {{"dump"}, "ddhost dump"},
        {{"registration"}, "ddhost registration"},
        {{"run", "54", "55", "56"}, "ddhost run"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& arg : c.args) shown += " " + arg;
        HostRun full = ddhost(c.args, "/dev/full");
        EXPECT_EQ(full.exitCode, 1) << shown;
        EXPECT_EQ(full.err, c.who + ": cannot write the output: " + std::strerror(ENOSPC) + "\n") << shown;
    }
    // dump writes far more than a pipe holds.
    for (std::size_t bytes : {0u, 100u}) {
        HostRun closed = ddhostClosingOutputAfter({"dump"}, bytes);
        EXPECT_EQ(closed.exitCode, 1) << bytes;
        EXPECT_EQ(closed.err, "ddhost dump: cannot write the output: " + std::string(std::strerror(EPIPE)) + "\n")
            << bytes;
    }
}

namespace {

// A fresh temporary folder, removed with what it holds.
struct TempFolder {
    TempFolder() {
        char pattern[] = "/tmp/ddhost-test.XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

}  // namespace

// --module takes a file name without a folder as the file in the current
// folder, as it takes any path, never as a name to look for on the library
// search path: there ddhost's own run path leads to the module built beside
// it, and LD_LIBRARY_PATH to whatever it names.
TEST(DdhostCommandLine, AModuleNamedWithoutAFolderIsTheFileInTheCurrentFolder) {
    TempFolder here, elsewhere;
    std::filesystem::copy_file(DD_MODULE_PATH, here.path + "/copy.so");
    std::ofstream(here.path + "/VEKQZPB15210101.so") << "no module\n";
    std::filesystem::copy_file(DD_MODULE_PATH, elsewhere.path + "/VEKQZPB15210101.so");
    std::filesystem::copy_file(DD_MODULE_PATH, elsewhere.path + "/elsewhere.so");
    const std::vector<std::string> searchPath = {"LD_LIBRARY_PATH=" + elsewhere.path};
    const std::string registered = ddhost({"registration"}).out;
    ASSERT_NE(registered, "");

    struct Case {
        const char* module;
        int exitCode;
        const char* err;  // the start of the message; "" for none
    };
    const Case cases[] = {
        {"copy.so", 0, ""},  // found nowhere but here
        {"./copy.so", 0, ""},
        // Not a module; the name the build gives its own, also on LD_LIBRARY_PATH.
        {"VEKQZPB15210101.so", 1, "ddhost registration: cannot load module: ./VEKQZPB15210101.so: "},
        // On LD_LIBRARY_PATH, not here.
        {"elsewhere.so", 1, "ddhost registration: cannot load module: ./elsewhere.so: "},
    };
    for (const Case& c : cases) {
        HostRun run = ddhostIn(here.path, {"--module", c.module, "registration"}, searchPath);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.module << ": " << run.err;
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.module << ": " << run.err;
        EXPECT_EQ(lines(run.err).size(), *c.err == '\0' ? 0u : 1u) << c.module << ": " << run.err;
        EXPECT_TRUE(run.out == (c.exitCode == 0 ? registered : "")) << c.module << " printed "
                                                                     << lines(run.out).size() << " lines";
    }
}
