// JSON for the reference host's output, on nlohmann/json.
//
// Objects keep their members in the order they were put (ordered_json),
// which is the order README.md gives for every line. What the library does
// not know is the module's side: its texts are ISO 8859-1 bytes, JSON is
// UTF-8, so every text enters through text(); and JSON has no NaN or
// infinity, so number() gives those as the texts "NaN", "Infinity" and
// "-Infinity". jsonLine() lays a value out as every ddhost line has always
// been laid out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// The UTF-8 form of Latin-1 text.
std::string latin1ToUtf8(std::string_view latin1);
// The Latin-1 form of UTF-8 text; nothing if the text is not valid UTF-8 or
// holds a character outside Latin-1.
std::optional<std::string> utf8ToLatin1(std::string_view utf8);

// A Latin-1 text as a JSON string.
Json text(std::string_view latin1);
// A double as a JSON number, or as one of the texts above.
Json number(double value);

// `value` on one line: ", " between members and elements, ": " after each
// key, doubles in the shortest form that reads back to the same value (1,
// 0.1, 1e+300), texts escaped by the library.
std::string jsonLine(const Json& value);
