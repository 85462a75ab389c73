// The identity object, the data-category table and the resources, both in
// process and through the built module's exports, the way a host meets them.
#include <elf.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "abi/entry_points.h"
#include "frame/module_identity_object.h"
#include "host/module_loader.h"

namespace {

// The operations hand back a new object. Wrapping it here deletes it after its bytes are copied,
// so every call through take costs no leak.
std::string take(CStrPP* text) {
    std::unique_ptr<CStrPP> owned(text);
    return owned->bytes();
}

using TextOperation = CStrPP* (ModuleInformationInterface::*)();

// The name is used only in failure messages. The member pointer lets one loop call every text
// operation on any object.
struct IdentityText {
    const char* name;
    TextOperation operation;
    const char* bytes;
};
// These are the expected texts, compared byte for byte. answersOf uses the same table, so a text
// added here is also compared between objects.
const IdentityText identityTexts[] = {
    {"getManufacturerName", &ModuleInformationInterface::getManufacturerName, "Tolvane"},
    {"getDeviceTypeName", &ModuleInformationInterface::getDeviceTypeName, "Marvol M / KRM 2x3 ind / DP / V2.30...V2.31"},
    {"getDeviceDescription", &ModuleInformationInterface::getDeviceDescription,
     "Electrochemical Analyser  (Conductivity Analysis)"},
    {"getHelpFileName", &ModuleInformationInterface::getHelpFileName, "VEKQZPB15210101.html"},
    {"getVersionLabel", &ModuleInformationInterface::getVersionLabel, "Version:"},
    {"getFileVersion", &ModuleInformationInterface::getFileVersion, "1.5.153.348"},
    {"getSecondVersion", &ModuleInformationInterface::getSecondVersion, "1.0.2"},
    {"getTechnicalDescription", &ModuleInformationInterface::getTechnicalDescription, "1:17;5409,1,2"},
    {"getBuildDate", &ModuleInformationInterface::getBuildDate, "Tue Oct 20 23:18:03 2015"},
};

// The fixed order lets two objects' numbers compare as vectors.
std::vector<int> numbersOf(ModuleInformationInterface& m) {
    return {m.getInfoNumber1(), m.getInfoNumber2(), m.getInfoNumber3(), m.getInfoNumber4(),
            m.getInfoNumber6(), m.getInfoNumber7(), m.getInfoNumber8(), m.getInfoNumber11()};
}

// Every answer of an identity object, texts as bytes, for comparing objects.
std::vector<std::string> answersOf(ModuleInformationInterface& m) {
    // The menu range -2 to 10010 covers every known function number up to 10007 and some unknown
    // ones on both sides, so unknown numbers must also answer alike.
    std::vector<std::string> answers;
    for (int n : numbersOf(m)) answers.push_back(std::to_string(n));
    for (const auto& t : identityTexts) answers.push_back(take((m.*t.operation)()));
    for (int f = -2; f <= 10010; ++f) answers.push_back(take(m.getStandardMenuName(f)));
    for (int n = -2; n <= 5; ++n) answers.push_back(take(m.getSpecialItemName(n)));
    answers.push_back(take(m.getPropertyNames()));
    answers.push_back(take(m.getModulePath()));
    answers.push_back(take(m.getModuleBasePath()));
    return answers;
}

TEST(ModuleInformation, IdentityTextsAreExactBytes) {
    ModuleInformation info;
    for (const auto& t : identityTexts) EXPECT_EQ(take((info.*t.operation)()), t.bytes) << t.name;
    // The eight numbers are in the order numbersOf calls them.
    EXPECT_EQ(numbersOf(info), (std::vector<int>{1, 17, 101, 103, 5409, 102, 104, 12}));
}

TEST(ModuleInformation, EachTextIsANewCopy) {
    ModuleInformation info;
    std::unique_ptr<CStrPP> first(info.getDeviceTypeName()), second(info.getDeviceTypeName());
    // Two calls give two distinct objects. Appending to the first must not change what a later
    // call returns.
    EXPECT_NE(first.get(), second.get());
    first->AddStr(" changed");
    EXPECT_EQ(take(info.getDeviceTypeName()), "Marvol M / KRM 2x3 ind / DP / V2.30...V2.31");
}

TEST(ModuleInformation, StandardMenusByFunctionNumber) {
    // Numbers 14 and 10007 both name the trend menu. Every number not listed must answer with an
    // empty text.
    const std::map<int, std::string> menus = {
        {0, "download_variables"},      {1, "upload_variables"},       {2, "DTM_online_root_menu"},
        {4, "DTM_offline_root_menu"},   {6, "DTM_observe_menu"},       {9, "DTM_diagnosis_menu"},
        {14, "DTM_trend_menu"},         {15, "__VEK__CommunicationMenu"}, {10003, "DTM_Reset_menu"},
        {10004, "DTM_lock_unlock_menu"}, {10007, "DTM_trend_menu"},
    };
    ModuleInformation info;
    for (int f = -5; f <= 10010; ++f) {
        auto known = menus.find(f);
        EXPECT_EQ(take(info.getStandardMenuName(f)), known == menus.end() ? "" : known->second) << f;
    }
    // The extremes and 10003 with its sign or thousands changed must also give an empty text
    // rather than fail.
    for (int f : {INT_MIN, INT_MAX, 20003, -10003}) EXPECT_EQ(take(info.getStandardMenuName(f)), "") << f;
}

TEST(ModuleInformation, SpecialItemsAndProperties) {
    ModuleInformation info;
    // The array is indexed by n + 1. For example, n = 1 looks at index 2 and expects the bus
    // address, while n = -1 and n = 3 expect empty text.
    const char* expected[] = {"", "__VEK__CommunicationMenu", "__VEK__BusAddress", "phys_tag_desc", ""};
    for (int n = -1; n <= 3; ++n) EXPECT_EQ(take(info.getSpecialItemName(n)), expected[n + 1]) << n;
    EXPECT_EQ(take(info.getSpecialItemName(INT_MIN)), "");
    EXPECT_EQ(take(info.getPropertyNames()), "");
    // Even a name that getSpecialItemName returns has no property value.
    for (const char* name : {"", "DLLPATH", "Description", "phys_tag_desc"})
        EXPECT_EQ(take(info.getPropertyValue(CStrPP(name))), "") << name;
}

TEST(DataCategories, GsdVariablesAreCategoryThree) {
    unsigned short* table = nullptr;
    int count = 0;
    // The call fills both outputs. The table has one entry per id, 0 to 664.
    getAttributeCalcDataCategory(&table, &count);
    ASSERT_EQ(count, 665);
    ASSERT_NE(table, nullptr);
    // The boundary entries are checked first, so an off-by-one shows as a single clear failure
    // before the loop's 665 checks.
    EXPECT_EQ(table[646], 0);
    EXPECT_EQ(table[647], 3);
    EXPECT_EQ(table[663], 3);
    EXPECT_EQ(table[664], 0);
    // Ids 647 to 663 inclusive, which is 17 entries, hold 3, and every other entry holds 0.
    for (int id = 0; id < count; ++id) EXPECT_EQ(table[id], id >= 647 && id <= 663 ? 3 : 0) << id;
}

TEST(DataCategories, NullArgumentsAreLeftAlone) {
    unsigned short sentinel = 7;
    unsigned short* table = &sentinel;
    int count = -1;
    // If either pointer is null, nothing is written through the other: the table keeps the
    // sentinel's address and count stays -1.
    getAttributeCalcDataCategory(nullptr, nullptr);
    getAttributeCalcDataCategory(&table, nullptr);
    getAttributeCalcDataCategory(nullptr, &count);
    EXPECT_EQ(table, &sentinel);
    EXPECT_EQ(count, -1);
}

// The built module, loaded and called through its exports.
class BuiltModule : public ::testing::Test {
protected:
    template <class Fn>
    Fn entry(const char* name) {
        // This looks up the named export in the loaded module and returns it cast to Fn. A missing
        // name is checked by the tests as a null pointer.
        return module.entry<Fn>(name);
    }
    // Each test gets its own fixture, so the module is loaded again for each.
    LoadedModule module{DD_MODULE_PATH};
};

TEST_F(BuiltModule, TwoInformationObjectsAnswerAlike) {
    auto getInformation = entry<GetInformationFn>("GetInformation");
    ASSERT_NE(getInformation, nullptr);
    // Each call creates a new object that the caller owns and deletes through the unique pointers.
    std::unique_ptr<ModuleInformationInterface> first(getInformation()), second(getInformation());
    EXPECT_NE(first.get(), second.get());
    std::vector<std::string> answers = answersOf(*first);
    EXPECT_EQ(answers, answersOf(*second));
    // Asking the first object again must give the same answers, so reading them has no effect on
    // later answers.
    EXPECT_EQ(answers, answersOf(*first));

    std::string path = std::filesystem::absolute(DD_MODULE_PATH).lexically_normal().string();
    EXPECT_EQ(take(first->getModulePath()), path);
    // The base path is the module path with its last three characters dropped. For example,
    // "/a/m.so" would give "/a/m".
    EXPECT_EQ(take(first->getModuleBasePath()), path.substr(0, path.size() - 3));
}

TEST_F(BuiltModule, DataCategoryExportMatchesTheTable) {
    auto export_ = entry<GetAttributeCalcDataCategoryFn>("GetAttributeCalcDataCategory");
    ASSERT_NE(export_, nullptr);
    unsigned short* table = nullptr;
    int count = 0;
    export_(&table, &count);
    ASSERT_EQ(count, 665);
    EXPECT_EQ(table[647], 3);
    EXPECT_EQ(table[664], 0);
    // Null outputs through the export must return without a crash, as in the in-process test.
    export_(nullptr, nullptr);
}

// The entry point hands out a writable pointer, so the host may write; done
// in a child process, so that a table in read-only memory shows as a failed
// test rather than the end of the test program.
TEST_F(BuiltModule, TheHostMayWriteIntoTheDataCategoryTable) {
    // The child writes id + 1 into every entry, so entry 664 becomes 665. A second call must
    // return the same pointer with the written values still there.
    auto export_ = entry<GetAttributeCalcDataCategoryFn>("GetAttributeCalcDataCategory");
    ASSERT_NE(export_, nullptr);
    // An empty pattern matches any output on standard error. _Exit ends the child without running
    // destructors, so only the computed code decides.
    EXPECT_EXIT(
        {
            unsigned short* table = nullptr;
            int count = 0;
            export_(&table, &count);
            for (int id = 0; id < count; ++id) table[id] = static_cast<unsigned short>(id + 1);
            unsigned short* again = nullptr;
            export_(&again, &count);
            std::_Exit(again == table && count == 665 && again[664] == 665 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// --- resources, read from the module file without loading it --------------

std::string sectionOf(const std::string& file, const char* name) {
    // The whole file is read into memory. The header is read as a 64-bit ELF header, and section
    // headers are found at e_shoff with a stride of e_shentsize.
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::string image = all.str();
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    auto sectionHeader = [&](int i) {
        Elf64_Shdr section;
        std::memcpy(&section, image.data() + header.e_shoff + i * header.e_shentsize, sizeof section);
        return section;
    };
    // Section names are offsets into the section that e_shstrndx points to. If no name matches, an
    // empty string is returned and the size check below fails.
    Elf64_Shdr names = sectionHeader(header.e_shstrndx);
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section = sectionHeader(i);
        if (std::strcmp(image.data() + names.sh_offset + section.sh_name, name) == 0)
            return image.substr(section.sh_offset, section.sh_size);
    }
    return {};
}

// The four bytes are read as little-endian, from the last down to the first. For example, bytes 01
// 02 00 00 give 0x0201, which is 513.
std::uint32_t u32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint32_t u16(const std::string& b, std::size_t at) {
    // The same little-endian order for two bytes.
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

TEST(Resources, TheModuleFileCarriesThemInItsOwnSection) {
    std::string blob = sectionOf(DD_MODULE_PATH, ".ddresources");
    ASSERT_GE(blob.size(), 12u);
    // The section layout as checked: eight marker bytes, a count at offset 8, and then 20-byte
    // entries from offset 12.
    ASSERT_EQ(blob.substr(0, 8), "DDRSRC01");
    ASSERT_EQ(u32(blob, 8), 5u);
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> resources;
    for (std::uint32_t i = 0; i < 5; ++i) {
        std::size_t at = 12 + 20 * i;
        // Within an entry, the first two fields form the lookup key, the third must be 1031, and
        // the last two give an offset and size into the section. The offset and size are checked
        // against the section's length.
        EXPECT_EQ(u32(blob, at + 8), 1031u);
        std::uint32_t offset = u32(blob, at + 12), size = u32(blob, at + 16);
        ASSERT_LE(std::size_t{offset} + size, blob.size());
        resources[{u32(blob, at), u32(blob, at + 4)}] = blob.substr(offset, size);
    }
    EXPECT_EQ((resources[{6, 1000}]), "TOLVANE");
    const std::string& version = resources[{16, 1}];
    // Each line must appear somewhere in the version text, in any order.
    for (const char* line : {"FileVersionNumber=1.5.153.348\n", "ProductVersionNumber=1.5.153.348\n",
                             "CompanyName=TOLVANE\n", "FileDescription=VEKPBAttrCalc\n", "FileVersion=1,5,153,348\n",
                             "InternalName=VEKQZPB15210101\n", "OriginalFilename=VEKQZPB15210101.dll\n",
                             "ProductName=Pellary generated DTM\n", "ProductVersion=1,5,153,348\n"})
        EXPECT_NE(version.find(line), std::string::npos) << line;

    struct Picture {
        std::uint32_t id, width, height;
    };
    for (Picture p : {Picture{103, 128, 147}, Picture{104, 128, 189}}) {
        const std::string& bmp = resources[{2, p.id}];
        ASSERT_GT(bmp.size(), 54u) << p.id;
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        // These are standard bitmap header fields: the file size at 2, the pixel data offset at
        // 10, width and height at 18 and 22, and bits per pixel at 28.
        EXPECT_EQ(u32(bmp, 2), bmp.size());
        EXPECT_EQ(u32(bmp, 18), p.width);
        EXPECT_EQ(u32(bmp, 22), p.height);
        EXPECT_EQ(u16(bmp, 28), 8u);  // 256 colours
        // The pixel data must fill the rest of the file with one byte per pixel and no row
        // padding. For example, 128 × 147 is 18816 bytes after the offset. 128 is a multiple of 4,
        // so no padding is needed.
        EXPECT_EQ(u32(bmp, 10) + p.width * p.height, bmp.size());
    }
    const std::string& ico = resources[{14, 102}];
    ASSERT_GT(ico.size(), 62u);
    // Icon directory fields: the type at 2 and the image count at 4. Then the first entry gives
    // its width and height as single bytes at 6 and 7, and its bit count at 12.
    EXPECT_EQ(u16(ico, 2), 1u);  // icon
    EXPECT_EQ(u16(ico, 4), 1u);  // one image
    EXPECT_EQ(ico[6], 16);
    EXPECT_EQ(ico[7], 16);
    EXPECT_EQ(u16(ico, 12), 8u);
    // The image's size at 14 plus its offset at 18 must reach exactly the end of the icon.
    EXPECT_EQ(u32(ico, 18) + u32(ico, 14), ico.size());
}

}  // namespace
