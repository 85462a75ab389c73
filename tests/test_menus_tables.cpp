// The parameter tables: every online twin against its offline counterpart,
// with the twin rule applied here to what the host receives, and the facts
// of the tables' hierarchy.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/menu_test_support.h"

using namespace menu_test;

namespace {

// True when `text` ends with `tail`. A tail longer than the text is rejected before `compare` is
// reached, so a short name never matches "_ONLINE".
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The item whose DD name is `name`; 0 when none has it. The twins are found
// by the naming rule, independently of the table that makes them.
std::int32_t itemNamed(std::string_view name) {
    // Ids run from 1 to itemTableSize - 1. Catalogue entries with no name are skipped, so a null
    // name is never compared.
    for (std::int32_t id = 1; id < itemTableSize; ++id)
        if (catalogueEntry(id).name != nullptr && name == catalogueEntry(id).name) return id;
    return 0;
}

// What a twin has beyond the rule.
struct Beyond {
    // The rule receives the id the counterpart lists, not the twin's own id, together with the
    // counterpart's mark. It returns the mark the twin must carry. For a listed menu, that id is
    // the offline menu's.
    std::function<bool(std::int32_t id, bool counterpartMark)> readOnly{};  // empty: as the counterpart
    std::string label{};                                                  // empty: as the counterpart
    // When set, every add of the counterpart is dropped, and these calls go in just before
    // "available".
    std::vector<std::string> entries{};                                   // empty: as the rule makes them
};

// Builds a readOnly rule that ignores the counterpart's mark: an entry is marked exactly when its
// listed id is in `ids`. So only({}) clears every mark the counterpart had.
std::function<bool(std::int32_t, bool)> only(std::set<std::int32_t> ids) {
    return [ids](std::int32_t id, bool) { return ids.count(id) != 0; };
}

}  // namespace

// For each online menu, rewrites the counterpart's recorded calls by the twin rule and compares
// the result with the twin's own recorded calls.
TEST_F(Menus, EachOnlineTwinIsItsOfflineCounterpartUnderTheRuleAndTheListedExceptions) {
    using namespace item;
    // Twins missing from this map get a default Beyond through operator[] below. That default
    // keeps the counterpart's marks, labels and entries as the rule makes them.
    std::map<std::string, Beyond> beyond = {
        {"Tab_s_QZ_Device_Matrix_v1_ONLINE", {only({})}},
        {"Tab_s_QZ_Device_Matrix_v3_ONLINE", {only({manu_relay_limit_switch_state})}},
        {"Tab_s_QZ_Device_Matrix_v4_ONLINE", {only({manu_relay_limit_switch_state})}},
        {"Tab_s_QZ_Device_Matrix_v5_ONLINE", {only({manu_conc_tab_status})}},
        {"Tab_s_QZ_Device_Matrix_v6_ONLINE", {only({})}},
        {"Tab_s_QZ_Device_Matrix_v8_ONLINE", {only({})}},
        {"Tab_m_QZ_Device_Matrix_v8_ONLINE", {[](std::int32_t id, bool) { return id != manu_alarm_enable_code; }}},
        {"Tab_s_QZ_Device_Matrix_v9_ONLINE", {only({manu_s_version_enabled, manu_cleaning_function_enabled})}},
        {"Tab_m_QZ_Device_Matrix_v9_ONLINE",
         {{}, "", addReadOnly(547) + addReadOnly(548) + addReadOnly(549) + addReadOnly(550) + addReadOnly(551) +
                      addReadOnly(552) + addReadOnly(553) + addReadOnly(278) + addReadOnly(279)}},
        {"Tab_m_PA_Profil_ONLINE", {{}, "", adds({590})}},
        {"DTM_online_root_menu", {{}, "Online"}},
    };

    int twins = 0;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        if (!isItemOfKind(id, objectKindMenu)) continue;
        const std::string name = catalogueEntry(id).name;
        // Only menus whose name ends in "_ONLINE", plus the online root menu, count as twins.
        if (!endsWith(name, "_ONLINE") && name != "DTM_online_root_menu") continue;
        ++twins;
        const std::string counterpart =
            name == "DTM_online_root_menu" ? "DTM_offline_root_menu" : name.substr(0, name.size() - 7);
        const Beyond& extra = beyond[name];

        std::vector<std::string> expected;
        for (const std::string& call : recorded(itemNamed(counterpart))) {
            if (call == "access offline") {
                expected.push_back("access online");
            } else if (call.rfind("label '", 0) == 0 && call != "label ''" && !extra.label.empty()) {
                // A non-empty label is replaced only when the twin has its own; the empty "label
                // ''" call is kept as recorded.
                expected.push_back("label '" + extra.label + "'");
            } else if (call.rfind("add ", 0) == 0) {
                if (!extra.entries.empty()) continue;
                // The call reads "add <id>" with an optional " q1=true" suffix carrying the mark;
                // stoi stops at the first space.
                const std::int32_t listed = std::stoi(call.substr(4));
                const bool mark = endsWith(call, " q1=true");
                std::int32_t now = listed;
                // A listed menu must appear as its online twin, while listed non-menu ids stay as
                // they are. The ASSERT below stops the test at the first listed menu without a
                // twin.
                if (isItemOfKind(listed, objectKindMenu)) now = itemNamed(std::string(catalogueEntry(listed).name) + "_ONLINE");
                ASSERT_NE(now, 0) << name << ": " << catalogueEntry(listed).name << " has no twin";
                const bool markNow = extra.readOnly ? extra.readOnly(listed, mark) : mark;
                expected.push_back("add " + std::to_string(now) + (markNow ? " q1=true" : ""));
            } else if (call == "getMenuItems") {
                // With replacement entries, the twin records no getMenuItems call either.
                if (extra.entries.empty()) expected.push_back(call);
            } else if (call == "available") {
                // Replacement entries go just before "available", since the counterpart's adds
                // were skipped above.
                expected.insert(expected.end(), extra.entries.begin(), extra.entries.end());
                expected.push_back(call);
            } else {
                expected.push_back(call);
            }
        }
        EXPECT_EQ(recorded(id), expected) << name;
        // Besides its calls, the built menu itself must report online access.
        EXPECT_EQ(menu(id)->access(), std::optional(accessOnline)) << name;
    }
    // The twin count is fixed, so a new, renamed or lost online menu changes it.
    EXPECT_EQ(twins, 34);
}

// Collects the ids marked read-only in any Tab_s_ online table. The set must be exactly these
// eight, so a mark gained or lost anywhere fails.
TEST_F(Menus, OnlineSpecialistTabsMarkOnlyTheirFewReadOnlyParameters) {
    std::set<std::int32_t> marked;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        // Non-menu ids get an empty name, so the prefix test rejects them without reading their
        // catalogue name.
        const std::string name = isItemOfKind(id, objectKindMenu) ? catalogueEntry(id).name : "";
        if (name.rfind("Tab_s_", 0) != 0 || !endsWith(name, "_ONLINE")) continue;
        for (const Listed& entry : entriesOf(*menu(id)))
            if (entry.readOnly) marked.insert(entry.id);
    }
    EXPECT_EQ(marked, (std::set<std::int32_t>{537, 258, 278, 279, 193, 282, 555, 150}));
}

// Gathers every id any menu lists, then the ids of both tab tables. The tables that no menu lists
// must be exactly these eleven.
TEST_F(Menus, TablesListedByNoMenuAreTheRootsAndTheFewNamed) {
    std::set<std::int32_t> listed;
    std::set<std::int32_t> tables;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        if (!isItemOfKind(id, objectKindMenu)) continue;
        for (const Listed& entry : entriesOf(*menu(id))) listed.insert(entry.id);
    }
    for (const char* table : {"offline", "online"}) {
        // The two names only pick each table in turn; the set keeps an id found twice only once.
        const std::span<const MenuRow> rows = std::string(table) == "offline" ? std::span<const MenuRow>(offlineTabMenus)
                                                                              : std::span<const MenuRow>(onlineTabMenus);
        for (const MenuRow& row : rows) tables.insert(row.id);
    }
    std::set<std::int32_t> unlisted;
    for (std::int32_t id : tables)
        if (listed.count(id) == 0) unlisted.insert(id);
    // The tables hold 36 + 34 = 70 rows, so 70 distinct ids means no id repeats within or across
    // them.
    EXPECT_EQ(tables.size(), 70u);
    EXPECT_EQ(unlisted, (std::set<std::int32_t>{591, 489, 490, 101, 502, 534, 664, 592, 583, 584, 564}));
}
