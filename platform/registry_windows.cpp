// The registry on Windows: the RegistryApi over the system registry.
//
// Each operation is the one system call of the same shape, and its result is
// passed through unchanged: RegConnectRegistryA for the local machine's root,
// RegCreateKeyExA, RegOpenKeyExA, RegSetValueExA, RegDeleteKeyA and
// RegCloseKey; reading a key's values back enumerates them with
// RegEnumValueA. A handle is the system's HKEY itself, so nothing is
// allocated here and the system keeps every write whole. Arguments the Linux
// store refuses (no result pointer, an empty path component) are refused
// here the same way, before the system is asked.
#if defined(_WIN32)

#include <windows.h>

#include "platform/registry.h"

namespace platform {

namespace {

HKEY handleOf(RegKey key) { return reinterpret_cast<HKEY>(key); }
RegKey keyOf(HKEY handle) { return reinterpret_cast<RegKey>(handle); }

// A "\"-separated path below a key: not empty, no empty component.
bool validPath(const std::string& path) {
    if (path.empty() || path.front() == '\\' || path.back() == '\\') return false;
    return path.find("\\\\") == std::string::npos;
}

// A text value's bytes as stored with their terminating zero (and any
// further zeros a writer left) cut off.
std::string textOf(const std::string& data) {
    std::size_t end = data.find('\0');
    return end == std::string::npos ? data : data.substr(0, end);
}

class SystemRegistry final : public RegistryApi {
public:
    long connectLocalMachine(RegKey* root) override {
        if (root == nullptr) return kErrorInvalidParameter;
        HKEY handle = nullptr;
        long error = RegConnectRegistryA(nullptr, HKEY_LOCAL_MACHINE, &handle);
        if (error == ERROR_SUCCESS) *root = keyOf(handle);
        return error;
    }

    long createKey(RegKey parent, const std::string& path, std::uint32_t access, RegKey* result) override {
        if (result == nullptr || !validPath(path)) return kErrorInvalidParameter;
        HKEY handle = nullptr;
        long error = RegCreateKeyExA(handleOf(parent), path.c_str(), 0, nullptr, 0, access, nullptr, &handle, nullptr);
        if (error == ERROR_SUCCESS) *result = keyOf(handle);
        return error;
    }

    long openKey(RegKey parent, const std::string& path, std::uint32_t access, RegKey* result) override {
        if (result == nullptr || !validPath(path)) return kErrorInvalidParameter;
        HKEY handle = nullptr;
        long error = RegOpenKeyExA(handleOf(parent), path.c_str(), 0, access, &handle);
        if (error == ERROR_SUCCESS) *result = keyOf(handle);
        return error;
    }

    // The size of a text value counts its terminating zero.
    long setText(RegKey key, const std::string& name, const std::string& text) override {
        return RegSetValueExA(handleOf(key), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>(text.size() + 1));
    }

    long setNumber(RegKey key, const std::string& name, std::uint32_t number) override {
        DWORD data = number;
        return RegSetValueExA(handleOf(key), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                              sizeof data);
    }

    long readValues(RegKey key, std::vector<RegistryValue>* values) override {
        if (values == nullptr) return kErrorInvalidParameter;
        DWORD count = 0, longestName = 0, longestData = 0;
        long error = RegQueryInfoKeyA(handleOf(key), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                      &longestName, &longestData, nullptr, nullptr);
        if (error != ERROR_SUCCESS) return error;
        std::vector<RegistryValue> found;
        std::string name(longestName + 1, '\0');
        std::string data(longestData + 1, '\0');
        for (DWORD index = 0; index < count; ++index) {
            DWORD nameSize = static_cast<DWORD>(name.size()), dataSize = static_cast<DWORD>(data.size()), type = 0;
            error = RegEnumValueA(handleOf(key), index, name.data(), &nameSize, nullptr, &type,
                                  reinterpret_cast<BYTE*>(data.data()), &dataSize);
            if (error == ERROR_NO_MORE_ITEMS) break;  // a value removed meanwhile
            if (error != ERROR_SUCCESS) return error;
            RegistryValue value;
            value.name.assign(name.data(), nameSize);
            std::string bytes(data.data(), dataSize);
            if (type == REG_SZ) {
                value.type = RegistryValueType::text;
                value.text = textOf(bytes);
            } else if (type == REG_DWORD && dataSize == sizeof(DWORD)) {
                value.type = RegistryValueType::number;
                DWORD number = 0;
                CopyMemory(&number, bytes.data(), sizeof number);
                value.number = number;
            } else {
                value.type = RegistryValueType::other;
                value.text = bytes;
            }
            found.push_back(std::move(value));
        }
        *values = std::move(found);
        return ERROR_SUCCESS;
    }

    long deleteKey(RegKey parent, const std::string& name) override {
        if (!validPath(name)) return kErrorInvalidParameter;
        return RegDeleteKeyA(handleOf(parent), name.c_str());
    }

    long closeKey(RegKey key) override { return RegCloseKey(handleOf(key)); }
};

}  // namespace

RegistryApi& systemRegistry() {
    static SystemRegistry registry;
    return registry;
}

}  // namespace platform

#endif
