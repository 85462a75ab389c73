// The module path on Windows: the file of the module that holds an address,
// from GetModuleHandleExA and GetModuleFileNameA, and the long name of a
// path's last component from FindFirstFileA, which turns a short 8.3 name
// into the entry's long name.
#if defined(_WIN32)

#include <windows.h>

#include "platform/module_path.h"

namespace platform {

namespace {

// The longest name the system's paths can have (its \\?\ form).
constexpr DWORD kLongestPath = 32768;

}  // namespace

std::string moduleFileName(const void* address) {
    HMODULE module = nullptr;
    DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExA(flags, static_cast<LPCSTR>(address), &module)) return {};
    // MAX_PATH first, as nearly every name fits; a longer one is asked for
    // again with room for it, so it is never cut.
    for (DWORD size = MAX_PATH; size <= kLongestPath; size *= 2) {
        std::string name(size, '\0');
        DWORD length = GetModuleFileNameA(module, name.data(), size);
        if (length == 0) return {};
        if (length < size) return name.substr(0, length);
    }
    return {};
}

std::optional<std::string> lookUpLongName(const std::string& path) {
    // Wildcards would match some other entry; a module's path has none.
    if (path.find_first_of("*?") != std::string::npos) return std::nullopt;
    WIN32_FIND_DATAA entry{};
    HANDLE search = FindFirstFileA(path.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    FindClose(search);
    return std::string(entry.cFileName);
}

}  // namespace platform

#endif
