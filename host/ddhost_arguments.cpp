// The arguments ddhost's subcommands share: items by identifier or DD name,
// values in --set's forms, and the texts of messages about them.
//
// A malformed argument is refused while the command line is parsed, with a
// message that says what is wrong with it; an item the module did not
// register is refused once the module has registered its items. Arguments
// are echoed in messages only as readable text.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "host/ddhost_commands.h"
#include "host/object_json.h"

namespace {

// One code point of UTF-8 text; length 0 where the bytes are no valid UTF-8
// (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, beyond U+10FFFF).
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};

CodePoint decodeUtf8(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return {};
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {};
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};  // the least value of each length
    if (value < shortest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digits(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - at;
}

std::size_t sign(std::string_view text) { return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0; }

// An optional sign and decimal digits.
bool integerForm(std::string_view text) {
    std::size_t at = sign(text);
    return at < text.size() && digits(text, at) == text.size() - at;
}

// An optional sign, digits with a decimal point or an exponent or both.
bool decimalForm(std::string_view text) {
    std::size_t at = sign(text);
    std::size_t whole = digits(text, at);
    at += whole;
    std::size_t fraction = 0;
    bool point = at < text.size() && text[at] == '.';
    if (point) {
        fraction = digits(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    bool exponent = at < text.size() && (text[at] == 'e' || text[at] == 'E');
    if (exponent) {
        at += 1;
        at += sign(text.substr(at));
        std::size_t power = digits(text, at);
        if (power == 0) return false;
        at += power;
    }
    return (point || exponent) && at == text.size();
}

// A DD name: a letter or "_", then letters, digits and "_".
bool nameForm(std::string_view text) {
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (text.empty() || !letter(text[0])) return false;
    for (char c : text)
        if (!letter(c) && !isDigit(c)) return false;
    return true;
}

// The value of an integer in integerForm; nothing beyond the long long range.
std::optional<long long> integerValue(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE) return std::nullopt;
    return value;
}

std::string quoted(const std::string& text) { return "'" + readable(text) + "'"; }

std::string shown(const ItemName& item) { return item.name.empty() ? std::to_string(item.id) : item.name; }

// The UTF-8 text between the quotes of a text value as ISO 8859-1.
std::string latin1Text(std::string_view utf8, const std::string& where) {
    std::string latin1;
    for (std::size_t at = 0; at < utf8.size();) {
        CodePoint c = decodeUtf8(utf8, at);
        if (c.length == 0) {
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(utf8[at]));
            throw CLI::ValidationError(where, "the text is not valid UTF-8 (byte " + std::string(byte) + " at byte " +
                                                  std::to_string(at + 2) + " of the value)");
        }
        if (c.value > 0xFF) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.value));
            throw CLI::ValidationError(where, "the text holds " + std::string(code) +
                                                  ", a character outside ISO 8859-1");
        }
        latin1 += static_cast<char>(c.value);
        at += c.length;
    }
    return latin1;
}

}  // namespace

std::string readable(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        CodePoint c = decodeUtf8(text, at);
        bool control = c.value < 0x20 || c.value == 0x7F || (c.value >= 0x80 && c.value <= 0x9F);
        if (c.length == 0 || control) {
            std::size_t length = c.length == 0 ? 1 : c.length;
            for (std::size_t i = 0; i < length; ++i) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at + i]));
                out += escape;
            }
            at += length;
        } else {
            out.append(text.substr(at, c.length));
            at += c.length;
        }
    }
    return out;
}

ItemName parseItem(const std::string& text, const std::string& where) {
    ItemName item;
    if (integerForm(text)) {
        auto value = integerValue(text);
        if (!value || *value < INT32_MIN || *value > INT32_MAX)
            throw CLI::ValidationError(where, quoted(text) + " is beyond the range of item identifiers (" +
                                                  std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX) + ")");
        item.id = static_cast<std::int32_t>(*value);
    } else if (nameForm(text)) {
        item.name = text;
    } else {
        throw CLI::ValidationError(where, quoted(text) + " is neither an item identifier nor a DD name");
    }
    return item;
}

const CDDDefinition& registeredItem(const FakeHost& host, const ItemName& item, const std::string& where) {
    std::int32_t id = item.name.empty() ? item.id : host.itemNamed(item.name);
    const CDDDefinition* definition = id != 0 || item.name.empty() ? host.registeredDefinition(id) : nullptr;
    if (definition == nullptr)
        throw BadArgument{(where.empty() ? "" : where + ": ") + "the module registered no item " +
                          (item.name.empty() ? "with identifier " + std::to_string(item.id)
                                             : "named '" + item.name + "'")};
    return *definition;
}

const CDDDefinition& registeredItemOfKind(const FakeHost& host, const ItemName& item, const std::string& where,
                                          enumDDObjectKind kind) {
    const CDDDefinition& definition = registeredItem(host, item, where);
    if (definition.getKind() != kind)
        throw BadArgument{where + ": item " + std::to_string(definition.getID()) + " (" +
                          readable(latin1ToUtf8(definition.getName().bytes())) + ") is a " +
                          objectKindName(definition.getKind()) + ", not a " + objectKindName(kind)};
    return definition;
}

std::int32_t parseInteger32(const std::string& text, const std::string& where, std::int32_t least) {
    if (!integerForm(text)) throw CLI::ValidationError(where, quoted(text) + " is not an integer");
    auto value = integerValue(text);
    if (!value || *value < least || *value > INT32_MAX)
        throw CLI::ValidationError(where, quoted(text) + " is beyond the range " + std::to_string(least) + " to " +
                                              std::to_string(INT32_MAX));
    return static_cast<std::int32_t>(*value);
}

CDDCommonVariant parseValue(const std::string& text, const std::string& where) {
    if (!text.empty() && text.front() == '"') {
        if (text.size() < 2 || text.back() != '"')
            throw CLI::ValidationError(where, "the text lacks its closing double quote");
        std::string latin1 = latin1Text(std::string_view(text).substr(1, text.size() - 2), where);
        return CDDCommonVariant(latin1.c_str());
    }
    if (integerForm(text)) {
        auto value = integerValue(text);
        if (value && *value >= INT32_MIN && *value <= INT32_MAX) return CDDCommonVariant(static_cast<int>(*value));
        // Beyond the int range the nearest double: the variant's long kind
        // has int's 32 bits.
    }
    // The texts dump prints for the doubles JSON has no number for.
    if (text == "NaN") return CDDCommonVariant(std::numeric_limits<double>::quiet_NaN());
    if (text == "Infinity") return CDDCommonVariant(std::numeric_limits<double>::infinity());
    if (text == "-Infinity") return CDDCommonVariant(-std::numeric_limits<double>::infinity());
    if (integerForm(text) || decimalForm(text)) {
        errno = 0;
        double value = std::strtod(text.c_str(), nullptr);
        // Underflow to a subnormal double still gives the number written;
        // beyond the range or nearer 0 than any double, it is lost.
        if (errno == ERANGE && std::isinf(value))
            throw CLI::ValidationError(where, quoted(text) + " is beyond the range of a double (magnitudes up to about "
                                                  "1.8e308; the infinities are written Infinity and -Infinity)");
        if (errno == ERANGE && value == 0)
            throw CLI::ValidationError(where, quoted(text) + " is nearer 0 than the smallest double (about 4.9e-324)");
        return CDDCommonVariant(value);
    }
    throw CLI::ValidationError(where, quoted(text) + " is not an integer, a number with a decimal point or an "
                                                     "exponent, NaN, Infinity, -Infinity or a text in double quotes");
}

Setting parseSetting(const std::string& text, const std::string& option) {
    std::string where = option + " " + readable(text);
    auto equals = text.find('=');
    if (equals == std::string::npos) throw CLI::ValidationError(where, "expected ITEM=VALUE");
    if (equals == 0) throw CLI::ValidationError(where, "the item before '=' is missing");
    if (equals + 1 == text.size()) throw CLI::ValidationError(where, "the value after '=' is missing");
    return {parseItem(text.substr(0, equals), where), parseValue(text.substr(equals + 1), where)};
}

void storeSettings(FakeHost& host, const std::vector<Setting>& settings, const std::string& option,
                   void (FakeHost::*store)(std::int32_t, const CDDCommonVariant&)) {
    for (const Setting& setting : settings) {
        std::string where = option + " " + shown(setting.item);
        const CDDDefinition& definition = registeredItemOfKind(host, setting.item, where, objectKindVariable);
        (host.*store)(definition.getID(), setting.value);
    }
}
