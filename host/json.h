// A small JSON writer for the reference host's JSON Lines output.
//
// The module's texts are ISO 8859-1 bytes; JSON is UTF-8. Every text given to
// the writer is taken as Latin-1 and converted (each byte 0x80-0xFF becomes
// its two-byte UTF-8 form), then escaped: quote, backslash, \n, \t and the
// other control characters as \u00XX. Numbers print stably: doubles in the
// shortest form that reads back to the same value. JSON has no NaN or
// infinity, so those print as the texts "NaN", "Infinity" and "-Infinity".
//
// JsonWriter builds one value, usually one object per output line; it places
// the separators itself (", " between members, ": " after keys), so callers
// only say what comes next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The UTF-8 form of Latin-1 text.
std::string latin1ToUtf8(std::string_view latin1);
// The Latin-1 form of UTF-8 text; nothing if the text is not valid UTF-8 or
// holds a character outside Latin-1.
std::optional<std::string> utf8ToLatin1(std::string_view utf8);

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // The key of the next object member; `name` is plain ASCII.
    JsonWriter& key(std::string_view name);

    JsonWriter& text(std::string_view latin1);
    JsonWriter& integer(std::int64_t value);
    JsonWriter& number(double value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    // Shorthands for one member: key(name) then the value.
    JsonWriter& member(std::string_view name, std::string_view latin1) { return key(name).text(latin1); }
    JsonWriter& member(std::string_view name, const char* latin1) { return key(name).text(latin1); }
    JsonWriter& member(std::string_view name, std::int64_t value) { return key(name).integer(value); }
    JsonWriter& member(std::string_view name, int value) { return key(name).integer(value); }
    JsonWriter& member(std::string_view name, bool value) { return key(name).boolean(value); }
    JsonWriter& member(std::string_view name, double value) { return key(name).number(value); }

    // What has been written so far.
    const std::string& str() const { return out_; }

private:
    void beforeValue();

    std::string out_;
    std::vector<bool> first_;  // per open container: nothing written in it yet
    bool afterKey_ = false;
};
