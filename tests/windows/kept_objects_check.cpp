// The objects a host keeps outlive the module on Windows too: a host fills
// the objects of every item, destroys the calculator and frees the module
// with FreeLibrary, then reads, clones and deletes what it kept (see
// tests/kept_objects.h). Built by the 64-bit Windows build and run under
// Wine by tools/windows-ci.sh, as
//     ddkeptobjects.exe MODULE
// Prints "kept objects: passed" or what failed; exits 1 if it failed.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tests/kept_objects.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: ddkeptobjects.exe MODULE\n");
        return 2;
    }
    const std::string path = argv[1];
    const std::string name = path.substr(path.find_last_of("\\/:") + 1);
    std::string failure;
    try {
        failure = keepObjectsBeyondTheModule(
            path, [&] { return GetModuleHandleW(wideText(name).c_str()) != nullptr; });
    } catch (const std::exception& e) {
        failure = std::string("exception: ") + e.what();
    }
    if (failure.empty()) {
        std::printf("kept objects: passed\n");
        return 0;
    }
    std::printf("FAILED: kept objects: %s\n", failure.c_str());
    return 1;
}
