// The replaced allocation functions behind allocation_counter.h. They sit on
// malloc and free, so the sanitizers still see every block.
#include "tests/support/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace {
std::atomic<long> failing{-1};  // the allocation to fail, counted from arming; -1: none
std::atomic<long> made{0};      // allocations since arming (or since start)
std::atomic<long> liveCount{0};

void* allocate(std::size_t size) {
    if (made++ == failing) throw std::bad_alloc();
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    ++liveCount;
    return p;
}

// A freed block is overwritten and held back for a while before it goes
// back to malloc, so that a use after free reads garbage even where no
// sanitizer watches, rather than a new object made in the same place.
constexpr std::size_t heldBack = 4096;
void* held[heldBack];
std::size_t nextHeld = 0;
std::mutex heldLock;

void release(void* p) noexcept {
    if (p == nullptr) return;
    --liveCount;
    std::memset(p, 0xA5, malloc_usable_size(p));
    void* oldest;
    {
        std::lock_guard<std::mutex> guard(heldLock);
        oldest = held[nextHeld];
        held[nextHeld] = p;
        nextHeld = (nextHeld + 1) % heldBack;
    }
    std::free(oldest);
}
}  // namespace

namespace allocations {
long live() { return liveCount; }
void failAt(long n) {
    made = 0;
    failing = n;
}
long madeSinceArmed() { return made; }
}  // namespace allocations

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
