// The Latin-1 / UTF-8 conversions and the JSON values of json.h.
#include "host/json.h"

#include <charconv>
#include <cmath>

std::string latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (char c : latin1) {
        auto byte = static_cast<unsigned char>(c);
        // ASCII bytes map to themselves.
        if (byte < 0x80) {
            out += c;
        } else {
            // A byte of 0x80 or above becomes two bytes: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29
            // = 0xA9. The output is at most twice as long.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

std::optional<std::string> utf8ToLatin1(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        // Only C2 and C3 lead bytes encode U+0080..U+00FF.
        if ((byte != 0xC2 && byte != 0xC3) || i + 1 >= utf8.size()) return std::nullopt;
        auto next = static_cast<unsigned char>(utf8[i + 1]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // This undoes latin1ToUtf8: C3 A9 gives (3<<6)|0x29 = 0xE9. Any other lead byte, a
        // truncated pair or a bad continuation byte rejects the whole string.
        out += static_cast<char>(((byte & 0x1F) << 6) | (next & 0x3F));
        ++i;
    }
    return out;
}

Json text(std::string_view latin1) { return latin1ToUtf8(latin1); }

Json number(double value) {
    // JSON has no NaN or infinity, so these values become strings.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

namespace {

void append(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            const char* separator = "";
            for (const auto& member : value.items()) {
                out += separator;
                // The key goes through Json's dump so that it is quoted and escaped.
                out += Json(member.key()).dump();
                out += ": ";
                append(out, member.value());
                separator = ", ";
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            const char* separator = "";
            for (const Json& element : value) {
                out += separator;
                append(out, element);
                separator = ", ";
            }
            out += ']';
            break;
        }
        case Json::value_t::number_float: {
            char buffer[32];
            // to_chars writes the shortest form that round-trips, so 0.1 prints as 0.1 and 2.0 as
            // 2; any double fits in 32 bytes.
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
            out.append(buffer, result.ptr);
            break;
        }
        default:  // texts, integers, booleans, null
            out += value.dump();
    }
}

}  // namespace

// The whole value goes on one line with ", " and ": " separators and no trailing newline.
std::string jsonLine(const Json& value) {
    std::string out;
    append(out, value);
    return out;
}
