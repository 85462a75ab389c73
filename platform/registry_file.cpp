// Reading and writing the text of the registry store file (format described
// in registry_file.h). Pure text handling, no file access, so that the format
// can be tested on its own and any value written comes back byte for byte.
#include "platform/registry_file.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace platform {
namespace {

// The first line that every store text must have: parseRegistryText refuses any other first line,
// and formatRegistryText always writes it.
const char kHeader[] = "REGEDIT4";

// True if any byte is below 0x20, such as a line break, which the quoted form could not keep on
// one line; bytes from 0x80 up stay in the quoted form.
bool needsHex(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20) return true;
    return false;
}

// Puts a backslash before each quote and each backslash so that readQuoted gives the text back
// unchanged: a"b becomes "a\"b".
void appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

// Reads a quoted text starting at text[at] == '"'; leaves `at` past the
// closing quote.
bool readQuoted(const std::string& line, std::size_t& at, std::string* out) {
    // The caller sets `at` on the opening quote; a missing opening quote, a backslash at the very
    // end or no closing quote gives false.
    if (at >= line.size() || line[at] != '"') return false;
    out->clear();
    for (++at; at < line.size(); ++at) {
        char c = line[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c == '\\') {
            if (++at >= line.size()) return false;
            c = line[at];
        }
        *out += c;
    }
    return false;
}

// The value 0 to 15 of a hex digit in either case, or -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads comma-separated two-digit hex bytes, with spaces or tabs allowed around them: "61, 0a,62"
// gives the three bytes a, line feed and b, and an empty list gives no bytes.
bool readHexBytes(const std::string& list, std::string* bytes) {
    bytes->clear();
    std::size_t at = 0;
    while (at < list.size()) {
        while (at < list.size() && (list[at] == ' ' || list[at] == '\t')) ++at;
        // Each byte needs two digits, so a lone digit or a character that is not hex fails the
        // whole list.
        if (at + 2 > list.size()) return false;
        int high = hexDigit(list[at]), low = hexDigit(list[at + 1]);
        if (high < 0 || low < 0) return false;
        *bytes += static_cast<char>(high * 16 + low);
        at += 2;
        while (at < list.size() && (list[at] == ' ' || list[at] == '\t')) ++at;
        if (at < list.size()) {
            if (list[at] != ',') return false;
            ++at;
        }
    }
    return true;
}

// Reads one name=data line, where "@" names the default value. `line` must not be empty;
// parseRegistryText skips empty lines before calling this.
bool readValue(const std::string& line, RegistryValue* value) {
    std::size_t at = 0;
    if (line[0] == '@') {
        value->name.clear();
        at = 1;
    } else if (!readQuoted(line, at, &value->name)) {
        return false;
    }
    if (at >= line.size() || line[at] != '=') return false;
    std::string data = line.substr(at + 1);
    if (!data.empty() && data[0] == '"') {
        std::size_t end = 0;
        // The quoted text must end the line; anything after its closing quote makes the line
        // unreadable.
        if (!readQuoted(data, end, &value->text) || end != data.size()) return false;
        value->type = RegistryValueType::text;
        return true;
    }
    if (data.rfind("dword:", 0) == 0) {
        std::string digits = data.substr(6);
        // One to eight digits, so the number fits 32 bits. Every digit is checked first, because
        // strtoul alone would stop at a bad one. For example, dword:0000002a gives 42.
        if (digits.empty() || digits.size() > 8) return false;
        for (char c : digits)
            if (hexDigit(c) < 0) return false;
        value->type = RegistryValueType::number;
        value->number = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
        return true;
    }
    if (data.rfind("hex(1):", 0) == 0) {
        std::string bytes;
        if (!readHexBytes(data.substr(7), &bytes)) return false;
        // Drops the terminating zero that formatRegistryText writes after each hex(1) text, so the
        // text comes back exactly as it was set.
        if (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
        value->type = RegistryValueType::text;
        value->text = bytes;
        return true;
    }
    // Other hex kinds are kept whole, as written. This test must come after the hex(1) test, since
    // it would match that kind too.
    if (data.rfind("hex", 0) == 0) {
        value->type = RegistryValueType::other;
        value->text = data;
        return true;
    }
    return false;
}

}  // namespace

// Splits the text into lines, checks the header, then reads each key line and the value lines
// below it. Any line it cannot read refuses the whole text.
bool parseRegistryText(const std::string& text, RegistryDocument* document) {
    document->keys.clear();
    if (text.empty()) return true;

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // A carriage return before the line feed is dropped, so CRLF line ends read the same as
        // LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    if (lines.empty() || lines[0] != kHeader) return false;

    // Where each key's record is, so that a key named twice is one record,
    // found without a search through all keys before it.
    std::unordered_map<std::string, std::size_t> where;
    RegistryKeyRecord* current = nullptr;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // A key line must be at least "[x]". One that starts with "[-" is refused rather than
            // read as a key.
            if (line.back() != ']' || line.size() < 3 || line[1] == '-') return false;
            std::string path = line.substr(1, line.size() - 2);
            // A key named again later reuses its first record, so the values found under it join
            // that record.
            const auto [found, added] = where.try_emplace(path, document->keys.size());
            if (added) document->keys.push_back({std::move(path), {}});
            current = &document->keys[found->second];
            continue;
        }
        if (current == nullptr) return false;
        // Long hex lists continue on the next line after a trailing "\".
        while (line.find("=hex") != std::string::npos && !line.empty() && line.back() == '\\' &&
               i + 1 < lines.size()) {
            line.pop_back();
            std::string next = lines[++i];
            next.erase(0, next.find_first_not_of(" \t"));
            line += next;
        }
        RegistryValue value;
        if (!readValue(line, &value)) return false;
        // A value name seen again overwrites the stored value in place, so the last value in the
        // file wins and keeps the first one's position.
        bool replaced = false;
        for (auto& existing : current->values)
            if (existing.name == value.name) {
                existing = value;
                replaced = true;
            }
        if (!replaced) current->values.push_back(std::move(value));
    }
    return true;
}

// Writes the header, then for each key a blank line and "[path]", followed by its values in stored
// order, one per line.
std::string formatRegistryText(const RegistryDocument& document) {
    std::string out = kHeader;
    out += "\n";
    for (const auto& key : document.keys) {
        out += "\n[" + key.path + "]\n";
        for (const auto& value : key.values) {
            if (value.name.empty())
                out += '@';
            else
                appendQuoted(out, value.name);
            out += '=';
            switch (value.type) {
            case RegistryValueType::text:
                // For example, the text "a\nb" is written as hex(1):61,0a,62,00; the final 00 is
                // the terminator that readValue drops.
                if (needsHex(value.text)) {
                    out += "hex(1):";
                    char byte[4];
                    for (unsigned char c : value.text) {
                        std::snprintf(byte, sizeof byte, "%02x,", c);
                        out += byte;
                    }
                    out += "00";
                } else {
                    appendQuoted(out, value.text);
                }
                break;
            case RegistryValueType::number: {
                char digits[16];
                // Always eight lower-case hex digits: 42 is written as dword:0000002a.
                std::snprintf(digits, sizeof digits, "dword:%08x", static_cast<unsigned>(value.number));
                out += digits;
                break;
            }
            // Written back exactly as it was read, so value kinds this code does not parse survive
            // a rewrite.
            case RegistryValueType::other:
                out += value.text;
                break;
            }
            out += '\n';
        }
    }
    return out;
}

// The variable is read again on each call, so a change to it applies from the next call on.
std::string registryFilePath() {
    const char* configured = std::getenv(kRegistryFileVariable);
    if (configured != nullptr && configured[0] != '\0') return configured;
    return kDefaultRegistryFile;
}

}  // namespace platform
