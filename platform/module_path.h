// The module's own file path.
//
// moduleFileName asks the loader which file holds a given address of the
// module. expandLongNames rebuilds that name with the long name of every
// component: from the first separator at or after the third character (past
// a drive such as "C:" on Windows) each component is looked up from the start
// of the name up to its end, and the name that the lookup gives replaces it. Where a system has
// short 8.3 names this expands them; a lookup that fails for any component
// leaves the name exactly as the loader gave it. The lookup (the long name of
// the last component of a path, or nothing if there is no such entry) is a
// parameter, so the walk can be tried with any file system's rules.
#pragma once

#include <optional>
#include <string>

namespace platform {

#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The file of the module that contains `address`, as an absolute path; empty
// if the loader does not know it.
std::string moduleFileName(const void* address);

// The long-name lookup of this system.
std::optional<std::string> lookUpLongName(const std::string& path);

// `lookup` is called as lookup(const std::string& path) ->
// std::optional<std::string>.
template <class Lookup>
std::string expandLongNames(const std::string& name, char separator, Lookup&& lookup) {
    if (name.size() < 3) return name;
    std::size_t at = name.find(separator, 2);
    if (at == std::string::npos) return name;
    std::string result = name.substr(0, at);
    while (at != std::string::npos) {
        std::size_t next = name.find(separator, at + 1);
        std::optional<std::string> longName = lookup(name.substr(0, next));
        if (!longName) return name;
        result += separator;
        result += *longName;
        at = next;
    }
    return result;
}

// `path` without the extension of its last component; the whole path if that
// component has no ".".
std::string basePathOf(const std::string& path, char separator);

}  // namespace platform
