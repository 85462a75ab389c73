// The module path on Linux: the file name from the dynamic loader, and the
// long-name lookup, which on Linux only confirms that the entry exists (every
// name is already its long name).
#if !defined(_WIN32)

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/module_path.h"

namespace platform {

std::string moduleFileName(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || info.dli_fname[0] == '\0') return {};
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(info.dli_fname, error).lexically_normal();
    return error ? std::string(info.dli_fname) : absolute.string();
}

std::optional<std::string> lookUpLongName(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) return std::nullopt;
    return std::filesystem::path(path).filename().string();
}

}  // namespace platform

#endif
