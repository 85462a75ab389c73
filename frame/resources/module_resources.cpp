// The module's resources: version information, string 1000, the logo
// (bitmap 103, 128 x 147), the device picture with the word INFO (bitmap
// 104, 128 x 189) and the icon (icon group 102, 16 x 16), all 256 colours,
// language 1031. No code of the module reads them; a host reads them from
// the module file. On Linux they live in the ELF section ".ddresources" as
// one blob, the pictures drawn at compile time (pictures.h), so the build
// needs no picture files:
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
//
// A Windows build has the same resources as Windows resources in its .rsrc
// section instead, made from module.rc.
#if !defined(_WIN32)

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/resources/pictures.h"

namespace {

using namespace resources;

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

struct Entry {
    std::uint32_t type, id;
    std::size_t size;
};
constexpr Entry entries[] = {
    {typeVersion, 1, versionText.size()},
    {typeString, 1000, string1000.size()},
    {typeBitmap, 103, bitmapBytes(logoWidth, logoHeight)},
    {typeBitmap, 104, bitmapBytes(deviceWidth, deviceHeight)},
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
    w.bytes(logoBitmap()), w.align4();
    w.bytes(deviceBitmap()), w.align4();
    w.bytes(iconFile()), w.align4();
    return blob;
}

}  // namespace

extern const std::array<std::uint8_t, blobBytes()> moduleResources;
__attribute__((section(".ddresources"), used)) constinit const std::array<std::uint8_t, blobBytes()> moduleResources =
    makeBlob();

#endif
