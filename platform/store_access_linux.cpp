// The registry store's access on Linux.
//
// Only the store's owner and root change the store. A change replaces the
// store's file with a new one, and only root can give a file to another
// account: a rewrite by anyone else would make the store that account's.
// For the same reason an owner's change must be able to give the new file
// the store's group (one of the owner's groups, or that of a folder that
// passes its group on), else the group's access would pass to another
// group. Who may change the store is so a question of ids alone, never of
// the store's mode, its ACL or the account database.
//
// The new store takes the store's owner, group, mode and access ACL as they
// stand, the ACL copied whole. What changes on the old store while the new
// one is made is carried over once it is in place, one field at a time, and
// only where the new store still has what it was given: a change made on
// the new store meanwhile stays.
#if !defined(_WIN32)

#include "platform/store_access_linux.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <type_traits>
#include <vector>

namespace platform::store {
namespace {

// The extended attribute that holds a file's access ACL.
constexpr char kAccessAcl[] = "system.posix_acl_access";

// The access ACL of the open file `fd`, as stored; "" where it has none.
std::string aclOf(int fd) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, kAccessAcl, nullptr, 0);
        if (size <= 0) return {};
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, kAccessAcl, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) return {};  // grew meanwhile: ask again
    }
}

// The ACL `acl` without the entries that are the mode (the owner's, the
// mask, which is the group class, and others'): a chmod changes those, and
// is a change of the mode alone. (An ACL is a version of 4 bytes, then
// entries of 8, the first two the tag.)
std::string beyondMode(const std::string& acl) {
    constexpr std::size_t kHeader = 4, kEntry = 8;
    constexpr unsigned char kOwnerTag = 0x01, kMaskTag = 0x10, kOthersTag = 0x20;
    std::string kept = acl.substr(0, std::min(acl.size(), kHeader));
    for (std::size_t at = kHeader; at + kEntry <= acl.size(); at += kEntry) {
        const auto tag = static_cast<unsigned char>(acl[at]);
        if (acl[at + 1] != 0 || (tag != kOwnerTag && tag != kMaskTag && tag != kOthersTag))
            kept += acl.substr(at, kEntry);
    }
    return kept;
}

int giveAcl(int fd, const std::string& acl) {
    if (acl.empty())
        return ::fremovexattr(fd, kAccessAcl) == 0 || errno == ENODATA || errno == EOPNOTSUPP ? 0 : errno;
    return ::fsetxattr(fd, kAccessAcl, acl.data(), acl.size(), 0) == 0 ? 0 : errno;
}

// Whether this process may give a file it owns the group `group`: one of
// its groups, or the group that the folder `folder` gives what is made in it.
bool mayGiveGroup(gid_t group, const std::string& folder) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0 && ::getgroups(count, groups.data()) == count &&
        std::find(groups.begin(), groups.end(), group) != groups.end())
        return true;
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && (status.st_mode & S_ISGID) != 0 && status.st_gid == group;
}

}  // namespace

StoreOwnership ownershipOf(const StoreFacts& facts, const std::string& folder) {
    StoreOwnership ownership;
    const uid_t caller = ::geteuid();
    ownership.owner = facts ? facts->st_uid : caller;
    ownership.group = facts ? facts->st_gid : ::getegid();
    if (!facts || caller == 0) return ownership;
    if (caller != ownership.owner)
        ownership.refusal = ChangeRefusal::notOwner;
    else if (!mayGiveGroup(ownership.group, folder))
        ownership.refusal = ChangeRefusal::foreignGroup;
    return ownership;
}

int giveLockAccess(int fd, uid_t owner) {
    if (::geteuid() == 0 && ::fchown(fd, owner, static_cast<gid_t>(-1)) != 0) return errno;
    if (const int error = giveAcl(fd, {})) return error;
    return ::fchmod(fd, kLockMode) == 0 ? 0 : errno;
}

StoreAccess StoreAccess::of(int fd) {
    StoreAccess access;
    struct stat status {};
    if (::fstat(fd, &status) != 0) return fresh();
    access.owner_ = status.st_uid;
    access.group_ = status.st_gid;
    access.mode_ = status.st_mode & 07777;
    access.acl_ = aclOf(fd);
    return access;
}

StoreAccess StoreAccess::fresh() {
    StoreAccess access;
    access.owner_ = ::geteuid();
    access.group_ = static_cast<gid_t>(-1);  // what the folder gives it
    access.mode_ = 0644;
    return access;
}

int StoreAccess::giveTo(int fd) const {
    struct stat made {};
    if (::fstat(fd, &made) != 0) return errno;
    const gid_t group = group_ == static_cast<gid_t>(-1) ? made.st_gid : group_;
    // Root gives the owner too; another gives its own file the group alone.
    if ((made.st_uid != owner_ || made.st_gid != group) &&
        ::fchown(fd, ::geteuid() == 0 ? owner_ : static_cast<uid_t>(-1), group) != 0)
        return errno;
    if (::fstat(fd, &made) != 0) return errno;
    if (made.st_uid != owner_ || made.st_gid != group) return EPERM;
    if (const int error = giveAcl(fd, acl_)) return error;
    return ::fchmod(fd, mode_) == 0 ? 0 : errno;
}

bool StoreAccess::carryOver(const StoreAccess& given, int old, int made) {
    const StoreAccess was = of(old), is = of(made);
    const auto changed = [](const StoreAccess& one, const StoreAccess& other, auto field) {
        if constexpr (std::is_same_v<decltype(field), std::string StoreAccess::*>)
            return beyondMode(one.*field) != beyondMode(other.*field);
        else
            return one.*field != other.*field;
    };
    // Changed on the old store since it was read, and not on the new one.
    const auto carried = [&](auto field) { return changed(was, given, field) && !changed(is, given, field); };
    const bool root = ::geteuid() == 0;
    if (carried(&StoreAccess::owner_) && !root) return false;
    // Given meanwhile to another account: what is its is no longer this
    // account's to change.
    if (!root && is.owner_ != ::geteuid()) return true;
    StoreAccess wanted = is;
    if (carried(&StoreAccess::owner_)) wanted.owner_ = was.owner_;
    if (carried(&StoreAccess::group_)) wanted.group_ = was.group_;
    if (carried(&StoreAccess::acl_)) wanted.acl_ = was.acl_;
    if (carried(&StoreAccess::mode_)) wanted.mode_ = was.mode_;
    if (wanted.owner_ == is.owner_ && wanted.group_ == is.group_ && wanted.acl_ == is.acl_ && wanted.mode_ == is.mode_)
        return true;
    // Given in the order that keeps each: a new owner or group takes away
    // the special bits, and a new ACL sets the mode's group class.
    return wanted.giveTo(made) == 0;
}

}  // namespace platform::store

#endif
