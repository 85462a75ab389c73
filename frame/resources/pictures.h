// The module's three pictures, drawn at compile time: the logo (bitmap 103,
// 128 x 147), the device picture with the word INFO (bitmap 104, 128 x 189)
// and the icon (icon group 102, 16 x 16), all 256 colours, each as the bytes
// of a complete .bmp or .ico file. The one source of the pictures for every
// build: Linux puts them into the module's ".ddresources" section
// (module_resources.cpp); a Windows build writes them to files with
// tools/resource_pictures.cpp for its resource script (module.rc).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace resources {

constexpr std::size_t paletteBytes = 256 * 4;
constexpr std::size_t bitmapBytes(std::size_t width, std::size_t height) {
    return 14 + 40 + paletteBytes + (width + 3) / 4 * 4 * height;
}
constexpr std::size_t iconImageBytes = 40 + paletteBytes + 16 * 16 + 4 * 16;
constexpr std::size_t iconBytes = 6 + 16 + iconImageBytes;

// Palette: a 6 x 6 x 6 colour cube (0..215), then 40 greys.
constexpr std::uint8_t colour(int r, int g, int b) { return static_cast<std::uint8_t>(36 * r + 6 * g + b); }
constexpr std::uint8_t white = colour(5, 5, 5), blue = colour(0, 1, 4), red = colour(5, 0, 0);
constexpr std::uint8_t grey(int level) { return static_cast<std::uint8_t>(216 + level); }  // 0..39

constexpr bool glyphBit(char letter, int row, int column) {
    constexpr const char* I[] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"};
    constexpr const char* N[] = {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"};
    constexpr const char* F[] = {"#####", "#....", "#....", "####.", "#....", "#....", "#...."};
    constexpr const char* O[] = {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
    const char* const* glyph = letter == 'I' ? I : letter == 'N' ? N : letter == 'F' ? F : O;
    return glyph[row][column] == '#';
}

constexpr std::uint8_t logoPixel(int x, int y) {
    int dx = x - 64, dy = y - 70, d = dx * dx + dy * dy;
    if (d <= 50 * 50 && d >= 38 * 38) return blue;
    if (dx >= -6 && dx <= 6 && dy >= -30 && dy <= 30) return blue;
    if (y >= 130 && y <= 136 && x >= 14 && x <= 113) return grey(20);
    return white;
}

constexpr std::uint8_t devicePixel(int x, int y) {
    // "INFO" in a 5 x 7 font scaled by 4, across the middle of the picture.
    constexpr int scale = 4, left = (128 - (4 * 5 + 3) * scale) / 2, top = 80;
    if (y >= top && y < top + 7 * scale && x >= left && x < left + 23 * scale) {
        int cell = (x - left) / scale, row = (y - top) / scale;
        if (cell % 6 != 5 && glyphBit("INFO"[cell / 6], row, cell % 6)) return red;
    }
    if (x < 16 || x > 111 || y < 8 || y > 180) return white;               // around the housing
    if (x >= 28 && x <= 99 && y >= 24 && y <= 60) return colour(0, 2, 1);  // display
    if (y >= 160 && y <= 180 && x >= 54 && x <= 73) return grey(10);       // cable gland
    return grey(30);                                                        // housing
}

constexpr std::uint8_t iconPixel(int x, int y) {
    if (x == 0 || y == 0 || x == 15 || y == 15) return blue;
    if (x == y || x == 15 - y) return red;
    return white;
}

template <std::size_t N>
struct Writer {
    std::array<std::uint8_t, N>& out;
    std::size_t at = 0;
    constexpr void u8(std::uint32_t v) { out[at++] = static_cast<std::uint8_t>(v); }
    constexpr void u16(std::uint32_t v) { u8(v & 0xFF), u8(v >> 8); }
    constexpr void u32(std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
    constexpr void text(std::string_view s) {
        for (char c : s) u8(static_cast<unsigned char>(c));
    }
    template <std::size_t M>
    constexpr void bytes(const std::array<std::uint8_t, M>& data) {
        for (std::uint8_t b : data) u8(b);
    }
    constexpr void align4() {
        while (at % 4 != 0) u8(0);
    }

    constexpr void palette() {
        for (int i = 0; i < 256; ++i) {
            int r, g, b;
            if (i < 216) {
                r = i / 36 * 51, g = i / 6 % 6 * 51, b = i % 6 * 51;
            } else {
                r = g = b = (i - 216) * 255 / 39;
            }
            u8(b), u8(g), u8(r), u8(0);
        }
    }
    // BITMAPINFOHEADER of an 8-bit picture; `rows` is doubled for icons.
    constexpr void infoHeader(int width, int rows, std::uint32_t imageBytes) {
        u32(40), u32(width), u32(rows), u16(1), u16(8), u32(0), u32(imageBytes);
        u32(2835), u32(2835), u32(256), u32(0);
    }
    template <class Pixel>
    constexpr void pixelRows(int width, int height, Pixel pixel) {
        for (int row = height - 1; row >= 0; --row) {  // bottom-up
            for (int x = 0; x < width; ++x) u8(pixel(x, row));
            for (int pad = width; pad % 4 != 0; ++pad) u8(0);
        }
    }
    template <class Pixel>
    constexpr void bitmap(int width, int height, Pixel pixel) {
        std::uint32_t size = static_cast<std::uint32_t>(bitmapBytes(width, height));
        std::uint32_t rowBytes = (width + 3) / 4 * 4;
        u8('B'), u8('M'), u32(size), u32(0), u32(14 + 40 + paletteBytes);
        infoHeader(width, height, rowBytes * height);
        palette();
        pixelRows(width, height, pixel);
    }
    constexpr void icon() {
        u16(0), u16(1), u16(1);                               // icon directory, one image
        u8(16), u8(16), u8(0), u8(0), u16(1), u16(8);         // 16 x 16, 256 colours
        u32(iconImageBytes), u32(6 + 16);
        infoHeader(16, 32, 16 * 16 + 4 * 16);
        palette();
        pixelRows(16, 16, iconPixel);
        for (int i = 0; i < 4 * 16; ++i) u8(0);               // mask: all opaque
    }
};

inline constexpr int logoWidth = 128, logoHeight = 147;
inline constexpr int deviceWidth = 128, deviceHeight = 189;

constexpr std::array<std::uint8_t, bitmapBytes(logoWidth, logoHeight)> logoBitmap() {
    std::array<std::uint8_t, bitmapBytes(logoWidth, logoHeight)> file{};
    Writer<file.size()>{file}.bitmap(logoWidth, logoHeight, logoPixel);
    return file;
}

constexpr std::array<std::uint8_t, bitmapBytes(deviceWidth, deviceHeight)> deviceBitmap() {
    std::array<std::uint8_t, bitmapBytes(deviceWidth, deviceHeight)> file{};
    Writer<file.size()>{file}.bitmap(deviceWidth, deviceHeight, devicePixel);
    return file;
}

constexpr std::array<std::uint8_t, iconBytes> iconFile() {
    std::array<std::uint8_t, iconBytes> file{};
    Writer<file.size()>{file}.icon();
    return file;
}

}  // namespace resources
