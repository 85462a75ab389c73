// The registry as the module uses it to register itself.
//
// A small handle-based interface with the few operations self-registration
// needs: connect to the local machine's root, create or open a key by a
// "\"-separated path below a key, set a text or a 32-bit number value, read a
// key's values back (for tools), delete a subkey, close a handle. Results are
// Win32 error numbers (0 is success), so a Windows implementation maps each
// operation onto the system call of the same shape and passes its result
// through; the Linux implementation keeps the store in one text file in the
// registry export format (registry_file.cpp). Code above this layer never
// sees which one it runs on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RegistryKeyObject;
using RegKey = RegistryKeyObject*;  // an open key; closed with closeKey

// Win32 error numbers used by the implementations.
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorPathNotFound = 3;
inline constexpr long kErrorAccessDenied = 5;
inline constexpr long kErrorInvalidHandle = 6;
inline constexpr long kErrorLockViolation = 33;  // another process has locked the file
inline constexpr long kErrorNotEnoughMemory = 14;
inline constexpr long kErrorInvalidParameter = 87;
inline constexpr long kErrorDiskFull = 112;
inline constexpr long kErrorRegistryQuotaLimit = 613;  // the registry has reached its size limit
inline constexpr long kErrorBadDatabase = 1009;
inline constexpr long kErrorRegistryIoFailed = 1016;
inline constexpr long kErrorKeyDeleted = 1018;
inline constexpr long kErrorInternal = 1359;

// Access masks for createKey/openKey.
inline constexpr std::uint32_t kKeyWrite = 0x20006;
inline constexpr std::uint32_t kKeyRead = 0x20019;

enum class RegistryValueType { text, number, other };

struct RegistryValue {
    std::string name;  // "" is the key's default value
    RegistryValueType type = RegistryValueType::text;
    std::string text;           // type text: the bytes, without terminator; other: as stored
    std::uint32_t number = 0;   // type number
};

class RegistryApi {
public:
    virtual ~RegistryApi() = default;

    // The root key HKEY_LOCAL_MACHINE of this machine.
    virtual long connectLocalMachine(RegKey* root) = 0;
    // Creates `path` (and every missing key on the way) below `parent`, or
    // opens it if present.
    virtual long createKey(RegKey parent, const std::string& path, std::uint32_t access, RegKey* result) = 0;
    // Opens `path` below `parent`; kErrorFileNotFound if it does not exist.
    virtual long openKey(RegKey parent, const std::string& path, std::uint32_t access, RegKey* result) = 0;
    virtual long setText(RegKey key, const std::string& name, const std::string& text) = 0;
    virtual long setNumber(RegKey key, const std::string& name, std::uint32_t number) = 0;
    // Every value of `key`, in stored order.
    virtual long readValues(RegKey key, std::vector<RegistryValue>* values) = 0;
    // Deletes the key `name` below `parent`; it must have no subkeys.
    virtual long deleteKey(RegKey parent, const std::string& name) = 0;
    // Releases `key`, whatever the result.
    virtual long closeKey(RegKey key) = 0;
};

// The registry of this system.
RegistryApi& systemRegistry();

// An open key, closed by its holder when the holder goes, however its scope
// is left. Made from a key that an open call just answered.
class OpenKey {
public:
    OpenKey(RegistryApi& registry, RegKey key) noexcept : registry_(registry), key_(key) {}
    ~OpenKey() { close(); }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    RegKey get() const noexcept { return key_; }
    // Closes the key now. A close that fails, or throws, still lets the key
    // go: there is nothing more to do with it.
    void close() noexcept {
        if (key_ == nullptr) return;
        RegKey key = key_;
        key_ = nullptr;
        try {
            registry_.closeKey(key);
        } catch (...) {
        }
    }

private:
    RegistryApi& registry_;
    RegKey key_;
};

}  // namespace platform
