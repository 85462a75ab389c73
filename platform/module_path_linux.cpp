// The module path on Linux: the file name from the dynamic loader, and the
// long-name lookup, which on Linux only confirms that the entry exists (every
// name is already its long name).
//
// The loader keeps a module's name as the host gave it, so a module loaded
// by a relative name is found relative to the working folder of the load.
// The path is worked out later, at its first use, when the host may have
// changed its working folder; so the working folder is taken when the
// module loads, into fixed storage (that makes nothing that could fail),
// and a relative name is made absolute against it. Only a working folder
// too long for that storage is read again at first use.
#if !defined(_WIN32)

#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/module_path.h"

namespace platform {

namespace {

char loadFolder[PATH_MAX];  // empty: unknown

[[gnu::constructor]] void rememberLoadFolder() {
    if (::getcwd(loadFolder, sizeof loadFolder) == nullptr) loadFolder[0] = '\0';
}

}  // namespace

std::string moduleFileName(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0') return {};
    std::filesystem::path name(info.dli_fname);
    if (name.is_relative() && loadFolder[0] != '\0') return (loadFolder / name).lexically_normal().string();
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(name, error).lexically_normal();
    return error ? std::string(info.dli_fname) : absolute.string();
}

std::optional<std::string> lookUpLongName(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) return std::nullopt;
    return std::filesystem::path(path).filename().string();
}

}  // namespace platform

#endif
