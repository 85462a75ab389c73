// Validity of variables, menus and methods: which items each state makes
// valid, which values are read for it and in which order, and the answers to
// identifiers that an operation does not hold.
//
// Identifiers are written as numbers on purpose, so that the expectations do
// not come from the module's own tables. The controlling variables:
// 203 manu_mode, 209 manu_measurement_temperature, 210
// manu_temperature_compensation, 219 manu_relay_select_relay, 220
// manu_relay_function, 235 manu_relay_PID_mode, 271
// manu_alarm_error_code_select, 278 manu_s_version_enabled, 279
// manu_cleaning_function_enabled, 283 manu_relay_number, 539
// manu_check_threshold_enabled, 543 manu_check_monitoring_enabled, 547
// manu_current_control_stop, 552 manu_current_PID_influence, 554
// manu_current_input_enabled.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "abi/host_interfaces.h"
#include "frame/calculator.h"
#include "tests/calculator_access.h"
#include "tests/registered_calculator.h"
#include "host/fake_host.h"
#include "items/validity/validity_table.h"

namespace {

using Reads = std::vector<std::int32_t>;
using Values = std::vector<std::pair<std::int32_t, int>>;

// These are the variables that conditions read. given() zeroes each of them, so no case inherits a
// value from the one before it.
const std::int32_t controllingVariables[] = {203, 209, 210, 219, 220, 235, 271, 278,
                                             279, 283, 539, 543, 547, 552, 554};

// The 33 relay items.
std::set<std::int32_t> relayItems() {
    // Holds 537 and 538 plus 219 to 249 inclusive: 2 + 31 = 33 ids.
    std::set<std::int32_t> items{537, 538};
    for (std::int32_t id = 219; id <= 249; ++id) items.insert(id);
    return items;
}

// Inclusive at both ends, so range(250, 258) holds nine ids.
std::set<std::int32_t> range(std::int32_t first, std::int32_t last) {
    std::set<std::int32_t> items;
    for (std::int32_t id = first; id <= last; ++id) items.insert(id);
    return items;
}

// A union of the parts; an id present in several parts appears once.
std::set<std::int32_t> join(std::initializer_list<std::set<std::int32_t>> parts) {
    std::set<std::int32_t> all;
    for (const auto& part : parts) all.insert(part.begin(), part.end());
    return all;
}

// Renders values as "id=value " pairs for failure messages, for example "220=3 283=4 ".
std::string describe(const Values& values) {
    std::string text;
    for (const auto& [id, value] : values) text += std::to_string(id) + "=" + std::to_string(value) + " ";
    return text;
}

// host and calc come from RegisteredCalculator; each test reconfigures the host's values through
// given().
struct VariableValidity : RegisteredCalculator {
    // Every request passes this context; EveryReadCarriesTheRequestsContext checks that each read
    // reaches the host with it.
    static constexpr int context = 31;
    // Every controlling variable 0, then `values`.
    void given(const Values& values) {
        for (std::int32_t id : controllingVariables) host.setValue(id, CDDCommonVariant(0));
        for (const auto& [id, value] : values) host.setValue(id, CDDCommonVariant(value));
    }
    // Asks variable `id`'s validity on a fresh log.
    bool valid(std::int32_t id) {
        // Clearing first makes valueReads and errors describe this one request only.
        host.clearLog();
        // A fresh CDDVariable is built from the registered definition for id on every call.
        CDDVariable variable(registeredDefinitions(calc)[id]);
        return calc.calcVariableValidity(context, &variable);
    }
    std::set<std::int32_t> validAmong(const std::set<std::int32_t>& items) {
        std::set<std::int32_t> result;
        for (std::int32_t id : items)
            if (valid(id)) result.insert(id);
        return result;
    }

    struct Case {
        Values values;
        std::int32_t item;
        bool valid;
        Reads reads;
    };
    // For each case, the answer, the exact sequence of ids read (repeats included) and the absence
    // of errors must all match.
    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            given(c.values);
            EXPECT_EQ(valid(c.item), c.valid) << "item " << c.item << " with " << describe(c.values);
            EXPECT_EQ(host.valueReads, c.reads) << "item " << c.item << " with " << describe(c.values);
            EXPECT_TRUE(host.errors.empty());
        }
    }
};

}  // namespace

// ------------------------------------------------- constant and unconditional

TEST_F(VariableValidity, EveryMenuMethodAndUnconditionalVariableIsValidWithoutARead) {
    given({});
    int menus = 0, methods = 0, validUnread = 0, invalidUnread = 0, conditional = 0;
    // Ids 1 to 664 are walked, and each is classified by its catalogued kind.
    for (std::int32_t id = 1; id <= 664; ++id) {
        const CatalogueEntry& entry = catalogueEntry(id);
        host.clearLog();
        if (entry.kind == objectKindMenu || entry.kind == objectKindMethod) {
            // Both objects are built, but only the one matching the entry's kind is asked.
            CDDMenu menu(registeredDefinitions(calc)[id]);
            CDDMethod method(registeredDefinitions(calc)[id]);
            bool answer = entry.kind == objectKindMenu ? calc.calcMenuValidity(context, &menu)
                                                       : calc.calcMethodValidity(context, &method);
            EXPECT_TRUE(answer) << id;
            (entry.kind == objectKindMenu ? menus : methods)++;
        } else if (entry.kind == objectKindVariable) {
            bool answer = valid(id);
            // A variable whose answer needed any read counts as conditional. The rest are split by
            // their fixed answer.
            if (!host.valueReads.empty()) ++conditional;
            else (answer ? validUnread : invalidUnread)++;
        }
        EXPECT_TRUE(host.errors.empty()) << id;
    }
    EXPECT_EQ(menus, 131);
    EXPECT_EQ(methods, 66);
    EXPECT_EQ(validUnread, 161);  // 160 without condition and __VEK__FDTLogingLocation
    EXPECT_EQ(invalidUnread, 1);  // dummy
    EXPECT_EQ(conditional, 69);

    // Both answers are fixed, so neither may cause a read.
    EXPECT_TRUE(valid(646));
    EXPECT_FALSE(valid(447));
    EXPECT_TRUE(host.valueReads.empty());
}

// --------------------------------------------- measurement, tables and alarm

TEST_F(VariableValidity, MeasurementParametersFollowTheModeTemperatureAndCompensation) {
    // Each case states the item's answer and the reads it takes. For example, with 209=1, item 212
    // is valid and item 202 is not. In concentration mode (203=1), the mode alone decides, so 210
    // is never read.
    check({
        // Temperature as a fixed value: only the process temperature.
        {{{209, 1}}, 202, false, {209}},
        {{{209, 1}}, 212, true, {209}},
        {{{209, 1}}, 215, false, {209}},
        {{{209, 1}}, 217, false, {209}},
        // Measured, also from a value outside 1 to 4: the reverse.
        {{{209, 2}}, 202, true, {209}},
        {{{209, 4}}, 212, false, {209}},
        {{{209, 0}}, 215, true, {209}},
        {{{209, 9}}, 217, true, {209}},
        {{{209, 9}}, 212, false, {209}},
        // Inductive mode.
        {{{203, 0}}, 206, true, {203}},
        {{{203, 0}}, 210, true, {203}},
        {{{203, 0}, {210, 1}}, 211, true, {203, 210}},
        {{{203, 0}, {210, 2}}, 211, false, {203, 210}},
        // Concentration mode: none of the three, compensation never read.
        {{{203, 1}, {210, 1}}, 206, false, {203}},
        {{{203, 1}, {210, 1}}, 210, false, {203}},
        {{{203, 1}, {210, 1}}, 211, false, {203}},
        // A mode without enumerator.
        {{{203, 2}}, 206, false, {203}},
        {{{203, 2}}, 210, true, {203}},
        {{{203, 2}, {210, 1}}, 211, true, {203, 210}},
        {{{203, 2}, {210, 3}}, 211, false, {203, 210}},
    });
}

TEST_F(VariableValidity, TheSixteenTableAndPcsAlarmItemsFollowTheSVersionEachReadingItAfresh) {
    // 250 to 258 (nine) plus 261 to 267 (seven) gives the 16 items.
    const std::set<std::int32_t> sVersionItems = join({range(250, 258), range(261, 267)});
    ASSERT_EQ(sVersionItems.size(), 16u);
    // Only 278=1 enables them; 2 acts like 0. Each item reads 278 once, afresh, with nothing
    // carried over from the previous item.
    for (int enabled : {0, 1, 2}) {
        given({{278, enabled}});
        for (std::int32_t id : sVersionItems) {
            EXPECT_EQ(valid(id), enabled == 1) << id << " with 278=" << enabled;
            EXPECT_EQ(host.valueReads, (Reads{278})) << id;
        }
    }
}

TEST_F(VariableValidity, TheCleaningTriggerReadsTheCodeOnceWhateverItIs) {
    // These 15 codes make item 274 valid; each case still reads 271 exactly once.
    for (int code : {57, 59, 61, 63, 64, 65, 66, 67, 68, 69, 70, 152, 155, 156, 157}) {
        given({{271, code}});
        EXPECT_TRUE(valid(274)) << code;
        EXPECT_EQ(host.valueReads, (Reads{271})) << code;
    }
    // Neighbouring codes, zero, a negated code and a far value are all invalid.
    for (int code : {58, 62, 71, 153, 0, -57, 1000}) {
        given({{271, code}});
        EXPECT_FALSE(valid(274)) << code;
        EXPECT_EQ(host.valueReads, (Reads{271})) << code;
    }
    // A code given as a long or a double compares by value as well.
    host.setValue(271, CDDCommonVariant(157L));
    EXPECT_TRUE(valid(274));
    host.setValue(271, CDDCommonVariant(64.0));
    EXPECT_TRUE(valid(274));
    // The text "57" never equals a number, so the item is invalid.
    host.setValue(271, CDDCommonVariant("57"));
    EXPECT_FALSE(valid(274));

    // The codes are compared in the device's order: 57 first, 157 last.
    ItemContext ctx(context, host, registeredDefinitions(calc), calc);
    host.setValue(271, CDDCommonVariant(57));
    // choose returns the matching code's position in the table: 57 is at position 0 and 157 at
    // position 14.
    EXPECT_EQ(choose(ctx, 271, device::cleaningTriggerCodes), 0);
    host.setValue(271, CDDCommonVariant(157));
    EXPECT_EQ(choose(ctx, 271, device::cleaningTriggerCodes), 14);
}

// manu_meas_value_temp_ref (536) is valid under manu_alpha_value's condition.
TEST_F(VariableValidity, TheReferenceTemperatureIsValidWithTheAlphaValue) {
    check({
        {{{203, 0}, {210, 1}}, 536, true, {203, 210}},
        {{{203, 2}, {210, 1}}, 536, true, {203, 210}},
        {{{203, 0}, {210, 0}}, 536, false, {203, 210}},
        {{{203, 0}, {210, 3}}, 536, false, {203, 210}},
        {{{203, 1}, {210, 1}}, 536, false, {203}},
    });
}

// ------------------------------------------ relay, limit check, current input

TEST(ValidityTable, TheFortyFourRelayLimitAndCurrentRowsShareFifteenConditions) {
    // Rows that share a condition point at the same storage, so counting distinct data() addresses
    // counts distinct conditions.
    std::set<const Cond*> conditions;
    std::set<std::int32_t> items;
    for (const validity::ValidityRow& row : validity::relayRows) {
        EXPECT_EQ(row.valid.rule, validity::Rule::When) << catalogueEntry(row.id).name;
        conditions.insert(row.valid.condition.data());
        items.insert(row.id);
    }
    // The 33 relay items, four limit items and 547 to 553 (seven) make the 44 rows.
    EXPECT_EQ(items, join({relayItems(), {541, 542, 544, 545}, range(547, 553)}));
    EXPECT_EQ(conditions.size(), 15u);
}

TEST_F(VariableValidity, WithoutARelayNoRelayItemIsValid) {
    // With relay number 283 at 0, every function leaves all 33 relay items invalid.
    for (int function : {0, 1, 2, 3, 4, 5}) {
        given({{283, 0}, {220, function}, {219, 2}, {235, 0}, {279, 1}});
        EXPECT_TRUE(validAmong(relayItems()).empty()) << "function " << function;
    }
    // Read order differs by item: 219 and 221 read only 283, while 222 reads 220 first and stops,
    // because function 3 already rules it out.
    check({
        {{{283, 0}, {220, 3}}, 219, false, {283}},
        {{{283, 0}, {220, 3}}, 221, false, {283}},
        {{{283, 0}, {220, 3}}, 222, false, {220}},
        {{{283, 0}, {220, 3}}, 230, false, {220, 283}},
    });
}

TEST_F(VariableValidity, TheRelayFunctionMakesExactlyItsItemsValid) {
    // These three are valid under any function once a relay exists.
    const std::set<std::int32_t> always = {219, 220, 221};
    struct Case {
        Values values;
        std::set<std::int32_t> valid;
    } cases[] = {
        {{{220, 1}}, {219, 220, 221, 222, 224, 226, 227, 228, 537}},
        {{{220, 2}}, {219, 220, 221, 223, 225, 226, 227, 229, 537}},
        {{{220, 3}, {235, 0}}, join({always, range(230, 236), {238, 538}})},
        {{{220, 3}, {235, 1}}, join({always, range(230, 235), {237, 538}})},
        {{{220, 3}, {235, 2}}, join({always, range(230, 235), {538}})},
        {{{220, 4}}, join({always, range(239, 241)})},
        {{{220, 5}, {219, 2}, {279, 1}}, join({always, range(242, 249)})},
        {{{220, 5}, {219, 1}, {279, 1}}, always},
        {{{220, 5}, {219, 2}, {279, 0}}, always},
        {{{220, 0}}, always},
        {{{220, 6}}, always},
        {{{220, -1}}, always},
    };
    for (const Case& c : cases) {
        Values values = c.values;
        // Every case adds relay number 4, so the relay-number check never decides the answer.
        values.emplace_back(283, 4);
        given(values);
        EXPECT_EQ(validAmong(relayItems()), c.valid) << describe(values);
    }
    // Any relay number but 0 counts.
    given({{283, 1}, {220, 4}});
    EXPECT_TRUE(valid(239));
    given({{283, -1}, {220, 4}});
    EXPECT_TRUE(valid(239));
}

TEST_F(VariableValidity, RelayConditionsReadInTheirOrderAndStopAtTheDecidingLeaf) {
    // Evaluation stops at the leaf that decides. For example, for 227 with function 2, the first
    // arm reads 220 and fails, the second arm reads 220 again and matches, and then 283 is read.
    // For 226 with function 0, both arms fail and 283 is never read.
    check({
        {{{283, 4}}, 220, true, {283}},
        {{{220, 1}, {283, 4}}, 222, true, {220, 283}},
        {{{220, 2}, {283, 4}}, 222, false, {220}},
        {{{220, 2}, {283, 4}}, 229, true, {220, 283}},
        {{{220, 1}, {283, 0}}, 229, false, {220}},
        // Either limit switch: the second arm reads the function again.
        {{{220, 1}, {283, 4}}, 226, true, {220, 283}},
        {{{220, 2}, {283, 4}}, 227, true, {220, 220, 283}},
        {{{220, 2}, {283, 0}}, 537, false, {220, 220, 283}},
        {{{220, 0}, {283, 4}}, 226, false, {220, 220}},
        {{{220, 3}, {283, 4}}, 538, true, {220, 283}},
        // The PID mode is read only under the controller, the relay number last.
        {{{220, 3}, {235, 0}, {283, 4}}, 236, true, {220, 235, 283}},
        {{{220, 3}, {235, 1}, {283, 4}}, 238, false, {220, 235}},
        {{{220, 4}, {235, 0}, {283, 4}}, 236, false, {220}},
        {{{220, 3}, {235, 1}, {283, 0}}, 237, false, {220, 235, 283}},
        {{{220, 4}, {283, 4}}, 241, true, {220, 283}},
        // Cleaning: selected relay, function, cleaning switch, relay number.
        {{{219, 2}, {220, 5}, {279, 1}, {283, 4}}, 242, true, {219, 220, 279, 283}},
        {{{219, 2}, {220, 5}, {279, 1}, {283, 0}}, 249, false, {219, 220, 279, 283}},
        {{{219, 2}, {220, 5}, {279, 0}, {283, 4}}, 245, false, {219, 220, 279}},
        {{{219, 2}, {220, 4}, {279, 1}, {283, 4}}, 246, false, {219, 220}},
        {{{219, 3}, {220, 5}, {279, 1}, {283, 4}}, 248, false, {219}},
    });
}

TEST_F(VariableValidity, LimitChecksReadTheirSettingOnceForEveryComparisonMade) {
    // The number of reads equals the comparisons made up to the first match. For example, 539=3
    // matches on the second comparison after two reads, while 539=0 fails all four comparisons
    // after four reads.
    check({
        {{{539, 0}}, 541, false, {539, 539, 539, 539}},
        {{{539, 0}}, 542, false, {539, 539, 539, 539}},
        {{{539, 1}}, 541, true, {539}},
        {{{539, 1}}, 542, false, {539, 539, 539, 539}},
        {{{539, 2}}, 542, true, {539}},
        {{{539, 3}}, 541, true, {539, 539}},
        {{{539, 3}}, 542, true, {539, 539}},
        {{{539, 4}}, 541, true, {539, 539, 539}},
        {{{539, 4}}, 542, false, {539, 539, 539, 539}},
        {{{539, 5}}, 541, false, {539, 539, 539, 539}},
        {{{539, 5}}, 542, true, {539, 539, 539}},
        {{{539, 6}}, 541, true, {539, 539, 539, 539}},
        {{{539, 6}}, 542, true, {539, 539, 539, 539}},
        {{{543, 1}}, 544, false, {543, 543, 543, 543}},
        {{{543, 2}}, 545, false, {543, 543, 543, 543}},
        {{{543, 3}}, 544, true, {543}},
        {{{543, 3}}, 545, true, {543}},
        {{{543, 5}}, 545, true, {543, 543, 543}},
        {{{543, 6}}, 544, true, {543, 543, 543, 543}},
        {{{543, 6}}, 545, true, {543, 543, 543, 543}},
    });
}

TEST_F(VariableValidity, CurrentInputItemsFollowTheInputAndItsTwoSwitches) {
    // A disabled input (0, 2 or -1) invalidates all seven items after one read of 554, and the two
    // switches are never read.
    for (int enabled : {0, 2, -1}) {
        given({{554, enabled}, {547, 1}, {552, 1}});
        for (std::int32_t id = 547; id <= 553; ++id) {
            EXPECT_FALSE(valid(id)) << id << " with 554=" << enabled;
            EXPECT_EQ(host.valueReads, (Reads{554})) << id;
        }
    }
    // 547 and 552 depend only on 554; 548 to 551 also read 547, and 553 also reads 552.
    check({
        {{{554, 1}, {547, 0}}, 547, true, {554}},
        {{{554, 1}, {547, 0}}, 552, true, {554}},
        {{{554, 1}, {547, 0}}, 548, false, {554, 547}},
        {{{554, 1}, {547, 0}}, 551, false, {554, 547}},
        {{{554, 1}, {547, 1}}, 549, true, {554, 547}},
        {{{554, 1}, {547, 1}}, 550, true, {554, 547}},
        {{{554, 1}, {552, 1}}, 553, true, {554, 552}},
        {{{554, 1}, {552, 0}}, 553, false, {554, 552}},
    });
}

// -------------------------------------------------------- reads and requests

TEST_F(VariableValidity, EachComparisonUsesItsOwnReadOfTheValue) {
    given({{220, 3}, {283, 4}});
    int functionReads = 0;
    // Switches the function from 3 to 2 just before its second read.
    host.beforeValueRead = [&](std::int32_t id) {
        if (id == 220 && ++functionReads == 2) host.setValue(220, CDDCommonVariant(2));
    };
    // The first arm sees 3 and fails; the second arm sees the new value 2 and matches. This shows
    // that each comparison uses its own read.
    EXPECT_TRUE(valid(226));
    EXPECT_EQ(host.valueReads, (Reads{220, 220, 283}));
}

TEST_F(VariableValidity, RepeatedRequestsReadAlikeAndFollowAChangeInBetween) {
    // A second identical request repeats the same reads, so nothing is cached between requests.
    given({{219, 2}, {220, 5}, {279, 1}, {283, 4}});
    EXPECT_TRUE(valid(244));
    Reads first = host.valueReads;
    EXPECT_TRUE(valid(244));
    EXPECT_EQ(host.valueReads, first);
    EXPECT_EQ(first, (Reads{219, 220, 279, 283}));

    // With the cleaning switch at 0, the answer becomes false and 283 is no longer read.
    host.setValue(279, CDDCommonVariant(0));
    EXPECT_FALSE(valid(244));
    EXPECT_EQ(host.valueReads, (Reads{219, 220, 279}));
}

TEST_F(VariableValidity, EveryReadCarriesTheRequestsContext) {
    given({{219, 2}, {220, 5}, {279, 1}, {283, 4}});
    valid(242);
    // All four reads of 242's condition carry context 31.
    EXPECT_EQ(host.valueReadContexts, (std::vector<int>(4, context)));
}

TEST_F(VariableValidity, AFailingHostLeavesTheEvaluationWithoutAnAnswerOrAReport) {
    given({{219, 2}, {220, 5}, {279, 1}, {283, 4}});
    // A throw on reading 279 must pass out of the request. Reads stop at 279, and no error is
    // logged.
    host.beforeValueRead = [](std::int32_t id) {
        if (id == 279) throw std::runtime_error("device gone");
    };
    EXPECT_THROW(valid(242), std::runtime_error);  // the two values read are released (sanitizer build)
    EXPECT_EQ(host.valueReads, (Reads{219, 220, 279}));
    EXPECT_TRUE(host.errors.empty());

    host.beforeValueRead = nullptr;
    // When the host returns no value, a conditional item throws HostResultMissing.
    host.nullValue = true;
    EXPECT_THROW(valid(274), HostResultMissing);
    EXPECT_TRUE(valid(203));  // an unconditional variable needs no value
}

// ----------------------------------------------------------------- dispatch

TEST_F(VariableValidity, AnItemOfEveryOtherKindIsReportedWithItsOwnName) {
    using Operation = bool (AttributeCalculationInterface::*)(int, CDDObject*);
    // Pairs a validity operation with the kind it accepts and the error prefix it reports for any
    // other kind.
    struct Op {
        Operation call;
        enumDDObjectKind kind;
        const char* text;
    } const operations[] = {
        {&AttributeCalculationInterface::calcVariableValidity, objectKindVariable,
         ":   0,  0 : illegal object ID (calculate Variable validity) for object "},
        {&AttributeCalculationInterface::calcMenuValidity, objectKindMenu,
         ":   0,  0 : illegal object ID (calculate Menu validity) for object "},
        {&AttributeCalculationInterface::calcMethodValidity, objectKindMethod,
         ":   0,  0 : illegal object ID (calculate Method validity) for object "},
    };
    // One item of each kind: variable, command, menu, method, refresh, unit, block.
    const std::pair<std::int32_t, const char*> items[] = {
        {203, "manu_mode"},       {113, "read_phys_software_rev_numeric"}, {664, "_VEKGSD_channel_module_setup"},
        {58, "std_Save"},         {259, "refresh_concentration_table"},    {456, "unit_main_value"},
        {116, "physical_block"},
    };
    for (const Op& op : operations) {
        for (const auto& [id, name] : items) {
            // The item of the operation's own kind is skipped; every other item must be rejected.
            if (catalogueEntry(id).kind == op.kind) continue;
            std::string expected = std::string(op.text) + name;
            host.clearLog();
            // Every item is wrapped as a CDDVariable, so rejection must follow the registered
            // definition's kind, not the C++ type of the object.
            CDDVariable object(registeredDefinitions(calc)[id]);
            EXPECT_FALSE((calc.*op.call)(context, &object)) << id;
            // Exactly one error is expected: the operation's prefix followed by the item's name,
            // with no value reads.
            EXPECT_EQ(host.errors, (std::vector<std::string>{expected})) << id;
            EXPECT_TRUE(host.valueReads.empty()) << id;
        }
    }
}
