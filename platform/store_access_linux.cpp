// Who may write the registry store on Linux, and the access a change gives
// what it makes beside it.
//
// Who may write a file is decided as the kernel decides it: the owner by the
// owner's entry; else an account named in the ACL by its entry; else, where
// any of its groups has an entry (the owning group's or a named one), by
// those; else by others' entry. Named entries and the owning group's count
// only as far as the ACL's mask lets them. An account's groups come from the
// system's account database, never from the group of a file it owns, which
// a folder that passes on its group gives to anyone's file.
//
// A fresh lock opens, read and write, to exactly the store's writers, and to
// no one else whatever its maker's group: its owner (the maker, or the
// store's owner where root made it) as the store lets that account write;
// the store's owner, where another made the lock, by a named entry; every
// named user and group of the store's ACL by their entries; the store's
// group by the lock's own group entry, or by a named one where the maker
// could not give the lock that group (its own group then gets nothing); and
// others as the store lets them. Where the file system keeps no ACL, only
// the mode's three classes remain.
#if !defined(_WIN32)

#include "platform/store_access_linux.h"

#include <endian.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::store {
namespace {

// The extended attribute that holds a file's access ACL, and the layout of
// its value: a version, then entries of a tag, permissions and an id, all
// little-endian, sorted by tag and then id.
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr std::uint32_t kAclVersion = 2;
constexpr std::size_t kAclHeaderSize = 4, kAclEntrySize = 8;
enum AclTag : std::uint16_t { userObj = 0x01, user = 0x02, groupObj = 0x04, group = 0x08, mask = 0x10, other = 0x20 };
constexpr std::uint32_t kNoId = 0xFFFFFFFF;  // the id of an entry that names no one
constexpr std::uint16_t kWrite = 0x02, kReadWrite = 0x06;

struct Entry {
    std::uint16_t tag, permissions;
    std::uint32_t id;
    bool operator<(const Entry& other) const { return std::tie(tag, id) < std::tie(other.tag, other.id); }
};

// The access ACL of the open file `fd`, as stored; "" where it has none.
// `supported` says whether the file system keeps ACLs at all.
std::string aclOf(int fd, const std::string& path, bool* supported = nullptr) {
    const auto get = [&](void* value, std::size_t size) {
        return fd >= 0 ? ::fgetxattr(fd, kAccessAcl, value, size) : ::lgetxattr(path.c_str(), kAccessAcl, value, size);
    };
    if (supported != nullptr) *supported = true;
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0 && errno == EOPNOTSUPP && supported != nullptr) *supported = false;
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

// The entries of the ACL `acl`, or of the mode of `facts` where it has none
// or one of another layout.
std::vector<Entry> entriesOf(const struct stat& facts, const std::string& acl) {
    std::vector<Entry> entries;
    std::uint32_t version = 0;
    if (acl.size() >= kAclHeaderSize && (acl.size() - kAclHeaderSize) % kAclEntrySize == 0) {
        std::memcpy(&version, acl.data(), sizeof version);
        if (le32toh(version) == kAclVersion)
            for (std::size_t at = kAclHeaderSize; at < acl.size(); at += kAclEntrySize) {
                Entry entry{};
                std::memcpy(&entry.tag, acl.data() + at, sizeof entry.tag);
                std::memcpy(&entry.permissions, acl.data() + at + 2, sizeof entry.permissions);
                std::memcpy(&entry.id, acl.data() + at + 4, sizeof entry.id);
                entries.push_back({le16toh(entry.tag), le16toh(entry.permissions), le32toh(entry.id)});
            }
    }
    if (!entries.empty()) return entries;
    const mode_t mode = facts.st_mode;
    return {{userObj, static_cast<std::uint16_t>((mode >> 6) & 7), kNoId},
            {groupObj, static_cast<std::uint16_t>((mode >> 3) & 7), kNoId},
            {other, static_cast<std::uint16_t>(mode & 7), kNoId}};
}

std::string encoded(std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end());
    std::string value(kAclHeaderSize + entries.size() * kAclEntrySize, '\0');
    const std::uint32_t version = htole32(kAclVersion);
    std::memcpy(value.data(), &version, sizeof version);
    std::size_t at = kAclHeaderSize;
    for (const Entry& entry : entries) {
        const std::uint16_t tag = htole16(entry.tag), permissions = htole16(entry.permissions);
        const std::uint32_t id = htole32(entry.id);
        std::memcpy(value.data() + at, &tag, sizeof tag);
        std::memcpy(value.data() + at + 2, &permissions, sizeof permissions);
        std::memcpy(value.data() + at + 4, &id, sizeof id);
        at += kAclEntrySize;
    }
    return value;
}

// Entries beyond the mode's three classes: an ACL the mode cannot say.
bool extended(const std::vector<Entry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const Entry& entry) { return entry.tag == user || entry.tag == group || entry.tag == mask; });
}

// The mode the entries give: the owner's, the mask's (or the owning group's
// where there is none) and others' permissions.
mode_t modeOf(const std::vector<Entry>& entries) {
    mode_t owner = 0, groupClass = 0, others = 0;
    bool masked = false;
    for (const Entry& entry : entries) {
        if (entry.tag == userObj) owner = entry.permissions;
        if (entry.tag == groupObj && !masked) groupClass = entry.permissions;
        if (entry.tag == mask) {
            groupClass = entry.permissions;
            masked = true;
        }
        if (entry.tag == other) others = entry.permissions;
    }
    return (owner << 6) | (groupClass << 3) | others;
}

// Whether the entry lets its accounts write, its mask counted.
bool writes(const Entry& entry, const std::vector<Entry>& entries) {
    if ((entry.permissions & kWrite) == 0) return false;
    if (entry.tag == userObj || entry.tag == other) return true;
    return std::none_of(entries.begin(), entries.end(),
                        [](const Entry& any) { return any.tag == mask && (any.permissions & kWrite) == 0; });
}

// The entry of the tag `tag`, one of those every ACL has; none (no access) in
// an ACL that lacks it.
Entry entryOf(const std::vector<Entry>& entries, std::uint16_t tag) {
    const auto found = std::find_if(entries.begin(), entries.end(), [tag](const Entry& entry) { return entry.tag == tag; });
    return found != entries.end() ? *found : Entry{tag, 0, kNoId};
}

// The groups the account database gives the account `uid`, its own among
// them; none where it does not know the account.
std::optional<std::vector<gid_t>> groupsOf(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 24))
        buffer.resize(buffer.size() * 2);
    if (found == nullptr) return std::nullopt;
    int count = 32;
    std::vector<gid_t> groups;
    for (int tries = 0; tries < 16; ++tries) {
        groups.resize(static_cast<std::size_t>(count));
        int asked = count;
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &asked) >= 0) {
            groups.resize(static_cast<std::size_t>(asked));
            return groups;
        }
        count = std::max(asked, count * 2);
    }
    return std::nullopt;
}

// The entries the mode's three classes keep: `entries` without named users
// and groups, and without a mask.
std::vector<Entry> modeClassesOf(std::vector<Entry> entries) {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& entry) {
                                     return entry.tag == user || entry.tag == group || entry.tag == mask;
                                 }),
                  entries.end());
    return entries;
}

// Gives the file `fd` exactly the entries `entries`, and the special mode
// bits `special`: as its mode where the entries say no more than one, else
// as its ACL, and where the file system keeps no ACL, as the mode of the
// three classes alone. 0, or the errno.
int giveEntries(int fd, std::vector<Entry> entries, mode_t special = 0) {
    if (extended(entries)) {
        const std::string value = encoded(entries);
        if (::fsetxattr(fd, kAccessAcl, value.data(), value.size(), 0) != 0) {
            if (errno != EOPNOTSUPP) return errno;
            entries = modeClassesOf(std::move(entries));
        }
    } else if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && errno != EOPNOTSUPP) {
        return errno;  // what the folder's default gave it stays
    }
    return ::fchmod(fd, special | modeOf(entries)) == 0 ? 0 : errno;
}

// Gives the file `fd` the owner and group of `facts` as far as this process
// may: only root gives a file away; others keep the group where it is one
// of theirs.
void takeOwnerAndGroup(int fd, const struct stat& facts) {
    if (::fchown(fd, facts.st_uid, facts.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), facts.st_gid);
}

// The entries of a lock of the owner `owner` and the group `lockGroup` for the
// store of status `facts` and ACL `acl`: read and write for exactly the
// store's writers, as the top of this file says.
std::vector<Entry> lockEntries(const struct stat& facts, const std::string& acl, uid_t owner, gid_t lockGroup) {
    const std::vector<Entry> store = entriesOf(facts, acl);
    const auto grant = [&](const Entry& entry) {
        return writes(entry, store) ? kReadWrite : std::uint16_t{0};
    };
    const uid_t storeOwner = facts.st_uid;
    const gid_t storeGroup = facts.st_gid;
    std::vector<Entry> lock;
    lock.push_back({userObj, owner == storeOwner ? grant(entryOf(store, userObj)) : kReadWrite, kNoId});
    if (owner != storeOwner) lock.push_back({user, grant(entryOf(store, userObj)), storeOwner});
    lock.push_back({groupObj, lockGroup == storeGroup ? grant(entryOf(store, groupObj)) : std::uint16_t{0}, kNoId});
    bool storeGroupNamed = lockGroup == storeGroup;
    for (const Entry& entry : store) {
        if (entry.tag == user && entry.id != owner && entry.id != storeOwner) lock.push_back({user, grant(entry), entry.id});
        if (entry.tag != group) continue;
        std::uint16_t permissions = grant(entry);
        if (entry.id == storeGroup && !storeGroupNamed) {
            permissions |= grant(entryOf(store, groupObj));
            storeGroupNamed = true;
        }
        lock.push_back({group, permissions, entry.id});
    }
    if (!storeGroupNamed) lock.push_back({group, grant(entryOf(store, groupObj)), storeGroup});
    if (extended(lock)) lock.push_back({mask, kReadWrite, kNoId});
    lock.push_back({other, grant(entryOf(store, other)), kNoId});
    return lock;
}

}  // namespace

StoreAccess StoreAccess::of(int fd) {
    StoreAccess access;
    if (fd >= 0 && ::fstat(fd, &access.facts_) == 0) {
        access.acl_ = aclOf(fd, {});
        access.there_ = true;
        return access;
    }
    access.facts_ = {};
    access.facts_.st_uid = ::geteuid();
    access.facts_.st_gid = ::getegid();
    access.facts_.st_mode = S_IFREG | 0644;
    return access;
}

StoreAccess StoreAccess::at(const std::string& file) {
    StoreAccess access;
    if (::lstat(file.c_str(), &access.facts_) == 0 && S_ISREG(access.facts_.st_mode)) {
        access.acl_ = aclOf(-1, file);
        access.there_ = true;
        return access;
    }
    return of(-1);
}

bool StoreAccess::certainWriter(uid_t uid) const {
    if (uid == 0 || uid == ::geteuid() || uid == facts_.st_uid) return true;
    const std::vector<Entry> entries = entriesOf(facts_, acl_);
    for (const Entry& entry : entries)
        if (entry.tag == user && entry.id == uid) return writes(entry, entries);
    const std::optional<std::vector<gid_t>> groups = groupsOf(uid);
    if (!groups) return false;
    const auto isMember = [&](gid_t gid) { return std::find(groups->begin(), groups->end(), gid) != groups->end(); };
    bool member = false, writer = false;
    for (const Entry& entry : entries)
        if ((entry.tag == groupObj && isMember(facts_.st_gid)) || (entry.tag == group && isMember(entry.id))) {
            member = true;
            writer = writer || writes(entry, entries);
        }
    return member ? writer : writes(entryOf(entries, other), entries);
}

int StoreAccess::giveStoreAccess(int fd) const {
    if (!there_) return ::fchmod(fd, 0644) == 0 ? 0 : errno;  // a new store: its maker's
    takeOwnerAndGroup(fd, facts_);
    struct stat given {};
    if (::fstat(fd, &given) != 0) return errno;
    std::vector<Entry> entries = entriesOf(facts_, acl_);
    if (given.st_gid != facts_.st_gid) {
        // The writer's own group gets none of the access the store's group had
        // beyond what all have.
        const std::uint16_t others = entryOf(entries, other).permissions;
        for (Entry& entry : entries)
            if (entry.tag == groupObj) entry.permissions &= others;
    }
    return giveEntries(fd, entries, facts_.st_mode & 07000);
}

int StoreAccess::giveLockAccess(int fd) const {
    takeOwnerAndGroup(fd, facts_);
    struct stat given {};
    if (::fstat(fd, &given) != 0) return errno;
    return giveEntries(fd, lockEntries(facts_, acl_, given.st_uid, given.st_gid));
}

bool StoreAccess::fitsLock(int fd) const {
    struct stat lock {};
    if (::fstat(fd, &lock) != 0 || !certainWriter(lock.st_uid)) return false;
    bool supported = true;
    const std::string acl = aclOf(fd, {}, &supported);
    std::vector<Entry> wanted = lockEntries(facts_, acl_, lock.st_uid, lock.st_gid);
    if (!supported) wanted = modeClassesOf(std::move(wanted));
    return (lock.st_mode & 07777) == modeOf(wanted) && acl == (extended(wanted) ? encoded(wanted) : std::string());
}

bool StoreAccess::sameAs(const StoreAccess& other) const {
    return there_ == other.there_ && facts_.st_uid == other.facts_.st_uid && facts_.st_gid == other.facts_.st_gid &&
           (facts_.st_mode & 07777) == (other.facts_.st_mode & 07777) && acl_ == other.acl_;
}

}  // namespace platform::store

#endif
