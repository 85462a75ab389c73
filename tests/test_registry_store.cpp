// The registry store file on Linux: its text format, the round trip of any
// value, keys whose names hold "/" and ".", deletion rules, a corrupt store,
// and where the store is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/registry.h"
#include "platform/registry_file.h"
#include "tests/registry_test_support.h"

using namespace platform;

namespace {

class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(registry.connectLocalMachine(&root), kErrorSuccess); }
    void TearDown() override { EXPECT_EQ(registry.closeKey(root), kErrorSuccess); }

    RegKey create(const std::string& path) {
        RegKey key = nullptr;
        EXPECT_EQ(registry.createKey(root, path, kKeyWrite, &key), kErrorSuccess) << path;
        return key;
    }
    long open(const std::string& path) {
        RegKey key = nullptr;
        long error = registry.openKey(root, path, kKeyRead, &key);
        if (error == kErrorSuccess) registry.closeKey(key);
        return error;
    }

    TempStore store;
    RegistryApi& registry = systemRegistry();
    RegKey root = nullptr;
};

TEST_F(RegistryStore, WritesTheExportFormat) {
    RegKey key = create("SOFTWARE\\Maker");
    ASSERT_EQ(registry.setText(key, "Path", "C:\\dir\\\"x\""), kErrorSuccess);
    ASSERT_EQ(registry.setNumber(key, "Flag", 1), kErrorSuccess);
    ASSERT_EQ(registry.setNumber(key, "Big", 0xDEADBEEF), kErrorSuccess);
    registry.closeKey(key);
    EXPECT_EQ(store.text(),
              "REGEDIT4\n"
              "\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
              "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Maker]\n"
              "\"Path\"=\"C:\\\\dir\\\\\\\"x\\\"\"\n"
              "\"Flag\"=dword:00000001\n"
              "\"Big\"=dword:deadbeef\n");
}

TEST_F(RegistryStore, AnyTextRoundTrips) {
    const std::string texts[] = {
        "",
        "plain",
        "\"quoted\"",
        "ends with backslash\\",
        "\\\\server\\share",
        "two\nlines\r\n",
        "tab\there",
        std::string("nul\0inside", 10),
        "Latin-1 \xB5S/cm \xB0" "C \xFC\xDF",
        "looks like =hex(1):00,",
        "\"=dword:00000001",
    };
    RegKey key = create("SOFTWARE\\RoundTrip");
    for (std::size_t i = 0; i < std::size(texts); ++i)
        ASSERT_EQ(registry.setText(key, "v" + std::to_string(i), texts[i]), kErrorSuccess);
    ASSERT_EQ(registry.setText(key, "name \"with\" \\ quotes", "x"), kErrorSuccess);
    ASSERT_EQ(registry.setText(key, "", "default value"), kErrorSuccess);

    std::vector<RegistryValue> values;
    ASSERT_EQ(registry.readValues(key, &values), kErrorSuccess);
    registry.closeKey(key);
    ASSERT_EQ(values.size(), std::size(texts) + 2);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(values[i].type, RegistryValueType::text);
        EXPECT_EQ(values[i].text, texts[i]) << "value " << i;
    }
    EXPECT_EQ(values[std::size(texts)].name, "name \"with\" \\ quotes");
    EXPECT_EQ(values.back().name, "");
    EXPECT_EQ(values.back().text, "default value");
}

TEST_F(RegistryStore, SettingAValueAgainReplacesIt) {
    RegKey key = create("SOFTWARE\\Again");
    registry.setText(key, "A", "one");
    registry.setNumber(key, "B", 1);
    registry.setNumber(key, "A", 2);
    std::vector<RegistryValue> values;
    registry.readValues(key, &values);
    registry.closeKey(key);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].name, "A");
    EXPECT_EQ(values[0].type, RegistryValueType::number);
    EXPECT_EQ(values[0].number, 2u);
}

TEST_F(RegistryStore, SlashesAndDotsStayInOneKeyName) {
    const std::string name = "Marvol M / KRM 2x3 ind / DP / V2.30...V2.31";
    registry.closeKey(create("SOFTWARE\\Family\\" + name));
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Family\\" + name + "]\n"), std::string::npos);
    EXPECT_EQ(open("SOFTWARE\\Family\\" + name), kErrorSuccess);
    EXPECT_EQ(open("SOFTWARE\\Family\\Marvol M "), kErrorFileNotFound);

    RegKey family = nullptr;
    ASSERT_EQ(registry.openKey(root, "SOFTWARE\\Family", kKeyWrite, &family), kErrorSuccess);
    EXPECT_EQ(registry.deleteKey(family, name), kErrorSuccess);
    registry.closeKey(family);
    EXPECT_EQ(open("SOFTWARE\\Family\\" + name), kErrorFileNotFound);
    EXPECT_EQ(open("SOFTWARE\\Family"), kErrorSuccess);
}

TEST_F(RegistryStore, DeletesOnlyKeysWithoutSubkeys) {
    registry.closeKey(create("SOFTWARE\\A\\B"));
    RegKey software = nullptr;
    ASSERT_EQ(registry.openKey(root, "SOFTWARE", kKeyWrite, &software), kErrorSuccess);
    EXPECT_EQ(registry.deleteKey(software, "A"), kErrorAccessDenied);
    EXPECT_EQ(registry.deleteKey(software, "Absent"), kErrorFileNotFound);
    EXPECT_EQ(registry.deleteKey(software, "A\\B"), kErrorSuccess);
    EXPECT_EQ(registry.deleteKey(software, "A"), kErrorSuccess);
    registry.closeKey(software);
    EXPECT_EQ(open("SOFTWARE\\A"), kErrorFileNotFound);
}

// A valid export need not list a key's parents: a key exists when it or any
// key below it is in the store.
TEST_F(RegistryStore, AKeyExistsThroughTheKeysBelowIt) {
    store.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B\\C]\n\"v\"=\"x\"\n"
                "\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\AB\\D]\n");
    for (const char* path : {"SOFTWARE", "SOFTWARE\\A", "SOFTWARE\\A\\B", "SOFTWARE\\A\\B\\C", "SOFTWARE\\AB"})
        EXPECT_EQ(open(path), kErrorSuccess) << path;
    for (const char* path : {"SOFTWARE\\A\\X", "SOFTWARE\\A\\B\\C\\D", "SOFTWARE\\A\\D", "SOFTWAR"})
        EXPECT_EQ(open(path), kErrorFileNotFound) << path;

    RegKey a = nullptr, b = nullptr;
    ASSERT_EQ(registry.openKey(root, "SOFTWARE\\A", kKeyWrite, &a), kErrorSuccess);
    ASSERT_EQ(registry.openKey(a, "B", kKeyWrite, &b), kErrorSuccess);
    std::vector<RegistryValue> values{RegistryValue{}};
    EXPECT_EQ(registry.readValues(b, &values), kErrorSuccess);
    EXPECT_TRUE(values.empty());

    // Deleting follows the same rule: a key with keys below it stays.
    const std::string before = store.text();
    EXPECT_EQ(registry.deleteKey(a, "B"), kErrorAccessDenied);
    EXPECT_EQ(store.text(), before);

    // A value put on such a key gives it a line of its own.
    ASSERT_EQ(registry.setNumber(b, "n", 7), kErrorSuccess);
    ASSERT_EQ(registry.readValues(b, &values), kErrorSuccess);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].number, 7u);
    EXPECT_NE(store.text().find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\A\\B]\n\"n\"=dword:00000007\n"), std::string::npos);

    EXPECT_EQ(registry.deleteKey(a, "B\\C"), kErrorSuccess);
    EXPECT_EQ(registry.deleteKey(a, "B"), kErrorSuccess);
    registry.closeKey(b);
    registry.closeKey(a);
    // Nothing below A is left, so A is gone too; SOFTWARE stays through AB.
    EXPECT_EQ(open("SOFTWARE\\A"), kErrorFileNotFound);
    EXPECT_EQ(open("SOFTWARE"), kErrorSuccess);
}

TEST_F(RegistryStore, AHandleOfADeletedKeyCannotWrite) {
    RegKey key = create("SOFTWARE\\Gone");
    RegKey software = nullptr;
    registry.openKey(root, "SOFTWARE", kKeyWrite, &software);
    ASSERT_EQ(registry.deleteKey(software, "Gone"), kErrorSuccess);
    registry.closeKey(software);
    EXPECT_EQ(registry.setText(key, "A", "x"), kErrorKeyDeleted);
    EXPECT_EQ(open("SOFTWARE\\Gone"), kErrorFileNotFound);
    registry.closeKey(key);
}

TEST_F(RegistryStore, RejectsWhatTheFormatCannotHold) {
    RegKey key = nullptr;
    for (const char* path : {"", "A\\\\B", "\\A", "A\\", "line\nbreak"})
        EXPECT_EQ(registry.createKey(root, path, kKeyWrite, &key), kErrorInvalidParameter) << path;
    key = create("SOFTWARE\\Names");
    EXPECT_EQ(registry.setText(key, "line\nbreak", "x"), kErrorInvalidParameter);
    EXPECT_EQ(registry.closeKey(key), kErrorSuccess);
    EXPECT_EQ(registry.closeKey(key), kErrorInvalidHandle);
}

TEST_F(RegistryStore, ACorruptStoreIsReportedAndLeftAlone) {
    const std::string corrupt = "not a registry\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n";
    store.write(corrupt);
    RegKey key = nullptr;
    EXPECT_EQ(registry.createKey(root, "SOFTWARE\\X", kKeyWrite, &key), kErrorBadDatabase);
    EXPECT_EQ(registry.openKey(root, "SOFTWARE", kKeyRead, &key), kErrorBadDatabase);
    EXPECT_EQ(store.text(), corrupt);
}

TEST_F(RegistryStore, LeavesNoTemporaryFiles) {
    RegKey key = create("SOFTWARE\\Tidy");
    for (int i = 0; i < 5; ++i) registry.setNumber(key, "n", static_cast<std::uint32_t>(i));
    registry.closeKey(key);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(store.dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"store.reg", "store.reg.lock"}));
}

TEST(RegistryStoreLocation, MissingFoldersAreCreatedAndAFileInTheWayFails) {
    TempStore store;
    std::string nested = store.dir + "/a/b/store.reg";
    ::setenv(kRegistryFileVariable, nested.c_str(), 1);
    RegistryApi& registry = systemRegistry();
    RegKey root = nullptr, key = nullptr;
    ASSERT_EQ(registry.connectLocalMachine(&root), kErrorSuccess);
    ASSERT_EQ(registry.createKey(root, "SOFTWARE", kKeyWrite, &key), kErrorSuccess);
    registry.closeKey(key);
    registry.closeKey(root);
    EXPECT_TRUE(std::filesystem::exists(nested));

    std::string blocked = nested + "/store.reg";  // a folder where a file is
    ::setenv(kRegistryFileVariable, blocked.c_str(), 1);
    ASSERT_EQ(registry.connectLocalMachine(&root), kErrorSuccess);
    EXPECT_NE(registry.createKey(root, "SOFTWARE", kKeyWrite, &key), kErrorSuccess);
    registry.closeKey(root);
}

TEST(RegistryStoreLocation, OverrideAndDefault) {
    TempStore store;
    EXPECT_EQ(registryFilePath(), store.path);
    ::setenv(kRegistryFileVariable, "", 1);
    EXPECT_EQ(registryFilePath(), kDefaultRegistryFile);
    ::unsetenv(kRegistryFileVariable);
    EXPECT_EQ(registryFilePath(), kDefaultRegistryFile);
}

TEST(RegistryText, ReadsWhatAPersonMayWrite) {
    const std::string text =
        "REGEDIT4\r\n"
        "; a comment\r\n"
        "\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Hand]\r\n"
        "@=\"default\"\r\n"
        "\"Multi\"=hex(1):61,0a,\\\r\n"
        "  62,00\r\n"
        "\"Binary\"=hex:01,02,03\r\n"
        "\"N\"=dword:0000002A\r\n";
    RegistryDocument document;
    ASSERT_TRUE(parseRegistryText(text, &document));
    ASSERT_EQ(document.keys.size(), 1u);
    const auto& values = document.keys[0].values;
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0].name, "");
    EXPECT_EQ(values[0].text, "default");
    EXPECT_EQ(values[1].text, "a\nb");
    EXPECT_EQ(values[2].type, RegistryValueType::other);
    EXPECT_EQ(values[3].number, 42u);
    // Rewritten, every value keeps its meaning, the foreign one its text.
    RegistryDocument again;
    ASSERT_TRUE(parseRegistryText(formatRegistryText(document), &again));
    EXPECT_EQ(again.keys[0].values[1].text, "a\nb");
    EXPECT_EQ(again.keys[0].values[2].text, "hex:01,02,03");
}

TEST(RegistryText, RejectsMalformedStores) {
    const char* bad[] = {
        "REGEDIT5\n",
        "REGEDIT4\n\"A\"=\"value before any key\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n\"A\"=\"unterminated\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n\"A\"=dword:123456789\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n\"A\"=dword:xyz\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\n\"A\"=hex(1):6\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X]\nA=\"unquoted name\"\n",
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\X\n",
        "REGEDIT4\n[-HKEY_LOCAL_MACHINE\\X]\n",
    };
    for (const char* text : bad) {
        RegistryDocument document;
        EXPECT_FALSE(parseRegistryText(text, &document)) << text;
    }
}

}  // namespace
