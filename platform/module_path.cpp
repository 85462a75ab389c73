// The base path of a module path, independent of any system; see
// module_path.h.
#include "platform/module_path.h"

namespace platform {

std::string basePathOf(const std::string& path, char separator) {
    std::size_t dot = path.rfind('.');
    std::size_t lastSeparator = path.rfind(separator);
    if (dot == std::string::npos) return path;
    if (lastSeparator != std::string::npos && dot < lastSeparator) return path;
    return path.substr(0, dot);
}

}  // namespace platform
