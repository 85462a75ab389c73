// The fuzz entry: one input drives one fresh host and calculator through a
// sequence of requests (the input's format is described in fuzz_input.cpp).
// The libFuzzer target and the corpus replay both call it.
#pragma once

#include <cstddef>
#include <cstdint>

// What one input made the module do.
struct FuzzRunCounts {
    long requests = 0;   // requests to the calculator, nested ones included
    long hostCalls = 0;  // calls of the module on the host and its runtimes
    long errors = 0;     // messages the module reported
};

// Runs one input. A broken check prints what broke and aborts; everything
// the module may rightly throw at a host that broke its contract is caught.
FuzzRunCounts runFuzzInput(const std::uint8_t* data, std::size_t size);
