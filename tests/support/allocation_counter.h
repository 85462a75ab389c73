// Counting and failing heap allocations, for the programs that replace the
// global allocation functions (the allocation-failure tests, the memory
// soak). Linking this library replaces operator new and delete in the whole
// program: every allocation is counted while it lives, one chosen
// allocation can be made to throw std::bad_alloc, and every block is
// overwritten as it is freed and reused only some thousand frees later, so a
// use after free shows as garbage even in a build without sanitizers.
#pragma once

namespace allocations {

// Allocations made and not yet freed, over the whole program.
long live();

// Makes the allocation `n` from now (counted from 0) throw std::bad_alloc,
// once; -1 makes none fail.
void failAt(long n);
// Allocations made since the last failAt.
long madeSinceArmed();

// Arms failAt(n) for its scope and disarms on leaving it, however it is left.
class FailingAt {
public:
    explicit FailingAt(long n) { failAt(n); }
    ~FailingAt() { failAt(-1); }
    FailingAt(const FailingAt&) = delete;
    FailingAt& operator=(const FailingAt&) = delete;
};

}  // namespace allocations
