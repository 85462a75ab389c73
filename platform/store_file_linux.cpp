// The registry store file on Linux: its read, and its write.
//
// The store is read afresh by every operation. A change writes the whole new
// store to a temporary file in the store's folder, flushes it and exchanges
// it with the store in one step (renameat2 with RENAME_EXCHANGE); what came
// out must be the very file read (which the caller holds open, so that its
// number cannot pass to another file), else it goes back. A new store takes
// a place only where nothing is (RENAME_NOREPLACE). So a crash leaves the old
// or the new store, never a half-written one, and no file put at the store's
// name meanwhile is replaced unread. On a file system that can do neither,
// the caller's check just before is all there is, and the new file is
// renamed over the store.
//
// A rewritten store keeps its owner, group, mode and access ACL, so that root
// registering into another account's store leaves it that account's and
// leaves each account the access it had. Only root may give a file away:
// another writer leaves the new store its own, and where it cannot give it
// the store's group either, the access the store's group had beyond what all
// have goes to no group rather than to the writer's own. The temporary file is held (flock)
// by its maker for as long as it lives, so that a change cleaning up what
// killed changes left can tell it from a leftover.
#if !defined(_WIN32)

#include "platform/store_file_linux.h"

#include <endian.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/store_path_linux.h"

namespace platform::store {
namespace {

// The extended attribute that holds a file's access ACL, and the layout of
// its value: a version, then entries of a tag, permissions and an id, all
// little-endian.
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr std::uint32_t kAclVersion = 2;
constexpr std::size_t kAclHeaderSize = 4, kAclEntrySize = 8;
enum AclTag : std::uint16_t { userObj = 0x01, user = 0x02, groupObj = 0x04, group = 0x08, mask = 0x10, other = 0x20 };
constexpr std::uint16_t kAclWrite = 0x02;

// The access ACL of the open file `fd`, or else of the file at `path` (a
// link not followed), as stored; "" where it has none or the file system
// keeps none.
std::string aclOf(int fd, const std::string& path) {
    const auto get = [&](void* value, std::size_t size) {
        return fd >= 0 ? ::fgetxattr(fd, kAccessAcl, value, size) : ::lgetxattr(path.c_str(), kAccessAcl, value, size);
    };
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size <= 0) return {};
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = get(value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) return {};  // grew meanwhile: ask again
    }
}

// An entry of an ACL as stored, and where its permissions are.
struct AclEntry {
    std::uint16_t tag, permissions;
    std::uint32_t id;
    std::size_t at;  // of the permissions in the value
};

// The entries of the ACL `acl`; none where it is of another layout.
std::vector<AclEntry> aclEntries(const std::string& acl) {
    std::uint32_t version = 0;
    if (acl.size() < kAclHeaderSize || (acl.size() - kAclHeaderSize) % kAclEntrySize != 0) return {};
    std::memcpy(&version, acl.data(), sizeof version);
    if (le32toh(version) != kAclVersion) return {};
    std::vector<AclEntry> entries;
    for (std::size_t at = kAclHeaderSize; at < acl.size(); at += kAclEntrySize) {
        std::uint16_t tag = 0, permissions = 0;
        std::uint32_t id = 0;
        std::memcpy(&tag, acl.data() + at, sizeof tag);
        std::memcpy(&permissions, acl.data() + at + 2, sizeof permissions);
        std::memcpy(&id, acl.data() + at + 4, sizeof id);
        entries.push_back({le16toh(tag), le16toh(permissions), le32toh(id), at + 2});
    }
    return entries;
}

// The ACL `acl` with its owning group's own entry given no more than all
// may do: for a new store that could not be given the store's group.
std::string withoutOwningGroup(std::string acl) {
    const std::vector<AclEntry> entries = aclEntries(acl);
    std::uint16_t others = 0;
    for (const AclEntry& entry : entries)
        if (entry.tag == AclTag::other) others = entry.permissions;
    for (const AclEntry& entry : entries) {
        if (entry.tag != AclTag::groupObj) continue;
        const std::uint16_t permissions = htole16(static_cast<std::uint16_t>(entry.permissions & others));
        std::memcpy(acl.data() + entry.at, &permissions, sizeof permissions);
    }
    return acl;
}

// Reads the writers the ACL `acl` names beyond the mode into `access`; an
// ACL of another layout leaves it as the mode says.
void readAcl(const std::string& acl, StoreAccess* access) {
    bool maskWrites = true, groupObjWrites = false;
    StoreAccess named;
    for (const AclEntry& entry : aclEntries(acl)) {
        const bool writes = (entry.permissions & kAclWrite) != 0;
        switch (entry.tag) {
        case AclTag::user:
            if (writes) named.userWriters.push_back(static_cast<uid_t>(entry.id));
            break;
        case AclTag::group:
            if (writes) named.groupWriters.push_back(static_cast<gid_t>(entry.id));
            break;
        case AclTag::groupObj: groupObjWrites = writes; break;
        case AclTag::mask:
            maskWrites = writes;
            access->extended = true;
            break;
        default: break;
        }
    }
    if (!access->extended) return;
    access->groupWrites = groupObjWrites && maskWrites;
    if (maskWrites) {
        access->userWriters = std::move(named.userWriters);
        access->groupWriters = std::move(named.groupWriters);
    }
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

// The temporary file a new store is written to, held (flock) for as long as
// it lives: removed when it goes, unless it was put in place, or holds what
// an exchange took out and could not put back.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& file)
        : path_(joined(folderOf(file), newStorePrefix(file) + kUnique)),
          file_(::mkostemp(path_.data(), O_CLOEXEC)),
          made_(file_.get() >= 0),
          error_(made_ ? 0 : errno) {
        if (made_ && ::flock(file_.get(), LOCK_EX | LOCK_NB) != 0) error_ = errno;
    }
    ~TemporaryFile() {
        if (made_ && !placed_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // 0 when it was made and is held, else the errno.
    int failure() const noexcept { return error_; }
    int fd() const noexcept { return file_.get(); }

    // Puts the file at `target` in place of the file of status `read`, which
    // the caller holds open (none: nothing is there), and of nothing else:
    // see the top of this file. Step::moved when something else is there.
    Step placeAt(const std::string& target, const StoreFacts& read) {
        // Made before anything is exchanged, so that nothing fails between.
        const std::string kept = displacedName(target, path_);
        const unsigned how = read ? RENAME_EXCHANGE : RENAME_NOREPLACE;
        if (registryRename(path_.c_str(), target.c_str(), how) != 0) {
            if (errno == EEXIST || errno == ENOENT) return Step::moved();  // made, or gone, meanwhile
            if (errno != EINVAL && errno != ENOSYS) return Step::answer(errorOf(errno));
            if (registryRename(path_.c_str(), target.c_str(), 0) != 0) return Step::answer(errorOf(errno));
            placed_ = true;
            return Step::answer(kErrorSuccess);
        }
        placed_ = true;
        if (!read) return Step::answer(kErrorSuccess);
        // The temporary name now holds what was at the target.
        struct stat out {};
        if (::lstat(path_.c_str(), &out) == 0 && S_ISREG(out.st_mode) && sameFile(out, *read)) {
            ::unlink(path_.c_str());
            return Step::answer(kErrorSuccess);
        }
        if (registryRename(path_.c_str(), target.c_str(), RENAME_EXCHANGE) != 0) {
            // What came out stays, under a name of its own that no cleanup
            // removes: nothing is lost.
            (void)registryRename(path_.c_str(), kept.c_str(), RENAME_NOREPLACE);
            return Step::answer(kErrorRegistryIoFailed);
        }
        placed_ = false;
        return Step::moved();
    }

private:
    std::string path_;
    FileDescriptor file_;
    bool made_;
    int error_;
    bool placed_ = false;
};

}  // namespace

StoreAccess accessOf(int fd, const std::string& file, const StoreFacts& facts) {
    StoreAccess access;
    if (!facts) return access;
    access.ownerWrites = (facts->st_mode & S_IWUSR) != 0;
    access.groupWrites = (facts->st_mode & S_IWGRP) != 0;
    access.othersWrite = (facts->st_mode & S_IWOTH) != 0;
    access.acl = aclOf(fd, file);
    readAcl(access.acl, &access);
    return access;
}

void takeOwner(int fd, const struct stat& like) {
    if (::fchown(fd, like.st_uid, like.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), like.st_gid);
}

bool dropAccessAcl(int fd) {
    return ::fremovexattr(fd, kAccessAcl) == 0 || errno == ENODATA || errno == ENOTSUP;
}

long loadStore(const FileDescriptor& opened, const StoreFacts& facts, RegistryDocument* document) {
    document->keys.clear();
    if (opened.get() < 0) return kErrorSuccess;
    if (facts->st_size > kMaxRegistryFileSize) return kErrorBadDatabase;
    std::string text;
    text.reserve(static_cast<std::size_t>(facts->st_size));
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

long readStore(const std::string& store, RegistryDocument* document) {
    for (int round = 0; round < kMaxRounds; ++round) {
        StoreFile found;
        if (long error = resolveStore(store, &found)) return error;
        atMoment(StoreMoment::opening);
        FileDescriptor opened(-1);
        StoreFacts facts;
        const Step step = openStoreFile(found, O_RDONLY, &opened, &facts);
        if (step.is(Step::Kind::moved)) continue;
        if (step.error() != kErrorSuccess) return step.error();
        return loadStore(opened, facts, document);
    }
    return kErrorStoreKeepsChanging;
}

Step saveStore(const std::string& store, const std::string& file, const StoreFacts& facts,
               const StoreAccess& access, const RegistryDocument& document) {
    const std::string text = formatRegistryText(document);
    // A store the reader would refuse as damaged would be lost to every later
    // operation: the change is refused instead, and nothing is written.
    if (static_cast<long long>(text.size()) > kMaxRegistryFileSize) return Step::answer(kErrorRegistryQuotaLimit);
    TemporaryFile temporary(file);
    if (int error = temporary.failure()) return Step::answer(errorOf(error));
    long result = writeAll(temporary.fd(), text);
    mode_t mode = facts ? facts->st_mode & 07777 : 0644;
    if (result == kErrorSuccess && facts) {
        takeOwner(temporary.fd(), *facts);
        // A writer that cannot give the new store the store's group gives its
        // own group none of the access the store's group had beyond what all
        // have.
        struct stat given {};
        const bool groupKept = ::fstat(temporary.fd(), &given) == 0 && given.st_gid == facts->st_gid;
        // The store's ACL, or none: not what the folder's default gave the
        // temporary file.
        bool aclKept = false;
        if (access.acl.empty()) {
            aclKept = dropAccessAcl(temporary.fd());
            if (!groupKept) mode &= ~static_cast<mode_t>(S_IRWXG) | ((mode & S_IRWXO) << 3);
        } else {
            const std::string acl = groupKept ? access.acl : withoutOwningGroup(access.acl);
            aclKept = ::fsetxattr(temporary.fd(), kAccessAcl, acl.data(), acl.size(), 0) == 0;
        }
        if (!aclKept) result = errorOf(errno);
    }
    if (result == kErrorSuccess && ::fchmod(temporary.fd(), mode) != 0) result = errorOf(errno);
    if (result == kErrorSuccess && ::fsync(temporary.fd()) != 0) result = errorOf(errno);
    if (result != kErrorSuccess) return Step::answer(result);
    atMoment(StoreMoment::replacing);
    StoreFile now;
    if (long error = resolveStore(store, &now)) return Step::answer(error);
    if (now.path != file || !sameFile(now.facts, facts)) return Step::moved();
    atMoment(StoreMoment::placing);
    const Step placed = temporary.placeAt(file, facts);
    if (!placed.done()) return placed;
    const std::string folder = folderOf(file);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return placed;
}

}  // namespace platform::store

#endif
