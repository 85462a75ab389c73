// The libFuzzer target: each input is one run of runFuzzInput.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    runFuzzInput(data, size);
    return 0;
}
