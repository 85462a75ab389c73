// A host that answers a call with null where it must return an object breaks
// its contract. Rather than dereference null, the module throws
// HostResultMissing naming the call; it leaves the module like any other host
// failure, and every holder on the way out still releases what it holds.
#pragma once

#include <stdexcept>
#include <string>

class HostResultMissing : public std::runtime_error {
public:
    explicit HostResultMissing(const char* call)
        : std::runtime_error(std::string("host returned no result from ") + call), call_(call) {}
    const char* call() const { return call_; }

private:
    const char* call_;
};

template <class T>
T* requireResult(T* result, const char* call) {
    if (result == nullptr) throw HostResultMissing(call);
    return result;
}
