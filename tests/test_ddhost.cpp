// ddhost's command line: the items named are dumped in the order named, each
// value form of --set is stored with its kind, --help describes every
// subcommand, and every malformed or unknown argument ends with a message and
// exit code 2 before anything is printed.
#include <gtest/gtest.h>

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
        {"2.5", Kind::Double, 0, 2.5, ""},
        {"-.5", Kind::Double, 0, -0.5, ""},
        {"1e3", Kind::Double, 0, 1000.0, ""},
        {"6.02E-23", Kind::Double, 0, 6.02e-23, ""},
        {R"("")", Kind::Text, 0, 0, ""},
        {R"("a b")", Kind::Text, 0, 0, "a b"},
        {"\"Gr\xC3\xBC\xC3\x9F" "e\"", Kind::Text, 0, 0, "Gr\xFC\xDF" "e"},  // UTF-8 in, Latin-1 stored
        {R"("say "hi"")", Kind::Text, 0, 0, R"(say "hi")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        DumpOptions options = parsedDump({"--set", std::string("130=") + c.value, "--set", "1=7"});
        ASSERT_EQ(options.values.count(130), 1u);
        const CDDCommonVariant& stored = options.values.at(130);
        EXPECT_EQ(stored.kind(), c.kind);
        switch (c.kind) {
            case Kind::Int:
            case Kind::Long: EXPECT_EQ(stored.getLong(), c.integer); break;
            case Kind::Double: EXPECT_EQ(stored.getDouble(), c.real); break;
            default: EXPECT_EQ(stored.getText(), c.text); break;
        }
        EXPECT_EQ(options.values.at(1).kind(), Kind::Int);
        EXPECT_EQ(options.values.at(1).getInt(), 7);
    }

    // The last --set of an ID wins; the items keep their order; --reads.
    DumpOptions options = parsedDump({"--set", "1=5", "636", "--set", "1=2.5", "--reads", "116", "1"});
    ASSERT_EQ(options.values.size(), 1u);
    EXPECT_EQ(options.values.at(1).kind(), Kind::Double);
    EXPECT_EQ(options.values.at(1).getDouble(), 2.5);
    EXPECT_EQ(options.items, (std::vector<std::int32_t>{636, 116, 1}));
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
        {{"dump", "--help"}, {"Usage: ddhost dump", "--set ID=VALUE", "--reads", "ID"}},
        {{"info", "--help"}, {"Usage: ddhost info"}},
        {{"register", "--help"}, {"Usage: ddhost register"}},
        {{"unregister", "--help"}, {"Usage: ddhost unregister"}},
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
        {"dump", "--set", "1=99999999999999999999"},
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
