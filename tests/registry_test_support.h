// Helpers for the tests of the registry and of self-registration: a store
// file in a fresh temporary folder, named to the registry through
// DD_REGISTRY_FILE for the test's life, so that no test touches the real
// store; a lock held as another process holds one; and a RegistryApi
// decorator that fails a chosen call and counts the handles left open.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/registry.h"
#include "platform/registry_file.h"

class TempStore {
public:
    TempStore() {
        char pattern[] = "/tmp/ddregistry-test.XXXXXX";
        dir = ::mkdtemp(pattern);
        path = dir + "/store.reg";
        const char* old = ::getenv(platform::kRegistryFileVariable);
        if (old != nullptr) saved_ = std::make_pair(true, std::string(old));
        ::setenv(platform::kRegistryFileVariable, path.c_str(), 1);
    }
    ~TempStore() {
        if (saved_.first)
            ::setenv(platform::kRegistryFileVariable, saved_.second.c_str(), 1);
        else
            ::unsetenv(platform::kRegistryFileVariable);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    std::string text() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    std::string dir, path;

private:
    std::pair<bool, std::string> saved_{false, {}};
};

// Writes at `path` a store of exactly `size` bytes that a rewrite keeps byte
// for byte: the key SOFTWARE\Full with one value "big" of a kind kept as
// written ("hex..."), whose text is zero bytes up to the last line break: a
// hole in the file, which takes no disk.
inline void writeFullStore(const std::string& path, long long size) {
    std::ofstream(path, std::ios::binary) << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Full]\n\"big\"=hex";
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size - 1));
    std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
}

// Holds an exclusive flock on the file at `path`, made if missing, for its
// life, as another process holding a store's lock does.
class HeldLock {
public:
    explicit HeldLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
            throw std::runtime_error("cannot hold the lock " + path + ": " + std::strerror(errno));
    }
    ~HeldLock() { ::close(fd_); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_;
};

enum class RegistryCall { connect, create, open, setText, setNumber, read, remove, close };

class FaultyRegistry final : public platform::RegistryApi {
public:
    explicit FaultyRegistry(platform::RegistryApi& inner) : inner_(inner) {}

    // The `occurrence`-th call (from 1) of `call` answers `error`. A failing
    // close still releases the handle.
    void failOn(RegistryCall call, int occurrence, long error) {
        failCall_ = call;
        failAt_ = occurrence;
        error_ = error;
    }
    // The `occurrence`-th call of `call` throws instead: std::bad_alloc when
    // `outOfMemory`, else a std::runtime_error. A throwing close still
    // releases the handle first.
    void throwOn(RegistryCall call, int occurrence, bool outOfMemory) {
        failOn(call, occurrence, 0);
        throws_ = true;
        outOfMemory_ = outOfMemory;
    }
    int openHandles() const { return open_; }

    long connectLocalMachine(platform::RegKey* root) override {
        if (fails(RegistryCall::connect)) return failure();
        return opened(inner_.connectLocalMachine(root));
    }
    long createKey(platform::RegKey parent, const std::string& path, std::uint32_t access,
                   platform::RegKey* result) override {
        if (fails(RegistryCall::create)) return failure();
        return opened(inner_.createKey(parent, path, access, result));
    }
    long openKey(platform::RegKey parent, const std::string& path, std::uint32_t access,
                 platform::RegKey* result) override {
        if (fails(RegistryCall::open)) return failure();
        return opened(inner_.openKey(parent, path, access, result));
    }
    long setText(platform::RegKey key, const std::string& name, const std::string& text) override {
        if (fails(RegistryCall::setText)) return failure();
        return inner_.setText(key, name, text);
    }
    long setNumber(platform::RegKey key, const std::string& name, std::uint32_t number) override {
        if (fails(RegistryCall::setNumber)) return failure();
        return inner_.setNumber(key, name, number);
    }
    long readValues(platform::RegKey key, std::vector<platform::RegistryValue>* values) override {
        if (fails(RegistryCall::read)) return failure();
        return inner_.readValues(key, values);
    }
    long deleteKey(platform::RegKey parent, const std::string& name) override {
        if (fails(RegistryCall::remove)) return failure();
        return inner_.deleteKey(parent, name);
    }
    long closeKey(platform::RegKey key) override {
        bool failing = fails(RegistryCall::close);
        long result = inner_.closeKey(key);
        if (result == platform::kErrorSuccess) --open_;
        return failing ? failure() : result;
    }

private:
    bool fails(RegistryCall call) { return call == failCall_ && ++seen_[call] == failAt_; }
    long failure() const {
        if (throws_ && outOfMemory_) throw std::bad_alloc();
        if (throws_) throw std::runtime_error("the registry failed a call");
        return error_;
    }
    long opened(long result) {
        if (result == platform::kErrorSuccess) ++open_;
        return result;
    }

    platform::RegistryApi& inner_;
    RegistryCall failCall_ = RegistryCall::connect;
    int failAt_ = 0;
    long error_ = 0;
    bool throws_ = false, outOfMemory_ = false;
    std::map<RegistryCall, int> seen_;
    int open_ = 0;
};
