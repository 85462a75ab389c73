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
// A store path may be a symbolic link: a change follows it and rewrites the
// file it leads to, and takes that file's lock, so that writers through the
// link and through the file's own path exclude each other. A rewritten store
// keeps its owner, group and mode, and a lock file made beside an existing
// store takes the store's owner and group, so that root registering into
// another account's store leaves it that account's. A lock file is readable by
// all and locked through a read-only descriptor, so that whoever may write the
// store may take its lock, whatever the umask it was made under. A path that leads to a folder, a pipe or a
// device is no store and is answered at once: it is opened without waiting and
// checked by what was opened, so that a pipe with no writer never blocks a
// reader; nothing is made beside it. A change that would make the store larger
// than the reader accepts is refused and writes nothing, so that no change
// leaves a store every later operation refuses.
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
#include <optional>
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

// The answer for a store path that is no plain file (a folder, a pipe, a
// device): that of a store that cannot be read, which a folder always gave.
const long kErrorNotAStore = kErrorRegistryIoFailed;

// The most symbolic links followed to reach a store: as many as the kernel
// follows in one path, beyond which a chain is taken for a loop.
const int kMaxLinks = 40;

// The store file as it was found: absent (a new store) or its owner, group
// and mode.
using StoreFacts = std::optional<struct stat>;

// The file a store path leads to: symbolic links followed, a relative one
// from its own link's folder; the file need not exist yet (a link to a file
// not yet there makes the file). A path that leads to anything but a plain
// file is answered at once.
long resolveStore(const std::string& store, std::string* file, StoreFacts* facts) {
    std::filesystem::path at(store);
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0) {
            if (errno != ENOENT) return errorOf(errno);
            facts->reset();
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            if (!S_ISREG(status.st_mode)) return kErrorNotAStore;
            *facts = status;
            break;
        }
        if (links == kMaxLinks) return errorOf(ELOOP);
        std::error_code error;
        std::filesystem::path held = std::filesystem::read_symlink(at, error);
        if (error) return errorOf(error.value());
        at = held.is_absolute() ? held : at.parent_path() / held;
    }
    *file = at.string();
    return kErrorSuccess;
}

// Reads the store `file`; an absent file is an empty store. The file is opened
// without waiting (and never as a controlling terminal) and checked by what
// was opened, so no pipe blocks and no device is read; a file larger than any
// store is not read at all. `facts`, when given, receives the owner, group and
// mode of the file read.
long loadStore(const std::string& file, RegistryDocument* document, StoreFacts* facts = nullptr) {
    document->keys.clear();
    if (facts != nullptr) facts->reset();
    FileDescriptor opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (opened.get() < 0) return errno == ENOENT ? kErrorSuccess : errorOf(errno);
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0) return errorOf(errno);
    if (!S_ISREG(status.st_mode)) return kErrorNotAStore;
    if (status.st_size > kMaxRegistryFileSize) return kErrorBadDatabase;
    if (facts != nullptr) *facts = status;
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[8192];
    for (;;) {
        ssize_t got = ::read(opened.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errorOf(errno);
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (static_cast<long long>(text.size()) > kMaxRegistryFileSize) return kErrorBadDatabase;  // grew meanwhile
    }
    return parseRegistryText(text, document) ? kErrorSuccess : kErrorBadDatabase;
}

// Gives a file the owner and group of `like` as far as this process may: only
// root may give a file away; others keep the group where it is theirs.
void takeOwner(int fd, const struct stat& like) {
    if (::fchown(fd, like.st_uid, like.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), like.st_gid);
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

// Writes `document` as the store `file` (no link): a new store is made
// readable by all, a rewritten one keeps the owner, group and mode it had.
long saveStore(const std::string& file, const RegistryDocument& document, const StoreFacts& facts) {
    std::filesystem::path target(file);
    std::filesystem::path folder = target.parent_path();
    const std::string text = formatRegistryText(document);
    // A store the reader would refuse as damaged would be lost to every later
    // operation: the change is refused instead, and nothing is written.
    if (static_cast<long long>(text.size()) > kMaxRegistryFileSize) return kErrorRegistryQuotaLimit;
    TemporaryFile temporary((folder / ("." + target.filename().string() + ".XXXXXX")).string());
    if (!temporary.made()) return errorOf(errno);
    long result = writeAll(temporary.fd(), text);
    if (result == kErrorSuccess) {
        if (facts) takeOwner(temporary.fd(), *facts);
        if (::fchmod(temporary.fd(), facts ? facts->st_mode & 07777 : 0644) != 0) result = errorOf(errno);
    }
    if (result == kErrorSuccess && ::fsync(temporary.fd()) != 0) result = errorOf(errno);
    if (temporary.close() != 0 && result == kErrorSuccess) result = errorOf(errno);
    if (result == kErrorSuccess && temporary.placeAt(file) != 0) result = errorOf(errno);
    if (result != kErrorSuccess) return result;
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return kErrorSuccess;
}

// The mode of a lock file: readable by all, whatever the umask, since it is
// locked through a read-only descriptor and holds nothing. Whoever may write
// the store may then take its lock, whatever mode the store is given later.
const mode_t kLockMode = 0644;

// Holds the exclusive lock of a store file for one change. A lock file made
// beside an existing store takes the store's owner and group, so that root
// registering into another account's store leaves its lock that account's.
class StoreLock {
public:
    StoreLock(const std::string& file, const StoreFacts& store) {
        std::error_code ignored;
        std::filesystem::path folder = std::filesystem::path(file).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        const std::string name = file + ".lock";
        for (;;) {
            fd_ = ::open(name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, kLockMode);
            if (fd_ >= 0) {
                if (store) takeOwner(fd_, *store);
                (void)::fchmod(fd_, kLockMode);
                break;
            }
            if (errno != EEXIST) break;
            fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            if (fd_ >= 0 || errno != ENOENT) break;  // else removed meanwhile: make it again
        }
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

// One change of a store: the file its path leads to found, its lock held and
// its document read; save() writes the changed document back.
class StoreChange {
public:
    explicit StoreChange(const std::string& store) {
        StoreFacts found;
        result_ = resolveStore(store, &file_, &found);
        if (result_ != kErrorSuccess) return;
        lock_.emplace(file_, found);
        result_ = lock_->result();
        if (result_ == kErrorSuccess) result_ = loadStore(file_, &document_, &facts_);
    }
    long result() const { return result_; }
    RegistryDocument& document() { return document_; }
    long save() { return saveStore(file_, document_, facts_); }

private:
    std::string file_;
    std::optional<StoreLock> lock_;
    RegistryDocument document_;
    StoreFacts facts_;
    long result_;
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
        StoreChange change(parent->store);
        if (long error = change.result()) return error;
        RegistryDocument& document = change.document();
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
            if (long error = change.save()) return error;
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
        StoreChange change(parent->store);
        if (long error = change.result()) return error;
        RegistryDocument& document = change.document();
        std::string full = parent->path + "\\" + name;
        if (!keyExists(document, full)) return kErrorFileNotFound;
        if (hasSubkeys(document, full)) return kErrorAccessDenied;
        RegistryKeyRecord* record = findKey(document, full);
        document.keys.erase(document.keys.begin() + (record - document.keys.data()));
        return change.save();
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
        StoreChange change(key->store);
        if (long error = change.result()) return error;
        RegistryDocument& document = change.document();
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
        return change.save();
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
