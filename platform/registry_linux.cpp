// The registry on Linux: the RegistryApi over the store file of
// registry_file.h.
//
// A handle names a key by its full path; the store is read afresh by every
// operation, so handles stay valid across other writers. Every change is a
// read-modify-write of the whole file under an exclusive flock on a lock file
// beside the store ("<store>.lock"), written to a temporary file in the same
// folder, flushed and renamed over the store: concurrent writers in other
// processes lose nothing, and a crash leaves either the old or the new store,
// never a half-written one. Readers take no lock, since a rename is atomic.
// Missing folders of the store's path are created by the first change.
//
// An export need not list a key's parents, so a key exists when it or any key
// below it has a line in the store; such a key has no values until one is
// put on it, which gives it a line of its own.
#if !defined(_WIN32)

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "platform/registry_file.h"

namespace platform {

struct RegistryKeyObject {
    std::string store;
    std::string path;
};

namespace {

const char kRootName[] = "HKEY_LOCAL_MACHINE";

long errorOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return kErrorAccessDenied;
    case ENOSPC:
    case EDQUOT:
        return kErrorDiskFull;
    default:
        return kErrorRegistryIoFailed;
    }
}

// A file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const noexcept { return fd_; }
    // Closes it now, for the result.
    int close() noexcept {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd);
    }

private:
    int fd_;
};

long loadStore(const std::string& store, RegistryDocument* document) {
    document->keys.clear();
    FileDescriptor file(::open(store.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return errno == ENOENT ? kErrorSuccess : errorOf(errno);
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errorOf(errno);
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return parseRegistryText(text, document) ? kErrorSuccess : kErrorBadDatabase;
}

long writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errorOf(errno);
        done += static_cast<std::size_t>(put);
    }
    return kErrorSuccess;
}

// The temporary file a new store is written to: removed when it goes,
// unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern)
        : path_(std::move(pattern)), file_(::mkstemp(path_.data())), made_(file_.get() >= 0) {}
    ~TemporaryFile() {
        if (made_ && !placed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    bool made() const noexcept { return made_; }
    int fd() const noexcept { return file_.get(); }
    int close() noexcept { return file_.close(); }
    // Renames the closed file to `target`; it is no longer removed.
    int placeAt(const std::string& target) noexcept {
        int result = ::rename(path_.c_str(), target.c_str());
        placed_ = result == 0;
        return result;
    }

private:
    std::string path_;
    FileDescriptor file_;
    bool made_;
    bool placed_ = false;
};

long saveStore(const std::string& store, const RegistryDocument& document) {
    std::filesystem::path target(store);
    std::filesystem::path folder = target.parent_path();
    TemporaryFile temporary((folder / ("." + target.filename().string() + ".XXXXXX")).string());
    if (!temporary.made()) return errorOf(errno);
    struct stat existing {};
    mode_t mode = ::stat(store.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    long result = writeAll(temporary.fd(), formatRegistryText(document));
    if (result == kErrorSuccess && ::fchmod(temporary.fd(), mode) != 0) result = errorOf(errno);
    if (result == kErrorSuccess && ::fsync(temporary.fd()) != 0) result = errorOf(errno);
    if (temporary.close() != 0 && result == kErrorSuccess) result = errorOf(errno);
    if (result == kErrorSuccess && temporary.placeAt(store) != 0) result = errorOf(errno);
    if (result != kErrorSuccess) return result;
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return kErrorSuccess;
}

// Holds the exclusive lock of a store for one change.
class StoreLock {
public:
    explicit StoreLock(const std::string& store) {
        std::error_code ignored;
        std::filesystem::path folder = std::filesystem::path(store).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        fd_ = ::open((store + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            result_ = errorOf(errno);
            return;
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                result_ = errorOf(errno);
                return;
            }
        }
    }
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);  // releases the lock
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    long result() const { return result_; }

private:
    int fd_ = -1;
    long result_ = kErrorSuccess;
};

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
        StoreLock lock(parent->store);
        if (lock.result() != kErrorSuccess) return lock.result();
        RegistryDocument document;
        if (long error = loadStore(parent->store, &document)) return error;
        if (!keyExists(document, parent->path)) return kErrorKeyDeleted;
        std::string full = parent->path;
        bool changed = false;
        for (const auto& part : parts) {
            full += "\\" + part;
            if (!keyExists(document, full)) {
                document.keys.push_back({full, {}});
                changed = true;
            }
        }
        if (changed)
            if (long error = saveStore(parent->store, document)) return error;
        *result = track(parent->store, full);
        return kErrorSuccess;
    }

    long openKey(RegKey parent, const std::string& path, std::uint32_t, RegKey* result) override {
        std::vector<std::string> parts;
        if (result == nullptr || !splitPath(path, &parts)) return kErrorInvalidParameter;
        if (!isOpen(parent)) return kErrorInvalidHandle;
        RegistryDocument document;
        if (long error = loadStore(parent->store, &document)) return error;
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
        if (long error = loadStore(key->store, &document)) return error;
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
        StoreLock lock(parent->store);
        if (lock.result() != kErrorSuccess) return lock.result();
        RegistryDocument document;
        if (long error = loadStore(parent->store, &document)) return error;
        std::string full = parent->path + "\\" + name;
        if (!keyExists(document, full)) return kErrorFileNotFound;
        if (hasSubkeys(document, full)) return kErrorAccessDenied;
        RegistryKeyRecord* record = findKey(document, full);
        document.keys.erase(document.keys.begin() + (record - document.keys.data()));
        return saveStore(parent->store, document);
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
        StoreLock lock(key->store);
        if (lock.result() != kErrorSuccess) return lock.result();
        RegistryDocument document;
        if (long error = loadStore(key->store, &document)) return error;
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
        return saveStore(key->store, document);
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
