// Writes the module's pictures (frame/resources/pictures.h) as the files
// that the Windows resource script frame/resources/module.rc names: logo.bmp
// (bitmap 103), device.bmp (bitmap 104) and module.ico (icon group 102), into
// the folder given. Built for and run on the build machine, also in a cross
// build. Exits 1 with a message when a file cannot be written.
#include <cstdio>
#include <string>

#include "frame/resources/pictures.h"

namespace {

template <std::size_t N>
bool write(const std::string& path, const std::array<std::uint8_t, N>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    static constexpr auto logo = resources::logoBitmap();
    static constexpr auto device = resources::deviceBitmap();
    static constexpr auto icon = resources::iconFile();
    for (auto [name, ok] : {std::pair{"logo.bmp", write(folder + "logo.bmp", logo)},
                            std::pair{"device.bmp", write(folder + "device.bmp", device)},
                            std::pair{"module.ico", write(folder + "module.ico", icon)}}) {
        if (!ok) {
            std::fprintf(stderr, "resource_pictures: cannot write %s%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
