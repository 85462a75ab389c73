// The registry store file on Linux: its read, and its write.
//
// The store is read afresh by every operation. A change, holding the store's
// lock, writes the whole new store to a file made without a name in the
// store's folder and held from its making, gives it the store's access,
// flushes it, names it ".<store>.~dd-new" and exchanges it with the store in
// one step (renameat2 with RENAME_EXCHANGE); what came out must be the very
// file read (which the caller holds open, so that its number cannot pass to
// another file), else it goes back. A new store is linked where nothing is.
// So a crash leaves the old or the new store, never a half-written one, and
// no file put at the store's name meanwhile is replaced unread. On a file
// system that can do neither, the caller's check just before is all there
// is, and the new file is renamed over the store.
//
// A rewritten store keeps its owner, group, mode and access ACL: they are
// read from the store once the new store is written and given to it. Once
// it is in place, what changed on the old store since (a chmod, a chown, an
// ACL entry removed) is carried over, field by field, where the new store
// still has what it was given: so a change made on either side of the
// exchange stays. Where this change cannot carry it (the store given to
// another account, and this change not root's), the old store is put back
// and the change starts again, to be refused.
#if !defined(_WIN32)

#include "platform/store_file_linux.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/store_access_linux.h"
#include "platform/store_path_linux.h"

namespace platform::store {
namespace {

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

void flushFolder(const std::string& file) {
    FileDescriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
}

// Puts the new store `made` in place of the store `file` open as `opened`,
// and gives it what changed meanwhile on the store given `given`: see the
// top of this file.
Step exchange(NewFile& made, const StoreNames& beside, const std::string& file, const FileDescriptor& opened,
              const StoreAccess& given) {
    const std::string& reserved = beside.newStore;
    if (registryRename(reserved.c_str(), file.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno == EEXIST || errno == ENOENT) return Step::moved();  // gone meanwhile
        if (errno != EINVAL && errno != ENOSYS) return Step::answer(errorOf(errno));
        // Renamed over, the store read cannot go back: one given to another
        // account or group meanwhile is looked at anew first.
        if (!StoreAccess::of(opened.get()).sameOwnership(given)) return Step::moved();
        if (registryRename(reserved.c_str(), file.c_str(), 0) != 0) return Step::answer(errorOf(errno));
        made.leftName();
        atMoment(StoreMoment::placed);
        // What changed on the store read, still open, is carried over as far
        // as it can be.
        (void)StoreAccess::carryOver(given, opened.get(), made.fd());
        return Step::answer(kErrorSuccess);
    }
    made.leftName();
    atMoment(StoreMoment::placed);
    // The reserved name now holds what was at the store's name.
    struct stat out {}, read {};
    if (::lstat(reserved.c_str(), &out) == 0 && S_ISREG(out.st_mode) && ::fstat(opened.get(), &read) == 0 &&
        sameFile(out, read) && StoreAccess::carryOver(given, opened.get(), made.fd())) {
        ::unlink(reserved.c_str());
        return Step::answer(kErrorSuccess);
    }
    // Not the file read, or given meanwhile to an account this change cannot
    // give the new store to: it goes back, and the change starts again.
    if (registryRename(reserved.c_str(), file.c_str(), RENAME_EXCHANGE) == 0) {
        if (names(reserved, made.fd())) ::unlink(reserved.c_str());
        return Step::moved();
    }
    // What came out stays, under a name of its own that no change removes:
    // nothing is lost.
    const std::string kept = beside.displaced();
    if (!kept.empty()) (void)registryRename(reserved.c_str(), kept.c_str(), RENAME_NOREPLACE);
    return Step::answer(kErrorRegistryIoFailed);
}

}  // namespace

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

Step saveStore(const std::string& store, const std::string& file, const StoreNames& beside,
               const FileDescriptor& opened, const StoreFacts& facts, const RegistryDocument& document) {
    const std::string text = formatRegistryText(document);
    // A store the reader would refuse as damaged would be lost to every later
    // operation: the change is refused instead, and nothing is written.
    if (static_cast<long long>(text.size()) > kMaxRegistryFileSize) return Step::answer(kErrorRegistryQuotaLimit);
    NewFile made(folderOf(file), beside.newStore);
    if (int error = made.failure()) return Step::answer(errorOf(error));
    long result = writeAll(made.fd(), text);
    // The store's access as it is now, once the new store is written, not as
    // it was when the change read it.
    const StoreAccess given = facts ? StoreAccess::of(opened.get()) : StoreAccess::fresh();
    if (result == kErrorSuccess)
        if (int error = given.giveTo(made.fd())) result = errorOf(error);
    if (result == kErrorSuccess && ::fsync(made.fd()) != 0) result = errorOf(errno);
    if (result != kErrorSuccess) return Step::answer(result);
    atMoment(StoreMoment::replacing);
    StoreFile now;
    if (long error = resolveStore(store, &now)) return Step::answer(error);
    if (now.path != file || !sameFile(now.facts, facts)) return Step::moved();
    if (!facts) {
        atMoment(StoreMoment::placing);
        const int error = made.placeAt(file);
        if (error == EEXIST || error == ENOENT) return Step::moved();  // made, or its folder gone, meanwhile
        if (error != 0) return Step::answer(errorOf(error));
        flushFolder(file);
        return Step::answer(kErrorSuccess);
    }
    if (int error = made.place()) return Step::answer(errorOf(error));
    atMoment(StoreMoment::placing);
    const Step placed = exchange(made, beside, file, opened, given);
    if (placed.done()) flushFolder(file);
    return placed;
}

}  // namespace platform::store

#endif
