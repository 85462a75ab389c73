// The registry store file of the Linux implementation: its text format and
// its location.
//
// The store is one file in the registry export format, so that a person or a
// tool can read and edit it:
//
//     REGEDIT4
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Example]
//     "Name"="text with \"quotes\" and \\ backslashes"
//     "Count"=dword:00000001
//
// Only "\" separates key names; "/" and "." are ordinary characters of a key
// name. A text holding a line break or another control character is written
// as hex(1): its bytes and the terminating zero; other value kinds a person
// put there (hex:, hex(2):, ...) are kept as written. Key and value names are
// compared exactly.
//
// The file named by the environment variable DD_REGISTRY_FILE is used when it
// is set and not empty; otherwise /var/lib/dd-registry/registry.reg.
#pragma once

#include <string>
#include <vector>

#include "platform/registry.h"

namespace platform {

inline constexpr const char* kRegistryFileVariable = "DD_REGISTRY_FILE";
inline constexpr const char* kDefaultRegistryFile = "/var/lib/dd-registry/registry.reg";

// The largest store file that is read. A store holds a few keys of some
// hundred bytes for each registered module, so a larger file is no store, and
// reading it whole would only take memory: it is refused as damaged.
inline constexpr long long kMaxRegistryFileSize = 64LL << 20;

struct RegistryKeyRecord {
    std::string path;  // full path, root included: "HKEY_LOCAL_MACHINE\SOFTWARE\..."
    std::vector<RegistryValue> values;
};

struct RegistryDocument {
    std::vector<RegistryKeyRecord> keys;  // in file order
};

// False if `text` is not a store (wrong first line, a line it cannot read).
// An empty text is an empty store.
bool parseRegistryText(const std::string& text, RegistryDocument* document);
std::string formatRegistryText(const RegistryDocument& document);

// Where the store is, by the rule above.
std::string registryFilePath();


}  // namespace platform
