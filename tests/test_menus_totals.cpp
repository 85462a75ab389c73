// The menus as a whole: counts taken from all rows against the device
// description's own totals, so that a row lost, doubled or mistyped shows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/menu_test_support.h"

using namespace menu_test;

namespace {

// Running counts over menu rows. Each field adds one per row or per node, so the same rows always
// give the same totals.
struct Totals {
    // entries and readOnly count the Entry nodes of every row, conditional ones included;
    // menusWithReadOnly counts rows with at least one mark.
    int rows = 0, entries = 0, variables = 0, menus = 0, methods = 0, readOnly = 0, menusWithReadOnly = 0;
    int online = 0, offline = 0, accessBeforeLabels = 0, separators = 0, menusWithSeparators = 0;
    int withoutEntries = 0, withHelp = 0, oneBlankLabels = 0, actionLists = 0, actionEntries = 0, menusWithActions = 0;
    int eq = 0, ne = 0, gt = 0, otherLeaves = 0, selects = 0, cases = 0;
    // These repeat the row counts only for rows with no If or Select node.
    int staticMenus = 0, staticEntries = 0, staticReadOnly = 0;
    // Every id an Entry node names, separators included, counted once however many rows list it.
    std::set<std::int32_t> referenced;
};

// Walks each row's nodes once and sums per row in locals before folding them into the totals. This
// lets the per-row counts, such as menusWithSeparators, see the whole row.
Totals count(const std::vector<const MenuRow*>& rows) {
    Totals t;
    for (const MenuRow* row : rows) {
        ++t.rows;
        int entries = 0, readOnly = 0, separators = 0;
        bool conditional = false;
        for (const MenuNode& node : row->entries) {
            switch (node.kind) {
                case NodeKind::Entry:
                    ++entries;
                    t.referenced.insert(node.value);
                    // The bool mark adds 0 or 1.
                    readOnly += node.readOnly;
                    separators += node.value == item::SEPARATOR;
                    // Worked: in the test below, 785 + 112 + 42 = 939, the entry total.
                    if (isItemOfKind(node.value, objectKindVariable)) ++t.variables;
                    if (isItemOfKind(node.value, objectKindMenu)) ++t.menus;
                    if (isItemOfKind(node.value, objectKindMethod)) ++t.methods;
                    break;
                case NodeKind::If:
                    conditional = true;
                    for (const Cond& leaf : node.condition) {
                        // Only leaf conditions are counted, so a compound condition adds its
                        // leaves and not itself.
                        if (!isLeaf(leaf)) continue;
                        if (leaf.op == CondOp::Eq) ++t.eq;
                        else if (leaf.op == CondOp::Ne) ++t.ne;
                        else if (leaf.op == CondOp::Gt) ++t.gt;
                        else ++t.otherLeaves;
                    }
                    break;
                // A Select makes the row conditional; a Case node is only counted and does not.
                case NodeKind::Select: conditional = true; ++t.selects; break;
                case NodeKind::Case: ++t.cases; break;
                default: break;
            }
        }
        t.entries += entries;
        t.readOnly += readOnly;
        t.menusWithReadOnly += readOnly > 0;
        t.separators += separators;
        t.menusWithSeparators += separators > 0;
        t.withoutEntries += entries == 0;
        (row->access == accessOnline ? t.online : t.offline)++;
        t.accessBeforeLabels += row->accessAt == AccessAt::BeforeLabels;
        t.withHelp += row->help != nullptr;
        // Counts labels of exactly one blank; empty labels are not counted here.
        t.oneBlankLabels += std::string(row->label) == " ";
        int lists = 0;
        // The three action lists are taken in turn: lists counts the non-empty ones, and
        // actionEntries counts all their ids.
        for (auto list : {row->preReadActions, row->preWriteActions, row->postWriteActions}) {
            lists += !list.empty();
            t.actionEntries += static_cast<int>(list.size());
        }
        t.actionLists += lists;
        t.menusWithActions += lists > 0;
        // A row with no If or Select node lists the same entries in every state.
        if (!conditional) {
            ++t.staticMenus;
            t.staticEntries += entries;
            t.staticReadOnly += readOnly;
        }
    }
    return t;
}

}  // namespace

// Worked: 73 online + 58 offline = 131 rows, and 131 - 128 static = 3 conditional menus. Their 939
// - 763 = 176 entries equal the relay dialog's 36 plus the transfer menus' 140.
TEST(MenuTotals, AllRowsTogetherHoldTheDeviceDescriptionsTotals) {
    const Totals t = count(allRows());
    EXPECT_EQ(t.rows, 131);
    EXPECT_EQ(t.entries, 939);
    EXPECT_EQ(t.variables, 785);
    EXPECT_EQ(t.menus, 112);
    EXPECT_EQ(t.methods, 42);
    EXPECT_EQ(t.readOnly, 301);
    EXPECT_EQ(t.menusWithReadOnly, 47);
    EXPECT_EQ(t.online, 73);
    EXPECT_EQ(t.offline, 58);
    EXPECT_EQ(t.accessBeforeLabels, 42);
    EXPECT_EQ(t.separators, 8);
    EXPECT_EQ(t.menusWithSeparators, 4);
    EXPECT_EQ(t.withoutEntries, 3);
    EXPECT_EQ(t.withHelp, 2);
    EXPECT_EQ(t.oneBlankLabels, 5);
    EXPECT_EQ(t.actionLists, 3);
    EXPECT_EQ(t.actionEntries, 7);
    EXPECT_EQ(t.menusWithActions, 2);
    // Since 31 + 12 + 2 = 45, otherLeaves must be 0.
    EXPECT_EQ(t.eq + t.ne + t.gt + t.otherLeaves, 45);
    EXPECT_EQ(t.eq, 31);
    EXPECT_EQ(t.ne, 12);
    EXPECT_EQ(t.gt, 2);
    EXPECT_EQ(t.selects, 2);
    EXPECT_EQ(t.cases, 10);
    EXPECT_EQ(t.staticMenus, 128);
    EXPECT_EQ(t.staticEntries, 763);
    // 301 - 297 = 4 marks in conditional rows, which is the relay function dialog's 4 in the group
    // test.
    EXPECT_EQ(t.staticReadOnly, 297);
    EXPECT_EQ(t.referenced.size(), 286u);
}

// The six groups add up to the whole: 19 + 39 + 36 + 34 + 1 + 2 = 131 rows, and 115 + 102 + 276 +
// 270 + 36 + 140 = 939 entries.
TEST(MenuTotals, EachGroupHoldsItsOwnShare) {
    struct Case {
        const char* group;
        std::span<const MenuRow> rows;
        int rowCount, entries, variables, menus, methods, readOnly;
    };
    const Case cases[] = {
        {"application menus", applicationMenus, 19, 115, 57, 25, 33, 0},
        {"online dialogs", onlineDialogMenus, 39, 102, 71, 22, 9, 15},
        {"offline tables", offlineTabMenus, 36, 276, 243, 33, 0, 184},
        {"online tables", onlineTabMenus, 34, 270, 238, 32, 0, 98},
        {"relay function dialog", relayFunctionMenus, 1, 36, 36, 0, 0, 4},
        {"transfer menus", transferMenus, 2, 140, 140, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<const MenuRow*> rows;
        // count takes pointers, so each group's span is turned into pointers to its rows.
        for (const MenuRow& row : c.rows) rows.push_back(&row);
        const Totals t = count(rows);
        EXPECT_EQ(t.rows, c.rowCount) << c.group;
        EXPECT_EQ(t.entries, c.entries) << c.group;
        EXPECT_EQ(t.variables, c.variables) << c.group;
        EXPECT_EQ(t.menus, c.menus) << c.group;
        EXPECT_EQ(t.methods, c.methods) << c.group;
        EXPECT_EQ(t.readOnly, c.readOnly) << c.group;
    }
}

// A multiset keeps duplicates, so a menu with two rows gives count 2 and fails.
TEST_F(Menus, EveryMenuOfTheCatalogueHasExactlyOneRow) {
    std::multiset<std::int32_t> rowIds;
    for (const MenuRow* row : allRows()) rowIds.insert(row->id);
    int menusInCatalogue = 0;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        if (!isItemOfKind(id, objectKindMenu)) continue;
        ++menusInCatalogue;
        EXPECT_EQ(rowIds.count(id), 1u) << catalogueEntry(id).name;
        EXPECT_TRUE(menu(id)->access().has_value()) << catalogueEntry(id).name;  // calculated, not a placeholder
    }
    // 131 catalogue menus and 131 rows, each menu found once, leave no row for an id outside the
    // catalogue's menus.
    EXPECT_EQ(menusInCatalogue, 131);
    EXPECT_EQ(rowIds.size(), 131u);
}
