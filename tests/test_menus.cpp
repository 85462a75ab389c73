// Menus: the order of fillMenu's calls on the host's menu, its blocks and
// reads on a tree of its own, and the static menus as the host sees them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/calculator_access.h"
#include "tests/menu_test_support.h"

using namespace menu_test;

// ----------------------------------------------------------- the routine

TEST_F(Menus, CallsComeInTheOrderOfTheRoutineWithTheAccessWhereEachRowPutsIt) {
    // The literal is split after each \xFC because a hex escape keeps taking hex digits, and 'c'
    // is one, so "\xFCcksetzen" would not be one escape followed by letters.
    const std::string masterReset = "Master Reset  |de|R\xFC" "cksetzen  |fr|Remise \xE0 z\xE9ro  |it|Reset  |es|Reset maestro";
    const std::string masterResetHelp =
        "Commands the field device electronics to reset.  |de|Bewirkt ein R\xFC" "cksetzen der Feldger\xE4te-Elektronik.  "
        "|fr|Commande la remise \xE0 z\xE9ro du syst\xE8me \xE9lectronique de l'appareil de terrain.  "
        "|it|Genera un reset della parte elettronica degli apparecchi di campo.  "
        "|es|Efect\xFA" "a un reset de la electr\xF3nica del aparato de campo.";
    // One row's expectation: the menu id and the whole log its fill leaves, in order.
    struct Case {
        std::int32_t menu;
        std::vector<std::string> calls;
    };
    // The cases fix where each row puts its access call relative to the label pair, which is
    // always an empty label and then the text. Each case ends in "available", and setMenuItems
    // comes before any entry.
    const std::vector<Case> cases = {
        // no entries: access, labels, an empty list, the mark
        {item::Page_MRS_actual_MRS,
         {"label ''", "label 'Actual MRS  |de|Aktueller MBU  |fr|MRS actuelle  |it|MRS attuale'", "access online",
          "setMenuItems", "available"}},
        // a label of one blank is no empty label
        {item::Menu_CommError_Delay,
         std::vector<std::string>{"access offline", "label ''", "label ' '", "setMenuItems"} + adds({44, 45}) +
             std::vector<std::string>{"available"}},
        // a label without blanks before its tag is put exactly so
        {item::DTM_Reset_menu,
         std::vector<std::string>{"label ''", "label 'Reset|de|Reset'", "access online", "setMenuItems"} + adds({280}) +
             std::vector<std::string>{"available"}},
        {item::DTM_observe_menu,
         std::vector<std::string>{"access online", "label ''", "label 'Observe  |de| Beobachten'", "setMenuItems"} +
             adds({201, 208, 202}) + std::vector<std::string>{"available"}},
        // help after the label, access before both
        {item::OnlineDialog_reset,
         std::vector<std::string>{"access offline", "label ''", "label '" + masterReset + "'", "help ''",
                                  "help '" + masterResetHelp + "'", "setMenuItems"} +
             adds({146, 95, 96, 97}) + std::vector<std::string>{"available"}},
        // only the read-only entry gets a qualification call
        {item::Page_set_temperature_absolute,
         std::vector<std::string>{"label ''",
                                  "label 'Set absolute temperature  |de|Absolute Temperatur setzen  |fr|Temp\xE9rature "
                                  "absolute  |it|Temperatura assoluta'",
                                  "access online", "setMenuItems"} +
             adds({215}) + addReadOnly(217) + std::vector<std::string>{"available"}},
        {item::Page_set_temperature_relative,
         std::vector<std::string>{"label ''",
                                  "label 'Set offset of temperature  |de|Temperaturoffset setzen  |fr|Offset "
                                  "Temperature  |it|Offset de temperatura'",
                                  "access online", "setMenuItems"} +
             addReadOnly(215) + adds({217}) + std::vector<std::string>{"available"}},
    };
    // The whole log is compared, so an extra, missing or moved call fails the case; the catalogue
    // name labels the failure.
    for (const Case& c : cases) EXPECT_EQ(recorded(c.menu), c.calls) << catalogueEntry(c.menu).name;
}

// Sweeps every menu that has a row, not just chosen cases, so a new row breaking the label or help
// pattern fails here.
TEST_F(Menus, OnlyTheMasterResetDialogAndItsPageGetHelpCallsAndEveryMenuItsLabelTwice) {
    // Ids start at 1; ids that are not menus, or have no row, are skipped.
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        if (!isItemOfKind(id, objectKindMenu) || rowOf(id) == nullptr) continue;
        auto m = menu(id);
        const bool withHelp = id == item::OnlineDialog_reset || id == item::Page_reset;
        // ASSERT rather than EXPECT, so the indexing below never runs on a shorter list.
        ASSERT_EQ(m->help().puts().size(), withHelp ? 2u : 0u) << id;
        if (withHelp) {
            EXPECT_EQ(m->help().puts()[0], "") << id;
        }
        // Two label puts per fill: the first is empty, the second is the row's text.
        ASSERT_EQ(m->label().puts().size(), 2u) << id;
        EXPECT_EQ(m->label().puts()[0], "") << id;
        EXPECT_NE(m->label().puts()[1], "") << id;
        EXPECT_EQ(m->attributesAvailable(), std::optional<bool>(true)) << id;
    }
}

// A tree of the routine's own: blocks nested three deep, an ELSE, a SELECT
// whose cases repeat a constant, and one without an equal case.
namespace tree {
// Single-leaf conditions; an If over one of these reads its variable once.
inline constexpr Cond mode0[] = {Eq(item::manu_mode, 0)};
inline constexpr Cond pidMode0[] = {Eq(item::manu_relay_PID_mode, 0)};
// All(2) heads the next two leaves joined by and. The tree test shows the second Ne is read only
// when the first holds.
inline constexpr Cond lockNot2Or5[] = {All(2), Ne(item::manu_alarm_enable_code, 2), Ne(item::manu_alarm_enable_code, 5)};
// Any(2) joins its two leaves by or. The first leaf being true stops the walk before the second
// variable is read.
inline constexpr Cond monitoringAbove2OrCurrent[] = {Any(2), Gt(item::manu_check_monitoring_enabled, 2),
                                                      Eq(item::manu_current_input_enabled, 1)};
// Indentation mirrors nesting. The relay_function SELECT has Case(3) twice, and only the first is
// taken. The relay_number SELECT has only Case(7), so any other value adds nothing.
inline constexpr MenuNode nodes[] = {
    Entry(item::manu_meas_value_main),
    If(mode0),
        Entry(item::manu_unit_display_conductivity),
        Select(item::manu_relay_function),
            Case(1), ReadOnly(item::manu_relay_pv_switch_on),
            Case(3), Entry(item::manu_relay_PID_Kp),
                If(pidMode0), Entry(item::manu_relay_PID_pulse_period), Else, Entry(item::manu_relay_PID_pulse_freq), End,
            Case(3), Entry(item::manu_relay_PID_Tn),
        End,
    Else,
        If(lockNot2Or5), ReadOnly(item::manu_check_threshold_low), End,
    End,
    Select(item::manu_relay_number), Case(7), Entry(item::manu_relay_enabled), End,
    If(monitoringAbove2OrCurrent), Entry(item::manu_check_low_alarm_time_max), End,
    Entry(item::manu_check_limit_value),
};
// The action lists print their ids in list order in the head calls below.
inline constexpr std::int32_t preRead[] = {item::pre_read_download_variables};
inline constexpr std::int32_t preWrite[] = {item::post_write_upload_variables_lock, item::pre_write_dependencies};
inline constexpr std::int32_t postWrite[] = {item::post_write_upload_variables_lock};
// AfterLabels puts "access online" after both label calls, as the head in the tree test expects.
inline constexpr MenuRow row{.id = 0, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "T",
                             .entries = nodes, .preReadActions = preRead, .preWriteActions = preWrite,
                             .postWriteActions = postWrite};
// Checked at compile time, so a malformed tree breaks the build before any test runs.
static_assert(wellFormed(row));

// Rows that are not well formed.
inline constexpr MenuNode unclosed[] = {If(mode0), Entry(item::manu_mode)};
// An Else outside any block.
inline constexpr MenuNode strayElse[] = {Entry(item::manu_mode), Else};
// A SELECT whose first child is not a Case.
inline constexpr MenuNode selectWithoutCase[] = {Select(item::manu_mode), Entry(item::manu_mode), End};
// An entry whose item wellFormed rejects, like the one named `command`.
inline constexpr MenuNode command[] = {Entry(item::read_manu_relay_number)};
// A condition on a menu item is rejected, even with an empty body.
inline constexpr Cond onMenu[] = {Eq(item::Menu_File, 1)};
inline constexpr MenuNode conditionOnMenu[] = {If(onMenu), End};
// Nine cases under one SELECT are rejected.
inline constexpr MenuNode nineCases[] = {Select(item::manu_mode), Case(1), Case(2), Case(3), Case(4), Case(5),
                                         Case(6), Case(7), Case(8), Case(9), End};
// A variable given as an action.
inline constexpr std::int32_t variableAsAction[] = {item::manu_mode};
// Builds a minimal row around one entry list and, optionally, post-write actions. Every other
// field is fixed, so each assert below tests one fault alone.
constexpr MenuRow with(std::span<const MenuNode> entries, std::span<const std::int32_t> actions = {}) {
    return {.id = 0, .access = accessOnline, .accessAt = AccessAt::AfterLabels, .label = "x", .entries = entries,
            .postWriteActions = actions};
}
static_assert(!wellFormed(with(unclosed)) && !wellFormed(with(strayElse)) && !wellFormed(with(selectWithoutCase)));
static_assert(!wellFormed(with(command)) && !wellFormed(with(conditionOnMenu)) && !wellFormed(with(nineCases)));
// An empty row is well formed, so empty entries are not the fault in the other cases.
static_assert(!wellFormed(with({}, variableAsAction)) && wellFormed(with({})));
}  // namespace tree

TEST_F(Menus, BlocksNestAndReadOnlyWhatTheWalkReachesInOrder) {
    using namespace item;
    // Labels, then access (AfterLabels), then the read and write actions, then setMenuItems. The
    // walked entries sit between head and tail.
    const std::vector<std::string> head = {"label ''", "label 'T'", "access online",
                                           "setPreReadActions 526", "setPreWriteActions 645 532", "setMenuItems"};
    const std::vector<std::string> tail = {"setPostWriteActions 645", "available"};
    struct Case {
        const char* what;
        // Item id to value, set before the walk; every other id is 0, because each case resets
        // what it set.
        std::map<std::int32_t, int> values;
        std::vector<std::string> entries;
        // Ids in the order the walk reads them; repeats count, since a variable is read once per
        // leaf.
        std::vector<std::int32_t> reads;
    };
    // Trace for "nothing set". mode0 holds, so the conductivity entry is added. The relay_function
    // SELECT is read, sees 0 and matches no Case. The outer Else is skipped unread. The
    // relay_number SELECT matches no Case(7). Neither Any leaf holds. The last entry closes the
    // walk. Result: five reads and three adds.
    const std::vector<Case> cases = {
        {"nothing set: mode 0, no case equal",
         {}, adds({201, 206, 546}), {203, 220, 283, 543, 554}},
        {"case 1",
         {{220, 1}}, adds({201, 206}) + addReadOnly(222) + adds({546}), {203, 220, 283, 543, 554}},
        {"case 3, the first of two equal cases, with its inner IF",
         {{220, 3}}, adds({201, 206, 231, 236, 546}), {203, 220, 235, 283, 543, 554}},
        {"inner ELSE",
         {{220, 3}, {235, 1}}, adds({201, 206, 231, 237, 546}), {203, 220, 235, 283, 543, 554}},
        {"outer ELSE, && true after two reads",
         {{203, 1}}, adds({201}) + addReadOnly(541) + adds({546}), {203, 275, 275, 283, 543, 554}},
        {"outer ELSE, && false after one read",
         {{203, 1}, {275, 2}}, adds({201, 546}), {203, 275, 283, 543, 554}},
        {"|| true at its first leaf, and a second SELECT's case",
         {{203, 4}, {275, 5}, {283, 7}, {543, 3}}, adds({201, 221, 544, 546}), {203, 275, 275, 283, 543}},
        {"|| true at its second leaf",
         {{203, 4}, {275, 5}, {543, 2}, {554, 1}}, adds({201, 544, 546}), {203, 275, 275, 283, 543, 554}},
    };
    for (const Case& c : cases) {
        // Values go in before clearLog, so the log holds only what the walk does.
        for (auto [id, value] : c.values) host.setValue(id, CDDCommonVariant(value));
        host.clearLog();
        // The second argument is the context; the next check requires every read to carry it.
        EXPECT_EQ(recorded(tree::row, 9), head + c.entries + tail) << c.what;
        EXPECT_EQ(host.valueReads, c.reads) << c.what;
        EXPECT_EQ(host.valueReadContexts, std::vector<int>(c.reads.size(), 9)) << c.what;
        // Back to 0, so each case starts from the same defaults.
        for (auto [id, value] : c.values) host.setValue(id, CDDCommonVariant(0));
    }
}

TEST_F(Menus, AFailingReadLeavesWithTheEntriesAddedSoFarAndReleasesWhatWasRead) {
    // A mode of 1 sends the walk into the outer Else, through the two-leaf && and its read-only
    // entry, before the relay_number SELECT.
    host.setValue(item::manu_mode, CDDCommonVariant(1));
    // Throws only on the SELECT's read; every earlier read succeeds.
    host.beforeValueRead = [](std::int32_t id) {
        if (id == item::manu_relay_number) throw std::runtime_error("read failed");
    };
    RecordingMenu m;
    {
        ItemContext ctx(0, host, registeredDefinitions(calc), calc);
        // The extra parentheses stop the comma in the template arguments from splitting the macro
        // argument.
        EXPECT_THROW((fillMenu<RecordingMenu, RecordingItem>(ctx, m, tree::row)), std::runtime_error);
    }
    // The read that throws still appears in the log, as the last entry.
    EXPECT_EQ(host.valueReads, (std::vector<std::int32_t>{203, 275, 275, 283}));
    // The last call is the read-only add made before the throw. No setPostWriteActions or
    // "available" follows.
    EXPECT_EQ(m.calls.back(), "add 541 q1=true");
}

// menu() fills once. calcAttributes fills the same object again, so the entries must equal a
// single fill's, not pile up.
TEST_F(Menus, AMenuAskedTwiceOnOneObjectGetsFreshListsNotLongerOnes) {
    for (std::int32_t id : {item::Menu_File, item::OnlineDialog_reset, item::Page_MRS_setup}) {
        auto once = menu(id);
        auto twice = menu(id);
        calc.calcAttributes(0, twice.get());
        EXPECT_EQ(entriesOf(*twice), entriesOf(*once)) << id;
        // Two fills at two label puts each make four puts, yet the value stays that of one fill.
        EXPECT_EQ(twice->label().puts().size(), 4u) << id;
        EXPECT_EQ(twice->label().value(), once->label().value()) << id;
    }
}

// The host's menu gets its entries as a copy of a list prepared once where
// its row has no block; the walk of the row is what that list must hold, and
// each entry and action must name the very definition the module registered.
TEST_F(Menus, TheHostsMenuHoldsWhatTheWalkOfItsRowAddsWithTheRegisteredDefinitions) {
    // Matches on name and kind against the definition registered at the same id.
    const auto sameDefinition = [&](const CDDDefinition& d) {
        const CDDDefinition& registered = registeredDefinitions(calc)[d.getID()];
        return d.getName() == registered.getName() && d.getKind() == registered.getKind();
    };
    for (const MenuRow* row : allRows()) {
        const char* name = catalogueEntry(row->id).name;
        std::vector<Listed> walked;
        for (const std::string& call : recorded(*row))
            if (call.rfind("add ", 0) == 0) walked.push_back({std::stoi(call.substr(4)), call.ends_with(" q1=true")});
        const auto m = menu(row->id);
        EXPECT_EQ(entriesOf(*m), walked) << name;
        for (const CDDMenuItem& entry : m->getMenuItems()->items()) EXPECT_TRUE(sameDefinition(entry.getDefinition())) << name;
        for (const CDDDefinitionList* actions : {m->preReadActions(), m->preWriteActions(), m->postWriteActions()}) {
            // A null list means the row has no actions of that kind.
            if (actions == nullptr) continue;
            for (const CDDDefinition& action : actions->items()) EXPECT_TRUE(sameDefinition(action)) << name;
        }
        // The label's value must be the row's label text after CStrPP.
        EXPECT_EQ(m->label().value(), CStrPP(row->label)) << name;
    }
}

// ---------------------------------------------------------- static menus

TEST_F(Menus, StaticMenusReadNothingAndGiveTheSameMenuWhateverTheValues) {
    // Menus whose content depends on values are left out; every other row must not depend on them.
    const std::set<std::int32_t> conditional = {item::OnlineDialog_set_function_param, item::download_variables,
                                                item::upload_variables};
    int checked = 0;
    for (const MenuRow* row : allRows()) {
        const std::int32_t id = row->id;
        if (conditional.count(id) != 0) continue;
        host.clearLog();
        const std::string before = json(*menu(id));
        // Every listed variable is set to 3 and the menu is filled in context 5. The JSON must not
        // change, and no value may be read.
        for (std::int32_t v : {203, 209, 210, 220, 235, 275, 278, 279, 283, 543, 554})
            host.setValue(v, CDDCommonVariant(3));
        const std::string after = json(*menu(id, 5));
        for (std::int32_t v : {203, 209, 210, 220, 235, 275, 278, 279, 283, 543, 554})
            host.setValue(v, CDDCommonVariant(0));
        EXPECT_EQ(after, before) << catalogueEntry(row->id).name;
        EXPECT_TRUE(host.valueReads.empty()) << catalogueEntry(row->id).name;
        ++checked;
    }
    // A floor, so a shrinking allRows() or a growing exclusion set fails.
    EXPECT_GE(checked, 58);
}

TEST_F(Menus, SeparatorsAreItemsOfTheirOwnAtTheirPlaces) {
    struct Case {
        std::int32_t menu;
        std::size_t size;
        std::vector<std::size_t> separatorPositions;  // counted from 1
    };
    // For example, Menu_File has 13 entries with separators at 2, 4, 6 and 12.
    for (const Case& c : {Case{item::Menu_File, 13, {2, 4, 6, 12}}, Case{item::Menu_Help, 7, {3, 5}},
                          Case{item::Menu_S_Options, 4, {3}}, Case{item::OnlineDialog_select_relay_function, 6, {4}}}) {
        const std::vector<Listed> entries = entriesOf(*menu(c.menu));
        ASSERT_EQ(entries.size(), c.size) << c.menu;
        std::vector<std::size_t> positions;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].id == item::SEPARATOR) positions.push_back(i + 1);
        EXPECT_EQ(positions, c.separatorPositions) << c.menu;
    }
}

TEST_F(Menus, MenusThatShareTheirContentAndTheReadOnlyMarksOfTheDialogPages) {
    using namespace item;
    // Compares the JSON only from the "available" key onward; the text before it may differ
    // between the two menus.
    EXPECT_EQ(json(*menu(DTM_trend_menu)).substr(json(*menu(DTM_trend_menu)).find("\"available\"")),
              json(*menu(DTM_observe_menu)).substr(json(*menu(DTM_observe_menu)).find("\"available\"")));
    EXPECT_EQ(entriesOf(*menu(DTM_diagnosis_menu)), entriesOf(*menu(OnlineWindow_diagnosis)));
    EXPECT_EQ(entriesOf(*menu(Page_reset)), entriesOf(*menu(OnlineDialog_reset)));
    EXPECT_EQ(menu(Page_reset)->help().value(), menu(OnlineDialog_reset)->help().value());

    struct Case {
        std::int32_t menu;
        std::vector<Listed> entries;
    };
    // The cases pin read-only marks entry by entry. Menu_Help lists 59 twice, so repeated entries
    // are kept, not merged.
    const std::vector<Case> cases = {
        {Page_conc_table_general, {{250, false}, {251, false}, {252, false}, {253, false}}},
        {Page_conc_table_edit,
         {{252, true}, {253, true}, {254, false}, {255, false}, {256, false}, {257, false}, {258, true}}},
        {Page_alpha_table_general, {{261, false}, {262, false}}},
        {Page_alpha_table_edit, {{261, true}, {262, true}, {263, false}, {264, false}, {265, false}, {266, true}}},
        {Page_diagnosis_general,
         {{130, true}, {143, false}, {144, false}, {145, false}, {141, false}, {142, false}, {155, true}, {192, false}}},
        {Page_diagnosis_status, {{146, true}, {147, true}}},
        {Page_alarm_status, {{271, true}, {272, false}, {273, false}, {274, false}}},
        {Menu_Help, {{80, false}, {81, false}, {59, false}, {79, false}, {59, false}, {84, false}, {85, false}}},
        {Page_CommError_General, {{44, false}, {45, false}, {43, false}, {56, false}, {55, false}, {54, false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(entriesOf(*menu(c.menu)), c.entries) << c.menu;
}

TEST_F(Menus, AccessAndItsPlaceAsEachMenuHasThem) {
    // Rows with offline access; every other row must have online access.
    const std::set<std::int32_t> offline = {
        46, 47, 48, 49, 50, 51, 52, 53, 57, 68, 69, 74, 78, 86, 87, 88,               // application menus
        93, 94, 115, 448, 449, 450,                                                   // dialogs and pages
        99, 100, 101, 102, 103, 156, 157, 489, 490, 491, 492, 493, 494, 495, 496, 497,  // offline tables
        498, 499, 500, 502, 503, 505, 506, 508, 510, 511, 512, 513, 515, 516, 517, 518,
        533, 534, 591, 664};
    // Rows whose access call comes before the label pair rather than after it.
    const std::set<std::int32_t> accessBeforeLabels = {
        46, 47, 48, 49, 50, 51, 52, 53, 57, 68, 69, 73, 74, 78, 86, 87, 88,  // application menus
        92, 93, 94, 115, 448, 449, 450, 593, 594,                            // dialogs and pages
        99, 100, 101, 102, 103, 156, 157, 591,                               // offline tables
        589, 578, 590, 579, 582, 580, 581, 592};                             // their online twins
    // A set literal drops a duplicate, so the counts catch a repeated or lost id.
    ASSERT_EQ(offline.size(), 58u);
    ASSERT_EQ(accessBeforeLabels.size(), 42u);
    for (const MenuRow* row : allRows()) {
        const std::int32_t id = row->id;
        const std::vector<std::string> calls = recorded(*row);
        const std::string access = offline.count(id) ? "access offline" : "access online";
        const bool before = accessBeforeLabels.count(id) != 0;
        // At least four calls, so indices 0 to 2 below stay in range.
        ASSERT_GE(calls.size(), 4u) << catalogueEntry(row->id).name;
        // With access first, the log is access, then empty label. Otherwise it is empty label,
        // text label, then access at index 2.
        EXPECT_EQ(calls[before ? 0 : 2], access) << catalogueEntry(row->id).name;
        EXPECT_EQ(calls[before ? 1 : 0], "label ''") << catalogueEntry(row->id).name;
        // The access stored on the filled menu must match the one in the log.
        EXPECT_EQ(menu(id)->access(), std::optional(offline.count(id) ? accessOffline : accessOnline)) << catalogueEntry(row->id).name;
    }
}
