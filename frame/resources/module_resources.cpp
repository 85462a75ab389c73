// The module's resources: version information, string 1000, the logo
// (bitmap 103, 128 x 147), the device picture with the word INFO (bitmap
// 104, 128 x 189) and the icon (icon group 102, 16 x 16), all 256 colours,
// language 1031. No code of the module reads them; a host reads them from
// the module file. They live in the ELF section ".ddresources" as one blob,
// drawn at compile time, so the build needs no picture files:
//
//   offset 0   8 bytes  "DDRSRC01"
//   offset 8   u32      number of entries N
//   offset 12  N x 20 bytes: u32 type, u32 identifier, u32 language,
//                           u32 offset of the data from the blob's start,
//                           u32 size of the data
//   then the data of each entry, 4-byte aligned.
//
// All numbers are little-endian. Types are the resource type numbers of the
// Windows resource format: 16 version information (text, one "Name=value"
// per line), 6 string (the text's bytes), 2 bitmap (a complete .bmp file),
// 14 icon group (a complete .ico file). Texts are ISO 8859-1.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::uint32_t typeBitmap = 2, typeString = 6, typeIconGroup = 14, typeVersion = 16;
constexpr std::uint32_t languageGerman = 1031;

constexpr std::string_view versionText =
    "FileVersionNumber=1.5.153.348\n"
    "ProductVersionNumber=1.5.153.348\n"
    "FileOS=Windows, 32-bit\n"
    "FileType=dynamic-link library\n"
    "CompanyName=TOLVANE\n"
    "FileDescription=VEKPBAttrCalc\n"
    "FileVersion=1,5,153,348\n"
    "InternalName=VEKQZPB15210101\n"
    "OriginalFilename=VEKQZPB15210101.dll\n"
    "ProductName=Pellary generated DTM\n"
    "ProductVersion=1,5,153,348\n";
constexpr std::string_view string1000 = "TOLVANE";

// --- pictures -----------------------------------------------------------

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

struct Entry {
    std::uint32_t type, id;
    std::size_t size;
};
constexpr Entry entries[] = {
    {typeVersion, 1, versionText.size()},
    {typeString, 1000, string1000.size()},
    {typeBitmap, 103, bitmapBytes(128, 147)},
    {typeBitmap, 104, bitmapBytes(128, 189)},
    {typeIconGroup, 102, iconBytes},
};
constexpr std::size_t entryCount = sizeof entries / sizeof entries[0];

constexpr std::size_t blobBytes() {
    std::size_t size = 12 + 20 * entryCount;
    for (const auto& e : entries) size += (e.size + 3) / 4 * 4;
    return size;
}

constexpr std::array<std::uint8_t, blobBytes()> makeBlob() {
    std::array<std::uint8_t, blobBytes()> blob{};
    Writer<blobBytes()> w{blob};
    w.text("DDRSRC01");
    w.u32(entryCount);
    std::size_t offset = 12 + 20 * entryCount;
    for (const auto& e : entries) {
        w.u32(e.type), w.u32(e.id), w.u32(languageGerman), w.u32(offset), w.u32(e.size);
        offset += (e.size + 3) / 4 * 4;
    }
    w.text(versionText), w.align4();
    w.text(string1000), w.align4();
    w.bitmap(128, 147, logoPixel), w.align4();
    w.bitmap(128, 189, devicePixel), w.align4();
    w.icon(), w.align4();
    return blob;
}

}  // namespace

extern const std::array<std::uint8_t, blobBytes()> moduleResources;
__attribute__((section(".ddresources"), used)) constinit const std::array<std::uint8_t, blobBytes()> moduleResources =
    makeBlob();
