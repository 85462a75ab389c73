// Whether a file is mapped into this process, read from /proc/self/maps: the
// tests that close the module check with it that the module really left.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The lines of /proc/self/maps that map `file`.
inline std::vector<std::string> mappingsOf(const std::filesystem::path& file) {
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> found;
    for (std::string line; std::getline(maps, line);)
        if (line.size() >= file.native().size() &&
            line.compare(line.size() - file.native().size(), std::string::npos, file.native()) == 0)
            found.push_back(line);
    return found;
}
