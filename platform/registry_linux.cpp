// The registry on Linux: the RegistryApi over the store file of
// registry_file.h.
//
// A handle names a key by its full path; the store is read afresh by every
// operation (store_file_linux.h), so handles stay valid across other writers,
// and every change is an edit of the whole document under the store's lock
// (store_change_linux.h): concurrent writers in other processes lose
// nothing. Missing folders of the store's path are created by the first
// change.
//
// An export need not list a key's parents, so a key exists when it or any key
// below it has a line in the store; such a key has no values until one is
// put on it, which gives it a line of its own.
#if !defined(_WIN32)

#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "platform/registry_file.h"
#include "platform/store_change_linux.h"
#include "platform/store_file_linux.h"

namespace platform {

struct RegistryKeyObject {
    std::string store;
    std::string path;
};

namespace {

using store::changeStore;
using store::readStore;

const char kRootName[] = "HKEY_LOCAL_MACHINE";

RegistryKeyRecord* findKey(RegistryDocument& document, const std::string& path) {
    for (auto& key : document.keys)
        if (key.path == path) return &key;
    return nullptr;
}

bool hasSubkeys(const RegistryDocument& document, const std::string& path) {
    std::string prefix = path + "\\";
    for (const auto& key : document.keys)
        if (key.path.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

bool keyExists(RegistryDocument& document, const std::string& path) {
    return path == kRootName || findKey(document, path) != nullptr || hasSubkeys(document, path);
}

bool plainName(const std::string& name) { return name.find_first_of("\r\n") == std::string::npos; }

// Splits a "\"-separated path below a key; false for an empty component or a
// line break.
bool splitPath(const std::string& path, std::vector<std::string>* parts) {
    parts->clear();
    if (path.empty() || !plainName(path)) return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = path.find('\\', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty()) return false;
        parts->push_back(part);
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

class FileRegistry final : public RegistryApi {
public:
    long connectLocalMachine(RegKey* root) override {
        if (root == nullptr) return kErrorInvalidParameter;
        *root = track(registryFilePath(), kRootName);
        return kErrorSuccess;
    }

    long createKey(RegKey parent, const std::string& path, std::uint32_t, RegKey* result) override {
        std::vector<std::string> parts;
        if (result == nullptr || !splitPath(path, &parts)) return kErrorInvalidParameter;
        if (!isOpen(parent)) return kErrorInvalidHandle;
        std::string full;
        long error = changeStore(parent->store, [&](RegistryDocument& document, bool* changed) {
            if (!keyExists(document, parent->path)) return kErrorKeyDeleted;
            full = parent->path;
            for (const auto& part : parts) {
                full += "\\" + part;
                if (!keyExists(document, full)) {
                    document.keys.push_back({full, {}});
                    *changed = true;
                }
            }
            return kErrorSuccess;
        });
        if (error) return error;
        *result = track(parent->store, full);
        return kErrorSuccess;
    }

    long openKey(RegKey parent, const std::string& path, std::uint32_t, RegKey* result) override {
        std::vector<std::string> parts;
        if (result == nullptr || !splitPath(path, &parts)) return kErrorInvalidParameter;
        if (!isOpen(parent)) return kErrorInvalidHandle;
        RegistryDocument document;
        if (long error = readStore(parent->store, &document)) return error;
        std::string full = parent->path + "\\" + path;
        if (!keyExists(document, full)) return kErrorFileNotFound;
        *result = track(parent->store, full);
        return kErrorSuccess;
    }

    long setText(RegKey key, const std::string& name, const std::string& text) override {
        RegistryValue value;
        value.name = name;
        value.type = RegistryValueType::text;
        value.text = text;
        return setValue(key, value);
    }

    long setNumber(RegKey key, const std::string& name, std::uint32_t number) override {
        RegistryValue value;
        value.name = name;
        value.type = RegistryValueType::number;
        value.number = number;
        return setValue(key, value);
    }

    long readValues(RegKey key, std::vector<RegistryValue>* values) override {
        if (values == nullptr) return kErrorInvalidParameter;
        if (!isOpen(key)) return kErrorInvalidHandle;
        RegistryDocument document;
        if (long error = readStore(key->store, &document)) return error;
        if (key->path == kRootName) {
            values->clear();
            return kErrorSuccess;
        }
        if (!keyExists(document, key->path)) return kErrorKeyDeleted;
        RegistryKeyRecord* record = findKey(document, key->path);
        *values = record != nullptr ? record->values : std::vector<RegistryValue>();
        return kErrorSuccess;
    }

    long deleteKey(RegKey parent, const std::string& name) override {
        std::vector<std::string> parts;
        if (!splitPath(name, &parts)) return kErrorInvalidParameter;
        if (!isOpen(parent)) return kErrorInvalidHandle;
        const std::string full = parent->path + "\\" + name;
        return changeStore(parent->store, [&](RegistryDocument& document, bool* changed) {
            if (!keyExists(document, full)) return kErrorFileNotFound;
            if (hasSubkeys(document, full)) return kErrorAccessDenied;
            RegistryKeyRecord* record = findKey(document, full);
            document.keys.erase(document.keys.begin() + (record - document.keys.data()));
            *changed = true;
            return kErrorSuccess;
        });
    }

    long closeKey(RegKey key) override {
        std::lock_guard<std::mutex> guard(mutex_);
        if (open_.erase(key) == 0) return kErrorInvalidHandle;
        delete key;
        return kErrorSuccess;
    }

private:
    long setValue(RegKey key, const RegistryValue& value) {
        if (!plainName(value.name)) return kErrorInvalidParameter;
        if (!isOpen(key)) return kErrorInvalidHandle;
        if (key->path == kRootName) return kErrorAccessDenied;
        return changeStore(key->store, [&](RegistryDocument& document, bool* changed) {
            if (!keyExists(document, key->path)) return kErrorKeyDeleted;
            RegistryKeyRecord* record = findKey(document, key->path);
            if (record == nullptr) record = &document.keys.emplace_back(RegistryKeyRecord{key->path, {}});
            bool replaced = false;
            for (auto& existing : record->values)
                if (existing.name == value.name) {
                    existing = value;
                    replaced = true;
                }
            if (!replaced) record->values.push_back(value);
            *changed = true;
            return kErrorSuccess;
        });
    }

    // A new handle, counted as open; nothing leaks if counting it throws.
    RegKey track(std::string store, std::string path) {
        auto key = std::make_unique<RegistryKeyObject>(RegistryKeyObject{std::move(store), std::move(path)});
        std::lock_guard<std::mutex> guard(mutex_);
        open_.insert(key.get());
        return key.release();
    }
    bool isOpen(RegKey key) {
        std::lock_guard<std::mutex> guard(mutex_);
        return open_.count(key) != 0;
    }

    std::mutex mutex_;
    std::set<RegKey> open_;
};

}  // namespace

RegistryApi& systemRegistry() {
    static FileRegistry registry;
    return registry;
}

}  // namespace platform

#endif
