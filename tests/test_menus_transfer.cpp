// The three menus whose entries follow current values: the relay function
// settings dialog and the two transfer menus, with the entries each state
// of the device gives and the reads, in order, that decide them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/ddhost_runner.h"
#include "tests/menu_test_support.h"

using namespace menu_test;

namespace {

using Ids = std::vector<std::int32_t>;
using Values = std::map<std::int32_t, int>;

// Concatenation by value: `a` is a copy, so the operands in the case tables stay untouched.
Ids operator+(Ids a, const Ids& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// `base` with `ids` inserted right after `after`.
Ids insertedAfter(Ids base, std::int32_t after, const Ids& ids) {
    // Inserts after the first occurrence of `after`; `base` is a copy.
    auto at = std::find(base.begin(), base.end(), after);
    base.insert(at + 1, ids.begin(), ids.end());
    return base;
}
Ids without(Ids base, const Ids& ids) {
    // Removes every occurrence of each id in `ids` and keeps the order of the rest.
    std::erase_if(base, [&](std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
    return base;
}

// Computes a menu with chosen variable values and returns what it lists and which values it read,
// to compare against hand-built expectations.
struct ConditionalMenus : Menus {
    // Entries and reads of menu `id` with `values` set (everything else 0).
    std::pair<std::vector<Listed>, Ids> calculate(std::int32_t id, const Values& values) {
        // Values are set before the log is cleared, so setting them never shows among the reads.
        for (const auto& [variable, value] : values) host.setValue(variable, CDDCommonVariant(value));
        host.clearLog();
        // The menu is requested with 3, and the check below requires every recorded read to carry
        // that same 3.
        auto m = menu(id, 3);
        std::pair<std::vector<Listed>, Ids> result{entriesOf(*m), host.valueReads};
        EXPECT_EQ(host.valueReadContexts, std::vector<int>(host.valueReads.size(), 3));
        // Each variable set here goes back to 0, so the next call starts from all zero again. A
        // value set directly on host, as with the text below, is not reset.
        for (const auto& [variable, value] : values) host.setValue(variable, CDDCommonVariant(0));
        return result;
    }
};

std::vector<Listed> operator+(std::vector<Listed> a, const std::vector<Listed>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Entries with no read-only mark, which is how the transfer menus list every entry.
std::vector<Listed> plain(const Ids& ids) {
    std::vector<Listed> entries;
    for (std::int32_t id : ids) entries.push_back({id, false});
    return entries;
}

}  // namespace

// The dialog reads the function variable 220 once and adds that function's entries after three
// fixed ones.
TEST_F(ConditionalMenus, TheRelayFunctionDialogListsTheChosenFunctionsParametersAfterOneRead) {
    // 219 and 220 come first, both read-only, then 221, which is writable.
    const std::vector<Listed> fixed = {{219, true}, {220, true}, {221, false}};
    // 537 comes read-only, and only after the entries of functions 1 and 2.
    const Listed limitState = {537, true};
    struct Case {
        Values values;
        std::vector<Listed> rest;
    };
    // Values outside 1 to 5 (0, 6 and -1) leave just the fixed three. Function 3 lists both 236
    // and 237 whatever 235 holds and never reads 235, unlike the transfer menu below.
    const std::vector<Case> cases = {
        {{{220, 1}}, plain({222, 224, 226, 227, 228}) + std::vector<Listed>{limitState}},
        {{{220, 2}}, plain({223, 225, 226, 227, 229}) + std::vector<Listed>{limitState}},
        {{{220, 3}}, plain({230, 231, 232, 233, 234, 235, 236, 237, 238, 538})},
        {{{220, 3}, {235, 1}}, plain({230, 231, 232, 233, 234, 235, 236, 237, 238, 538})},
        {{{220, 4}}, plain({239, 240, 241})},
        {{{220, 5}}, plain({242, 243, 244, 245, 246, 247, 248, 249})},
        {{{220, 0}}, {}},
        {{{220, 6}}, {}},
        {{{220, -1}}, {}},
    };
    for (const Case& c : cases) {
        auto [entries, reads] = calculate(item::OnlineDialog_set_function_param, c.values);
        EXPECT_EQ(entries, fixed + c.rest) << "function " << c.values.at(220);
        // Exactly one read, of 220, in every case.
        EXPECT_EQ(reads, (Ids{220}));
    }
    // A text equals no number, not even the one it spells.
    host.setValue(item::manu_relay_function, CDDCommonVariant("3"));
    // The empty value map leaves 220 holding the text, so the result shows how a text compares:
    // only the fixed entries.
    auto [entries, reads] = calculate(item::OnlineDialog_set_function_param, {});
    EXPECT_EQ(entries, fixed);
    EXPECT_EQ(reads, (Ids{220}));
}

// download_variables with all 14 tested variables 0.
const Ids downloadBase = {124, 129, 130, 141, 142, 143, 144, 145, 150, 153, 154, 155, 192, 193, 197, 217, 201,
                          202, 204, 205, 206, 207, 208, 213, 214, 539, 268, 269, 270, 272, 273, 275, 546, 279,
                          555, 276, 277, 278, 282};
// Download with everything 0 reads nine values in this order, 209 twice.
const Ids downloadBaseReads = {209, 203, 210, 209, 278, 279, 275, 554, 283};
// upload_variables with all tested variables 0.
const Ids uploadBase = {635, 130, 153, 154, 155, 203, 207, 209, 213, 268, 269, 270, 276, 277, 206, 210, 536, 275, 546};
// Upload with everything 0 reads six values, 203 twice.
const Ids uploadBaseReads = {203, 203, 210, 209, 275, 554};

// Each case gives the expected download and upload entries as edits of the all-zero lists, plus
// the reads in order.
TEST_F(ConditionalMenus, TheTransferMenusFollowTheDeviceStateWithTheirReadsInOrder) {
    using namespace item;
    // Fifteen reads of 271, which the cleaning cases with codes 157 and 58 expect in place of one.
    const Ids reads271(15, 271);
    struct Case {
        const char* what;
        Values values;
        Ids download, downloadReads;
        Ids upload, uploadReads;
    };
    // Mode 1 or 2 in 203 drops 206 and the read of 210; only mode 1 adds 204 and 205 to upload.
    // With 279 on, 271 = 57 adds 274 after one read, 157 adds it after fifteen, and 58 adds
    // nothing after fifteen. Lock codes 1 and 4 add 540, 541 and 543, codes 2 and 5 add 540, 542
    // and 543, and upload also puts 539 first. Codes 1 and 2 read 275 four times; codes 3 to 6
    // read it five times.
    const std::vector<Case> cases = {
        {"all 0", {}, downloadBase, downloadBaseReads, uploadBase, uploadBaseReads},
        {"mode 1", {{203, 1}},
         without(downloadBase, {206}), {209, 203, 209, 278, 279, 275, 554, 283},
         insertedAfter(without(uploadBase, {206, 210, 536}), 277, {204, 205}), {203, 203, 209, 275, 554}},
        {"mode 2", {{203, 2}},
         without(downloadBase, {206}), {209, 203, 209, 278, 279, 275, 554, 283},
         without(uploadBase, {206, 210, 536}), {203, 203, 209, 275, 554}},
        {"compensation on", {{210, 1}},
         insertedAfter(downloadBase, 206, {211, 536}), downloadBaseReads,
         insertedAfter(uploadBase, 210, {211}), uploadBaseReads},
        {"temperature measured", {{209, 1}},
         insertedAfter(without(downloadBase, {202}), 208, {212}), downloadBaseReads,
         insertedAfter(uploadBase, 536, {212}), uploadBaseReads},
        {"s-version", {{278, 1}},
         insertedAfter(downloadBase, 214, {250, 251, 252, 253, 254, 255, 256, 257, 258, 261, 262, 263, 264, 265, 266}),
         downloadBaseReads, uploadBase, uploadBaseReads},
        {"cleaning on, code 57 in one read", {{279, 1}, {271, 57}},
         insertedAfter(downloadBase, 273, {274}), {209, 203, 210, 209, 278, 279, 271, 275, 554, 283},
         uploadBase, uploadBaseReads},
        {"cleaning on, code 157 in fifteen reads", {{279, 1}, {271, 157}},
         insertedAfter(downloadBase, 273, {274}), Ids{209, 203, 210, 209, 278, 279} + reads271 + Ids{275, 554, 283},
         uploadBase, uploadBaseReads},
        {"cleaning on, code 58 triggers nothing", {{279, 1}, {271, 58}},
         downloadBase, Ids{209, 203, 210, 209, 278, 279} + reads271 + Ids{275, 554, 283}, uploadBase, uploadBaseReads},
        {"cleaning off, code 57", {{271, 57}}, downloadBase, downloadBaseReads, uploadBase, uploadBaseReads},
        {"lock code 1", {{275, 1}},
         insertedAfter(downloadBase, 275, {540, 541, 543}), {209, 203, 210, 209, 278, 279, 275, 275, 275, 275, 543, 554, 283},
         insertedAfter(uploadBase, 275, {539, 540, 541, 543}), {203, 203, 210, 209, 275, 275, 275, 275, 543, 554}},
        {"lock code 4", {{275, 4}},
         insertedAfter(downloadBase, 275, {540, 541, 543}), {209, 203, 210, 209, 278, 279, 275, 275, 275, 275, 275, 543, 554, 283},
         insertedAfter(uploadBase, 275, {539, 540, 541, 543}), {203, 203, 210, 209, 275, 275, 275, 275, 275, 543, 554}},
        {"lock code 2", {{275, 2}},
         insertedAfter(downloadBase, 275, {540, 542, 543}), {209, 203, 210, 209, 278, 279, 275, 275, 275, 275, 543, 554, 283},
         insertedAfter(uploadBase, 275, {539, 540, 542, 543}), {203, 203, 210, 209, 275, 275, 275, 275, 543, 554}},
        {"lock code 5", {{275, 5}},
         insertedAfter(downloadBase, 275, {540, 542, 543}), {209, 203, 210, 209, 278, 279, 275, 275, 275, 275, 275, 543, 554, 283},
         insertedAfter(uploadBase, 275, {539, 540, 542, 543}), {203, 203, 210, 209, 275, 275, 275, 275, 275, 543, 554}},
        {"lock code 3, monitoring 2", {{275, 3}, {543, 2}},
         insertedAfter(downloadBase, 275, {540, 541, 542, 543}), {209, 203, 210, 209, 278, 279, 275, 275, 275, 275, 275, 543, 554, 283},
         insertedAfter(uploadBase, 275, {539, 540, 541, 542, 543}), {203, 203, 210, 209, 275, 275, 275, 275, 275, 543, 554}},
        {"lock code 6, monitoring 3", {{275, 6}, {543, 3}},
         insertedAfter(downloadBase, 275, {540, 541, 542, 543, 544, 545}), {209, 203, 210, 209, 278, 279, 275, 275, 275, 275, 275, 543, 554, 283},
         insertedAfter(uploadBase, 275, {539, 540, 541, 542, 543, 544, 545}), {203, 203, 210, 209, 275, 275, 275, 275, 275, 543, 554}},
        {"lock code 0, monitoring 3", {{543, 3}}, downloadBase, downloadBaseReads, uploadBase, uploadBaseReads},
        {"current input on", {{554, 1}},
         downloadBase, {209, 203, 210, 209, 278, 279, 275, 554, 547, 552, 283},
         uploadBase + Ids{547, 552}, {203, 203, 210, 209, 275, 554, 547, 552}},
        {"current input on with control stop and influence", {{554, 1}, {547, 1}, {552, 1}},
         insertedAfter(downloadBase, 546, {548, 549, 550, 551, 553}), {209, 203, 210, 209, 278, 279, 275, 554, 547, 552, 283},
         uploadBase + Ids{547, 548, 549, 550, 551, 552, 553}, {203, 203, 210, 209, 275, 554, 547, 552}},
        {"control stop without current input", {{547, 1}, {552, 1}}, downloadBase, downloadBaseReads, uploadBase, uploadBaseReads},
        {"relays on, function 0", {{283, 1}},
         downloadBase + Ids{219, 221}, downloadBaseReads + Ids{220}, uploadBase, uploadBaseReads},
        {"relays on, function 6", {{283, 1}, {220, 6}},
         downloadBase + Ids{219, 221}, downloadBaseReads + Ids{220}, uploadBase, uploadBaseReads},
        {"relays on, function 1", {{283, 2}, {220, 1}},
         downloadBase + Ids{219, 221, 222, 224, 226, 227, 228, 537}, downloadBaseReads + Ids{220}, uploadBase, uploadBaseReads},
        {"relays on, function 2", {{283, 1}, {220, 2}},
         downloadBase + Ids{219, 221, 223, 225, 226, 227, 229, 537}, downloadBaseReads + Ids{220}, uploadBase, uploadBaseReads},
        {"relays on, function 3, pulse length", {{283, 1}, {220, 3}},
         downloadBase + Ids{219, 221, 230, 231, 232, 233, 234, 236, 238, 538}, downloadBaseReads + Ids{220, 235},
         uploadBase, uploadBaseReads},
        {"relays on, function 3, pulse frequency", {{283, 1}, {220, 3}, {235, 1}},
         downloadBase + Ids{219, 221, 230, 231, 232, 233, 234, 237, 538}, downloadBaseReads + Ids{220, 235},
         uploadBase, uploadBaseReads},
        {"relays on, function 4", {{283, 1}, {220, 4}},
         downloadBase + Ids{219, 221, 239, 240, 241}, downloadBaseReads + Ids{220}, uploadBase, uploadBaseReads},
        {"relays on, function 5", {{283, 1}, {220, 5}},
         downloadBase + Ids{219, 221, 242, 243, 244, 245, 246, 247, 248, 249}, downloadBaseReads + Ids{220},
         uploadBase, uploadBaseReads},
        {"relays off, function 3", {{220, 3}}, downloadBase, downloadBaseReads, uploadBase, uploadBaseReads},
    };
    // Relays on append 219 and 221 and read 220; function 3 also reads 235 and keeps 236 and 238
    // for 0, or 237 for 1. With 554 on, 547 and 552 are read; if both are 1, 548 to 551 and 553
    // join as well. Both menus use the same values, and calculate resets them after each call, so
    // the order of the two calls does not matter.
    for (const Case& c : cases) {
        auto [download, downloadReads] = calculate(download_variables, c.values);
        EXPECT_EQ(download, plain(c.download)) << c.what;
        EXPECT_EQ(downloadReads, c.downloadReads) << c.what;
        auto [upload, uploadReads] = calculate(upload_variables, c.values);
        EXPECT_EQ(upload, plain(c.upload)) << c.what;
        EXPECT_EQ(uploadReads, c.uploadReads) << c.what;
    }
}

// Worked: download starts at 9 reads. Cleaning on with a code that reads 271 fifteen times adds
// 15, lock code 3 adds four reads of 275 and one of 543, 554 adds 547 and 552, and relays on with
// function 3 add 220 and 235: 9 + 15 + 5 + 2 + 2 = 33. Upload: 6 + 5 + 2 = 13. Mode 2 alone drops
// the 210 read: 6 - 1 = 5.
TEST_F(ConditionalMenus, TheMostReadsAreThirtyThreeForDownloadAndThirteenForUpload) {
    const Values values = {{203, 0}, {279, 1}, {271, 100}, {275, 3}, {554, 1}, {283, 1}, {220, 3}};
    EXPECT_EQ(calculate(item::download_variables, values).second.size(), 33u);
    EXPECT_EQ(calculate(item::upload_variables, values).second.size(), 13u);
    EXPECT_EQ(calculate(item::download_variables, {}).second.size(), 9u);
    EXPECT_EQ(calculate(item::upload_variables, {{203, 2}}).second.size(), 5u);
}

// Checks the recorded order: two label calls, access, the action list and setMenuItems first, then
// the entries, with "available" last.
TEST_F(ConditionalMenus, TheActionListsComeBeforeTheItemsAndThePostWriteListAfterThem) {
    const std::vector<std::string> download = recorded(item::download_variables);
    // At least six calls, so both the five-call prefix and the last call exist.
    ASSERT_GE(download.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(download.begin(), download.begin() + 5),
              (std::vector<std::string>{"label ''",
                                        "label '&Upload Menu  |de|&Uploadmen\xFC  |fr|Menu &Upload  |it|Menu Cari&ca  "
                                        "|es|&Men\xFA Cargar'",
                                        "access online", "setPreReadActions 526 528 529", "setMenuItems"}));
    EXPECT_EQ(download.back(), "available");

    const std::vector<std::string> upload = recorded(item::upload_variables);
    ASSERT_GE(upload.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(upload.begin(), upload.begin() + 5),
              (std::vector<std::string>{"label ''",
                                        "label '&Download Menu  |de|&Downloadmen\xFC  |fr|Menu &Download  |it|Menu "
                                        "Scar&ica  |es|&Men\xFA Descargar'",
                                        "access online", "setPreWriteActions 645 532 640", "setMenuItems"}));
    // 546 is upload's last entry; the post-write list follows it, then "available".
    EXPECT_EQ(std::vector<std::string>(upload.end() - 3, upload.end()),
              (std::vector<std::string>{"add 546", "setPostWriteActions 645", "available"}));

    // The host's menu holds the same lists, new at each request.
    auto m = menu(item::upload_variables);
    // A second calculation on the same object must still leave three pre-write ids and one
    // post-write id.
    calc.calcAttributes(0, m.get());
    ASSERT_NE(m->preWriteActions(), nullptr);
    ASSERT_NE(m->postWriteActions(), nullptr);
    EXPECT_EQ(m->preWriteActions()->size(), 3u);
    EXPECT_EQ(m->postWriteActions()->size(), 1u);
    // Upload has no pre-read list, while download's three pre-read ids are the 526, 528 and 529
    // recorded above.
    EXPECT_EQ(m->preReadActions(), nullptr);
    EXPECT_EQ(menu(item::download_variables)->preReadActions()->size(), 3u);
}

// The same object is recalculated: 3 fixed entries with 220 at 0, 3 + 8 = 11 for function 5, and 3
// + 3 = 6 for function 4.
TEST_F(ConditionalMenus, AValueChangedBetweenRequestsChangesTheEntriesOfTheNextRequest) {
    auto m = menu(item::OnlineDialog_set_function_param);
    EXPECT_EQ(entriesOf(*m).size(), 3u);
    host.setValue(item::manu_relay_function, CDDCommonVariant(5));
    calc.calcAttributes(0, m.get());
    EXPECT_EQ(entriesOf(*m).size(), 11u);
    host.setValue(item::manu_relay_function, CDDCommonVariant(4));
    calc.calcAttributes(0, m.get());
    EXPECT_EQ(entriesOf(*m).size(), 6u);
}

TEST(MenusThroughTheReferenceHost, TheDumpShowsTheEntriesActionsAndReadsOfAConditionalMenu) {
    // The output matches the cases above. 473 with function 4 lists the fixed three plus 239 to
    // 241. 531 with mode 2 lists upload without 206, 210 and 536, with the mode-2 reads.
    HostRun run = ddhost({"dump", "--reads", "--set", "220=4", "473", "--set", "203=2", "531"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The dump's labels carry two-byte UTF-8 sequences, such as \xC3\xBC, where the recorded label
    // calls carry a single byte, such as \xFC.
    EXPECT_EQ(run.out,
              "{\"id\": 473, \"name\": \"OnlineDialog_set_function_param\", \"kind\": \"menu\", \"available\": true, "
              "\"label\": \"Function settings  |de|Einstellungen  |fr|Param\xC3\xA8tres  |it|Impostazioni\", "
              "\"access\": \"online\", \"items\": [{\"id\": 219, \"readOnly\": true}, {\"id\": 220, \"readOnly\": true}, "
              "{\"id\": 221, \"readOnly\": false}, {\"id\": 239, \"readOnly\": false}, {\"id\": 240, \"readOnly\": false}, "
              "{\"id\": 241, \"readOnly\": false}], \"valid\": true, \"reads\": [220], \"validityReads\": []}\n"
              "{\"id\": 531, \"name\": \"upload_variables\", \"kind\": \"menu\", \"available\": true, "
              "\"label\": \"&Download Menu  |de|&Downloadmen\xC3\xBC  |fr|Menu &Download  |it|Menu Scar&ica  "
              "|es|&Men\xC3\xBA Descargar\", \"access\": \"online\", \"items\": [{\"id\": 635, \"readOnly\": false}, "
              "{\"id\": 130, \"readOnly\": false}, {\"id\": 153, \"readOnly\": false}, {\"id\": 154, \"readOnly\": false}, "
              "{\"id\": 155, \"readOnly\": false}, {\"id\": 203, \"readOnly\": false}, {\"id\": 207, \"readOnly\": false}, "
              "{\"id\": 209, \"readOnly\": false}, {\"id\": 213, \"readOnly\": false}, {\"id\": 268, \"readOnly\": false}, "
              "{\"id\": 269, \"readOnly\": false}, {\"id\": 270, \"readOnly\": false}, {\"id\": 276, \"readOnly\": false}, "
              "{\"id\": 277, \"readOnly\": false}, {\"id\": 275, \"readOnly\": false}, {\"id\": 546, \"readOnly\": false}], "
              "\"preWriteActions\": [645, 532, 640], \"postWriteActions\": [645], \"valid\": true, \"reads\": [203, 203, 209, 275, 554], \"validityReads\": []}\n");
}
