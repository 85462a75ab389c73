// Replays fuzz inputs through runFuzzInput, one after the other: every file
// named, and every file in each folder named. Built with the ordinary
// compiler, so the normal and the sanitizer builds both replay the corpus
// kept in fuzz/corpus, and an input that once broke the module stays a test.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_input.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        fs::path path(argv[i]);
        if (fs::is_directory(path)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(path))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.push_back(path);
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s FILE-OR-FOLDER...  (no input found)\n", argv[0]);
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& path : inputs) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::printf("%s", path.filename().c_str());
        std::fflush(stdout);  // the input that breaks shows last
        FuzzRunCounts counts = runFuzzInput(data.data(), data.size());
        std::printf(": %ld requests, %ld host calls, %ld errors reported\n", counts.requests, counts.hostCalls,
                    counts.errors);
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
