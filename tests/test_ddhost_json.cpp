// The reference host's JSON: Latin-1 texts reach the output as escaped
// UTF-8, doubles print so that they read back unchanged and the non-numbers
// as texts, and objects keep the order of their members.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "host/json.h"

namespace {

std::string textJson(std::string_view latin1) { return jsonLine(text(latin1)); }

std::string numberJson(double value) { return jsonLine(number(value)); }

}  // namespace

TEST(JsonText, ConvertsLatin1AndEscapes) {
    struct Case {
        std::string latin1;
        std::string json;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"Gr\xFC\xDF" "e \xE0 \xB0" "C", "\"Gr\xC3\xBC\xC3\x9F" "e \xC3\xA0 \xC2\xB0" "C\""},
        {"\x80\x9F\xA0\xFF", "\"\xC2\x80\xC2\x9F\xC2\xA0\xC3\xBF\""},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir\\", R"("C:\\dir\\")"},
        {"a\nb\tc", R"("a\nb\tc")"},
        {std::string("\r\x01\x1F\b\f", 5) + std::string(1, '\0'), R"("\r\u0001\u001f\b\f\u0000")"},
        {"\x7F ~", "\"\x7F ~\""},
    };
    for (const Case& c : cases) EXPECT_EQ(textJson(c.latin1), c.json) << c.latin1;
}

TEST(JsonText, EveryLatin1ByteRoundTripsThroughUtf8) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
    std::string utf8 = latin1ToUtf8(all);
    EXPECT_EQ(utf8.size(), 127u + 2u * 128u);
    EXPECT_EQ(utf8ToLatin1(utf8), all);
}

TEST(JsonText, Utf8OutsideLatin1IsRefused) {
    const char* refused[] = {
        "\xE2\x82\xAC",  // euro sign
        "\xC4\x80",      // U+0100, just past Latin-1
        "\xC3",          // truncated sequence
        "\xC3" "A",      // lead byte without continuation
        "\xBC",          // stray continuation byte
        "\xC0\x80",      // overlong NUL
    };
    for (const char* text : refused) EXPECT_FALSE(utf8ToLatin1(text).has_value()) << text;
    EXPECT_EQ(utf8ToLatin1("caf\xC3\xA9"), "caf\xE9");
}

TEST(JsonNumber, DoublesPrintShortestAndReadBack) {
    struct Case {
        double value;
        const char* json;
    };
    const Case cases[] = {
        {0.0, "0"},          {-0.0, "-0"},      {1.0, "1"},
        {0.1, "0.1"},        {-2.5, "-2.5"},    {0.1 + 0.2, "0.30000000000000004"},
        {1e300, "1e+300"},   {1e-7, "1e-07"},   {123456789.125, "123456789.125"},
        {std::numeric_limits<double>::quiet_NaN(), R"("NaN")"},
        {std::numeric_limits<double>::infinity(), R"("Infinity")"},
        {-std::numeric_limits<double>::infinity(), R"("-Infinity")"},
    };
    for (const Case& c : cases) {
        std::string json = numberJson(c.value);
        EXPECT_EQ(json, c.json);
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::strtod(json.c_str(), nullptr), c.value) << json;
        }
    }
    for (double value : {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), 1.0 / 3.0})
        EXPECT_EQ(std::strtod(numberJson(value).c_str(), nullptr), value);
}

// Every line's keys are in the order README.md gives, which is the order
// they are put in (a JSON type that sorts its keys would lose it), and the
// separators sit right in nested values.
TEST(JsonLine, KeepsTheOrderOfMembersAndLaysOutNestedValues) {
    Json json;
    json["kind"] = "int";
    json["value"] = 5;
    json["list"] = {-7, Json::object(), Json::array(), nullptr, {{"t", true}, {"f", false}}, 2.5};
    json["big"] = std::int64_t{-9007199254740993};
    json["a"] = "x";
    EXPECT_EQ(jsonLine(json), R"({"kind": "int", "value": 5, "list": [-7, {}, [], null, {"t": true, "f": false}, 2.5], )"
                              R"("big": -9007199254740993, "a": "x"})");
}
