// The scalar variables with fixed attributes: the routine's steps and their
// order, the base attributes of each type, literal kinds, texts as bytes,
// the handling words and the write lock.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "tests/calculator_access.h"
#include "tests/registered_calculator.h"
#include "frame/calculator.h"
#include "host/fake_host.h"
#include "items/item_index.h"
#include "items/variables/scalar_rows.h"

namespace {

using namespace variables::scalar;
using Strings = std::vector<std::string>;
using Ids = std::vector<std::int32_t>;
using Handlings = std::vector<std::pair<enumDDHandling, bool>>;


// Fixture on RegisteredCalculator, which supplies the `calc` and `host` used below. Every helper
// starts from the registered definitions, so a test sees the object as registration left it and
// not as an earlier case changed it.
struct ScalarVariables : RegisteredCalculator {
    // Item `id` calculated on a fresh object, as a host asks for it.
    CDDVariable calculate(std::int32_t id) {
        // A new object per call, so puts from earlier cases in the same test cannot pile up on it.
        CDDVariable variable(registeredDefinitions(calc)[id]);
        // Runs the calculator's whole attribute routine, the path a host takes, instead of
        // applying a single row; the first argument is 0 in every call in this file.
        calc.calcAttributes1(0, &variable);
        return variable;
    }
    // `row` applied by the routine to `variable`.
    void applyRow(CDDVariable& variable, const ScalarRow& row) {
        // The context ties the fake host, the registered definitions and the calculator together,
        // so a row's rules read their values from `host` as in a real calculation.
        ItemContext ctx(0, host, registeredDefinitions(calc), calc);
        // Applying a row directly lets a test hand in an edited row, such as a moved placement or
        // probe rules, that the registered tables do not hold.
        apply(ctx, variable, row);
    }
    static const ScalarRow& rowOf(std::int32_t id) {
        // Casts the index entry's row pointer to ScalarRow, so it is only meaningful for ids whose
        // entry is a scalar row; the real-row test calls it with scalar ids only.
        return *static_cast<const ScalarRow*>(itemIndexEntry(id)->row);
    }
};

// What had been put on the probed variable when a probe ran.
struct Snapshot {
    // Counts of puts, not texts, so a step that has already put an empty string still shows: a
    // reset plus a value gives 2.
    std::size_t labels, helps, units, handlings;
    // Presence flags; the type-dependent ones read false while the variable has no type info yet.
    bool classes, type, size, scaling, rangeNo, defaultValue, min, max, preEdit;
    // Display-format puts: 1 after the base "%u", 2 once the display rule has added its case text.
    std::size_t displays;
    // Defaulted comparison so EXPECT_EQ can compare whole vectors of snapshots.
    bool operator==(const Snapshot&) const = default;
};
// Prints every field by name, so gtest shows which field of a mismatching snapshot differs.
std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "labels " << s.labels << " helps " << s.helps << " units " << s.units << " handlings "
               << s.handlings << " classes " << s.classes << " type " << s.type << " size " << s.size
               << " scaling " << s.scaling << " rangeNo " << s.rangeNo << " default " << s.defaultValue
               << " min " << s.min << " max " << s.max << " preEdit " << s.preEdit << " displays " << s.displays;
}
Snapshot snapshot(const CDDVariable& v) {
    // `t` is null before the type step has run, so each type field below is guarded and an early
    // probe records false or 0.
    const CDDType* t = v.getTypeInfo();
    return {v.label().puts().size(), v.help().puts().size(), v.unit().puts().size(), v.handlingPuts().size(),
            v.classes().isPut(), t != nullptr, t && t->size().has_value(), t && t->scalingFactor().has_value(),
            t && t->maxRangeNo().has_value(), t && t->defaultValue().has_value(), t && !t->minValues().empty(),
            t && !t->maxValues().empty(), v.getPreEditActions() != nullptr,
            t ? t->displayFormat().puts().size() : 0};
}

// The variable a probe looks at, and what each probe saw, in order.
const CDDVariable* probed = nullptr;
// One snapshot per probe call, in call order; tests clear it before applying a row. It is a global
// because the probes are plain functions with nothing captured.
std::vector<Snapshot> seen;

// Stands in for the default, minimum and maximum rules: it records what the probed variable holds
// at that moment, then gives the step a value to put.
const CDDCommonVariant& probeValue(ItemContext& ctx, CDDCommonVariant& work) {
    // `probed` has to point at the variable being calculated before the row is applied.
    seen.push_back(snapshot(*probed));
    (void)ctx;
    // The result lives in the caller's `work`, so the returned reference stays valid after this
    // call.
    work = CDDCommonVariant(5);
    return work;
}
// Stands in for the handling rule and records the state at that moment; the tests do not check
// what its result leads to.
bool probeHandling(ItemContext&) {
    seen.push_back(snapshot(*probed));
    return true;
}
// A single case for value 0 with text "x"; the order test expects "x" as the second display put,
// so this case is the one taken.
inline constexpr FormatCase probeCases[] = {{0, "x"}};
// This rule reads manu_format_display, and that read fires host.beforeValueRead, which is how the
// order test sees when the format step runs.
inline constexpr FormatRule probeFormat{.variable = item::manu_format_display, .cases = probeCases, .noMatch = "y"};
// A one-entry pre-edit list, so the snapshot's preEdit flag turns true at the step that puts it.
inline constexpr std::int32_t probeActions[] = {item::meth_set_pv_upper_limit};

}  // namespace

// ---------------------------------------------------------------- the routine

TEST_F(ScalarVariables, StepsRunInTheirOrderAndAMovedStepMovesAlone) {
    // Every rule of one row reports what was already put when it ran: the
    // default, minimum, maximum, display format (by its read) and handling.
    ScalarRow row{.id = item::VEK_dummy_16bit, .size = 2, .unit = "s", .edit = "3u",
                  .handling = Rule, .label = "L", .help = "H", .defaultRule = probeValue, .minRule = probeValue,
                  .maxRule = probeValue, .displayRule = &probeFormat, .handlingRule = probeHandling,
                  .preEditActions = probeActions};
    //                    lab hlp unt hnd  cls   type  size  scal  range  dflt   min    max    pre    disp
    const Snapshot atDefault{2, 2, 2, 0, true, true, true, true, true, false, false, false, false, 1};
    // Each later expected snapshot is the earlier one plus whatever the step in between put.
    Snapshot atMin = atDefault, atMax = atDefault, atFormat = atDefault, atHandling = atDefault;
    // By the time the minimum rule runs, the default has been put.
    atMin.defaultValue = true;
    // By the maximum rule, the default and the minimum.
    atMax.defaultValue = atMax.min = true;
    // The format is read after all three value rules have put their results.
    atFormat.defaultValue = atFormat.min = atFormat.max = true;
    // In the usual order the handling rule runs last, after everything the format probe saw.
    atHandling = atFormat;
    // By then the rule's "x" has joined the base display format.
    atHandling.displays = 2;
    // The pre-edit actions are put before the handling rule.
    atHandling.preEdit = true;
    atHandling.handlings = 2;  // the reset, before the rule

    // One placement and the five snapshots it must yield: at the default, minimum, maximum, format
    // read and handling rule.
    struct Case {
        Placement placement;
        std::vector<Snapshot> expected;
    };
    // UnitAfterDefault: the unit is still missing at the three value rules.
    Snapshot unitLate[4] = {atDefault, atMin, atMax, atFormat};
    // Units start at 0 in all four snapshots before the last one is corrected.
    for (Snapshot& s : unitLate) s.units = 0;
    // Two unit puts, the reset and the row's "s", just as the label and help show 2.
    unitLate[3].units = 2;  // put after the limits, before the formats
    // HandlingAfterClasses: the value and format probes each already see the handling puts.
    Snapshot handlingEarly[4] = {atDefault, atMin, atMax, atFormat};
    // The moved handling rule runs right after the classes: label, help and classes are there, but
    // no unit, no type and no display format.
    Snapshot handlingRuleEarly = atDefault;
    handlingRuleEarly.units = 0;
    handlingRuleEarly.type = handlingRuleEarly.size = handlingRuleEarly.scaling = handlingRuleEarly.rangeNo = false;
    handlingRuleEarly.displays = 0;
    // Only the two reset puts are in place when the rule itself runs.
    handlingRuleEarly.handlings = 2;
    for (Snapshot& s : handlingEarly) s.handlings = 4;  // reset and write, read
    // When the unit step moves, the handling rule sees no difference, because the unit is already
    // put by the time the rule runs in either order.
    Snapshot unitLateHandling = atHandling;
    const Case cases[] = {
        {Usual, {atDefault, atMin, atMax, atFormat, atHandling}},
        {UnitAfterDefault, {unitLate[0], unitLate[1], unitLate[2], unitLate[3], unitLateHandling}},
        {HandlingAfterClasses, {handlingRuleEarly, handlingEarly[0], handlingEarly[1], handlingEarly[2], handlingEarly[3]}},
    };
    // Each placement runs on a fresh object built from manu_hold_time's definition; the row's own
    // id is the one given in the literal above.
    for (const Case& c : cases) {
        row.placement = c.placement;
        CDDVariable variable(registeredDefinitions(calc)[item::manu_hold_time]);
        // Points the probes at this iteration's object before the row is applied.
        probed = &variable;
        seen.clear();
        // The hook fires when the display rule reads its variable; it supplies the fourth
        // snapshot, since the format step has no probe of its own.
        host.beforeValueRead = [&](std::int32_t) { seen.push_back(snapshot(variable)); };
        applyRow(variable, row);
        // The enum is printed as an int so a failure names the placement.
        EXPECT_EQ(seen, c.expected) << "placement " << static_cast<int>(c.placement);
        // Whatever the order, the end state is the same: attributes available, display "%u" then
        // "x", edit "%u" then the row's "3u".
        EXPECT_EQ(variable.attributesAvailable(), std::optional<bool>(true));
        EXPECT_EQ(putsOf(variable.getTypeInfo()->displayFormat()), (Strings{"%u", "x"}));
        EXPECT_EQ(putsOf(variable.getTypeInfo()->editFormat()), (Strings{"%u", "3u"}));
    }
    // Cleared because the lambda refers to the loop's variable by reference.
    host.beforeValueRead = nullptr;
}

// Every label list starts with an empty put, and a second put follows only when the row has a
// label, even an empty or blank one; help is put, reset first, only when the row has one.
TEST_F(ScalarVariables, LabelIsAlwaysPutEmptyFirstAndHelpOnlyWhereTheRowHasOne) {
    struct Case {
        std::int32_t id;
        // Every put in order, as putsOf returns them.
        Strings labels, helps;
    } cases[] = {
        {item::VEK_dummy_8bit, {""}, {}},                            // no label, no help
        {item::VEK_phys_device_man_id, {""}, {}},
        {item::dummy, {"", ""}, {}},                                 // the empty label, put twice
        {item::manu_transmitter_type, {"", ""}, {"", ""}},           // empty label and empty help
        {item::manu_pressure_state, {"", ""}, {}},
        {item::phys_device_software_number, {"", " "}, {"", " "}},   // a single blank
        {item::phys_device_bus_address,
         {"", "VAH1   Device address  |de|VAH1   Ger\xE4te" "adresse  |fr|VAH1   Adresse de l'appareil  |it|VAH1   indirizzo dell'apparecchio"},
         {"", "  |de|"}},
        {item::last_manu_mode, {"", "last_units"}, {}},
        {item::pv_upper_limit, {"", "PV upper limit"}, {}},
        {item::VEK_FDTLogingLocation, {""}, {}},
        {item::manu_serial_num, {"", "VAH3   Serial number  |de|VAH3   Seriennummer"},
         {"", "VAH3   Serial number  |de|VAH3   Seriennummer"}},
    };
    // A fresh calculation per case, so only this item's puts are compared.
    for (const Case& c : cases) {
        CDDVariable v = calculate(c.id);
        EXPECT_EQ(putsOf(v.label()), c.labels) << c.id;
        EXPECT_EQ(putsOf(v.help()), c.helps) << c.id;
    }
}

// Unsigned and integer types get size, scaling 1, "%u" or "%d" and range count -1, or 0 when they
// have limits; floats get no size and "%G", plus a decimal text where the row has one; strings get
// size only; the enumerated dummy gets enum index 0.
TEST_F(ScalarVariables, EachTypeGetsItsBaseAttributes) {
    struct Case {
        std::int32_t id;
        enumDDVariableType type;
        std::optional<int> size;
        std::optional<double> scaling;
        Strings display, edit;
        std::optional<int> rangeNo;
        // Only the enumerated case expects a value here; all others expect it unset.
        std::optional<long> maxEnumIndex;
    } cases[] = {
        {item::VEK_dummy_32bit, typeUnsigned, 4, 1.0, {"%u"}, {"%u"}, -1, {}},
        {item::VEKGSD_userPrm, typeInteger, 3, 1.0, {"%d"}, {"%d"}, -1, {}},
        {item::temp_lower_limit, typeFloat, {}, 1.0, {"%G"}, {"%G"}, -1, {}},
        {item::manu_analog_value, typeFloat, {}, 1.0, {"%G", ".2f"}, {"%G"}, -1, {}},
        {item::manu_meas_value_temperature, typeFloat, {}, 1.0, {"%G", ".1f"}, {"%G"}, -1, {}},
        {item::manu_alarm_enable_code, typeUnsigned, 2, 1.0, {"%u"}, {"%u"}, 0, {}},
        // Strings: size and default only, even with a default.
        {item::phys_software_rev, typeString, 16, {}, {}, {}, {}, {}},
        {item::VEKGSD_SlaveUserData, typeString, 1, {}, {}, {}, {}, {}},
        {item::phys_install_date, typeString, 8, {}, {}, {}, {}, {}},
        {item::dummy, typeEnumerated, 1, {}, {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        CDDVariable v = calculate(c.id);
        const CDDType* t = v.getTypeInfo();
        // ASSERT returns from the whole test, not only from this case, because the lines below
        // dereference `t`.
        ASSERT_NE(t, nullptr) << c.id;
        EXPECT_EQ(t->getType(), c.type) << c.id;
        EXPECT_EQ(t->size(), c.size) << c.id;
        EXPECT_EQ(t->scalingFactor(), c.scaling) << c.id;
        EXPECT_EQ(putsOf(t->displayFormat()), c.display) << c.id;
        EXPECT_EQ(putsOf(t->editFormat()), c.edit) << c.id;
        EXPECT_EQ(t->maxRangeNo(), c.rangeNo) << c.id;
        EXPECT_EQ(t->maxEnumIndex(), c.maxEnumIndex) << c.id;
        // No case gets enumerators, not even the enumerated dummy.
        EXPECT_TRUE(t->enumerators().items().empty()) << c.id;
        // Every case ends with the attributes marked available.
        EXPECT_EQ(v.attributesAvailable(), std::optional<bool>(true)) << c.id;
    }
}

// `shown` prints a literal as its kind and value, and limits as "range: kind value"; "none" means
// no default was put and "" means no limit.
TEST_F(ScalarVariables, DefaultsAndLimitsKeepTheKindOfTheirLiteral) {
    struct Case {
        std::int32_t id;
        std::string defaultValue, min, max;
    } cases[] = {
        {item::VEK_device_man_id, "int 17", "", ""},
        {item::VEKGSD_WatchDogZeit, "int 29697", "", ""},
        {item::pv_upper_limit, "double 9.999", "", ""},
        {item::temp_lower_limit, "double -35", "", ""},
        {item::phys_device_id, "text KRX2X3P", "", ""},
        {item::manu_serial_num, "text  ----------", "", ""},
        {item::VEKGSD_OctetReserved, "text 000000000000000000000000", "", ""},
        {item::VEKGSD_SlaveUserData, "text ", "", ""},
        {item::dummy, "int 0", "", ""},
        {item::VEK_phys_device_man_id, "none", "", ""},
        {item::manu_alarm_enable_code, "int 47", "0: int 0", "0: int 9998"},
        {item::manu_alarm_enable_code_BACKUP, "int 47", "0: int 0", "0: int 9998"},
        {item::manu_alarm_enable_code_DIAGNOSTIC, "int 47", "0: int 0", "0: int 9998"},
    };
    host.setValue(item::manu_alarm_enable_code, CDDCommonVariant(3));
    for (const Case& c : cases) {
        CDDVariable v = calculate(c.id);
        EXPECT_EQ(shown(v.getTypeInfo()->defaultValue()), c.defaultValue) << c.id;
        EXPECT_EQ(shown(v.getTypeInfo()->minValues()), c.min) << c.id;
        EXPECT_EQ(shown(v.getTypeInfo()->maxValues()), c.max) << c.id;
    }
    EXPECT_TRUE(host.valueReads.empty());
}

// With only one limit given, the type still gets range 0 and only that limit; with neither, the
// range count is -1.
TEST_F(ScalarVariables, OneLimitAloneGivesOneRangeWithThatLimitOnly) {
    struct Case {
        Literal min, max;
        int rangeNo;
        std::string mins, maxs;
    } cases[] = {
        {Dbl(0.0), {}, 0, "0: double 0", ""},
        {{}, Int(7), 0, "", "0: int 7"},
        {Int(0), Dbl(9999.9), 0, "0: int 0", "0: double 9999.9"},  // an int limit on a float stays int
        {{}, {}, -1, "", ""},
    };
    for (const Case& c : cases) {
        // Every other field is left at its default, so only the limits decide the range.
        const ScalarRow row{.id = item::manu_check_limit_value, .min = c.min, .max = c.max};
        CDDVariable v(registeredDefinitions(calc)[item::manu_check_limit_value]);
        applyRow(v, row);
        // The range count is put even without limits, as -1, rather than left unset.
        EXPECT_EQ(v.getTypeInfo()->maxRangeNo(), std::optional<int>(c.rangeNo)) << c.mins << c.maxs;
        EXPECT_EQ(shown(v.getTypeInfo()->minValues()), c.mins);
        EXPECT_EQ(shown(v.getTypeInfo()->maxValues()), c.maxs);
    }
}

// Puts classLocal and class bit 0 before the calculation. Afterwards bit 0 remains and classLocal
// is gone, so the reset clears the catalogue's class bits and leaves bit 0 alone.
TEST_F(ScalarVariables, ClassesAreResetThenSetAndTheCatalogueFlagsOutsideStay) {
    CDDVariable v(registeredDefinitions(calc)[item::manu_serial_num]);
    v.getClass()->putClassInfo(classLocal, true);
    v.getClass()->putClassInfo(static_cast<enumDDVariableClassType>(0), true);
    calc.calcAttributes1(0, &v);
    EXPECT_EQ(v.classes().bits(), (1u << 0) | (1u << classDevice));

    // Expected masks, one bit per class, shifted by the class's enum value.
    struct Case {
        std::int32_t id;
        std::uint32_t bits;
    } cases[] = {
        {item::manu_meas_value_temperature, 1u << classDynamic | 1u << classDevice},
        {item::manu_alarm_enable_code_DIAGNOSTIC, 1u << classDiagnostic},
        {item::CommError_Delay_Write, 1u << classLocal},
        {item::phys_blk_profile, 1u << classDevice},
    };
    // Each id calculated on a fresh object, without the pre-set bits above.
    for (const Case& c : cases) EXPECT_EQ(calculate(c.id).classes().bits(), c.bits) << c.id;
}

TEST_F(ScalarVariables, ThePreEditActionsOfPvUpperLimitAreItsTwoMethodsInOrder) {
    // The list holds ids 455 then 91 in that order, and the first is named
    // meth_set_pv_upper_limit.
    CDDVariable v = calculate(item::pv_upper_limit);
    ASSERT_NE(v.getPreEditActions(), nullptr);
    Ids ids;
    for (const CDDDefinition& d : v.getPreEditActions()->items()) ids.push_back(d.getID());
    EXPECT_EQ(ids, (Ids{455, 91}));
    EXPECT_EQ(v.getPreEditActions()->at(0).getName(), "meth_set_pv_upper_limit");
    // A row without actions leaves a null pointer, not an empty list.
    EXPECT_EQ(calculate(item::pv_lower_limit).getPreEditActions(), nullptr);
}

// Uses the registered rows, with only the default swapped for the probe, to check where each row's
// steps really fall.
TEST_F(ScalarVariables, MovedStepsOfRealRowsHappenWhereTheirRowsSay) {
    // The real rows, with a probe added at the default step: the delays'
    // unit is not there yet, the log location's handling already is.
    struct Case {
        std::int32_t id;
        // Units 0 at the default means the unit step comes after it, 2 that it came before; 4
        // handlings there means the handling moved ahead of the default.
        std::size_t unitsAtDefault, handlingsAtDefault;
        Strings units;
    } cases[] = {
        {item::CommError_Delay_Read, 0, 0, {"", "ms"}},
        {item::CommError_Delay_Write, 0, 0, {"", "ms"}},
        {item::manu_meas_value_temperature, 2, 0, {"", "\xB0" "C"}},
        {item::VEK_FDTLogingLocation, 0, 4, {}},
    };
    for (const Case& c : cases) {
        ScalarRow row = rowOf(c.id);
        // The literal default is cleared and the probe rule put in its place.
        row.defaultValue = {};
        row.defaultRule = probeValue;
        CDDVariable v(registeredDefinitions(calc)[c.id]);
        probed = &v;
        seen.clear();
        applyRow(v, row);
        // Exactly one snapshot, because the probe is the only function here that records, and it
        // sits at the default step only.
        ASSERT_EQ(seen.size(), 1u) << c.id;
        EXPECT_EQ(seen[0].units, c.unitsAtDefault) << c.id;
        EXPECT_EQ(seen[0].handlings, c.handlingsAtDefault) << c.id;
        EXPECT_EQ(putsOf(v.unit()), c.units) << c.id;
    }
    // And as the host sees them.
    CDDVariable delay = calculate(item::CommError_Delay_Read);
    // Calculated the way a host does, the delay still ends with unit "ms" and the default int 0.
    EXPECT_EQ(putsOf(delay.unit()), (Strings{"", "ms"}));
    EXPECT_EQ(shown(delay.getTypeInfo()->defaultValue()), "int 0");
    CDDVariable location = calculate(item::VEK_FDTLogingLocation);
    // Reset of write, then read, followed by read true and write true: the log location ends
    // readable and writable.
    EXPECT_EQ(location.handlingPuts(), (Handlings{{handlingWrite, false}, {handlingRead, false},
                                                  {handlingRead, true}, {handlingWrite, true}}));
    EXPECT_EQ(location.getTypeInfo()->size(), std::optional<int>(32));
}

// ---------------------------------------------------------------- handling

TEST_F(ScalarVariables, HandlingWordsPutTheirFlagsAfterTheReset) {
    // Every row with a handling word first resets write, then read, to false.
    const std::pair<enumDDHandling, bool> reset[] = {{handlingWrite, false}, {handlingRead, false}};
    struct Case {
        std::int32_t id;
        Handlings after;
    } cases[] = {
        {item::phys_factory_reset, {{handlingWrite, true}}},
        {item::phys_strategy, {{handlingRead, true}, {handlingWrite, true}}},
        {item::phys_device_certification, {{handlingRead, true}, {handlingWrite, true}}},
        {item::manu_alarm_enable_code, {{handlingRead, true}, {handlingWrite, true}}},
        {item::manu_alarm_enable_code_BACKUP, {{handlingRead, true}, {handlingWrite, true}}},
        {item::manu_alarm_enable_code_DIAGNOSTIC, {{handlingRead, true}, {handlingWrite, true}}},
        {item::phys_software_rev_numeric, {{handlingRead, true}}},
        {item::VEK_phys_profile_rev, {{handlingRead, true}}},
        {item::phys_hardware_rev, {{handlingRead, true}}},
    };
    for (const Case& c : cases) {
        // Expected list: the reset, then the row's own flags in the order given.
        Handlings expected(std::begin(reset), std::end(reset));
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(calculate(c.id).handlingPuts(), expected) << c.id;
    }
    // None of these words depends on a value, so the host is never read.
    EXPECT_TRUE(host.valueReads.empty());
}

// Rows with no handling word skip the reset, so the write flag put before the calculation stays
// the only handling put.
TEST_F(ScalarVariables, HandlingNoneLeavesTheHandlingTheObjectCameWith) {
    for (std::int32_t id : {item::VEK_dummy_8bit, item::CommError_Delay_Read, item::VEK_device_man_id,
                            item::pv_lower_limit, item::last_manu_unit_display, item::VEKGSD_AddTab, item::dummy}) {
        CDDVariable v(registeredDefinitions(calc)[id]);
        v.putHandling(handlingWrite, true);
        calc.calcAttributes1(0, &v);
        EXPECT_EQ(v.handlingPuts(), (Handlings{{handlingWrite, true}})) << id;
        EXPECT_TRUE(v.handling(handlingWrite)) << id;
    }
}

// The write flag opens only when the lock code equals 47 by numeric value: 47, 47L and 47.0 open
// it; 46, 48, 0, 47.5, the text "47" and an empty variant keep it shut. Read is set in every case.
TEST_F(ScalarVariables, TheWriteLockOpensOnlyForTheLockCodeReadAtEachCalculation) {
    const Handlings open{{handlingWrite, false}, {handlingRead, false}, {handlingWrite, true}, {handlingRead, true}};
    const Handlings locked{{handlingWrite, false}, {handlingRead, false}, {handlingRead, true}};
    struct Case {
        CDDCommonVariant code;
        // Refers to one of the two lists above, which outlive `cases`.
        const Handlings& handling;
    } cases[] = {
        {CDDCommonVariant(47), open},    {CDDCommonVariant(46), locked},   {CDDCommonVariant(48), locked},
        {CDDCommonVariant(0), locked},   {CDDCommonVariant(47L), open},    {CDDCommonVariant(47.0), open},
        {CDDCommonVariant(47.5), locked}, {CDDCommonVariant("47"), locked}, {CDDCommonVariant(), locked},
    };
    for (std::int32_t id : {item::phys_tag_desc, item::phys_descriptor, item::phys_message, item::phys_install_date}) {
        for (const Case& c : cases) {
            host.setValue(item::manu_alarm_enable_code, c.code);
            // The log is cleared before each calculation, so exactly one read of the lock code is
            // expected.
            host.clearLog();
            CDDVariable v = calculate(id);
            EXPECT_EQ(v.handlingPuts(), c.handling) << id << " with " << shown(c.code);
            EXPECT_EQ(host.valueReads, (Ids{item::manu_alarm_enable_code})) << id;
        }
    }
}

// Recalculates one object with changing codes; each time the write flag follows the latest code,
// so nothing is cached between calculations.
TEST_F(ScalarVariables, AChangeOfTheLockCodeIsFollowedAtTheNextCalculation) {
    CDDVariable v(registeredDefinitions(calc)[item::phys_descriptor]);
    for (int code : {47, 46, 47, 0}) {
        host.setValue(item::manu_alarm_enable_code, CDDCommonVariant(code));
        calc.calcAttributes1(0, &v);  // the same object, calculated again
        EXPECT_EQ(v.handling(handlingWrite), code == 47) << code;
        EXPECT_TRUE(v.handling(handlingRead));
    }
    // One read of the lock code per calculation, four in all.
    EXPECT_EQ(host.valueReads, (Ids{275, 275, 275, 275}));
}

// ---------------------------------------------------------------- texts

TEST_F(ScalarVariables, TextsAreLatin1Bytes) {
    // Texts are compared as raw single bytes: the unit's last put ends in byte 0xB0 followed by
    // 'C'.
    EXPECT_EQ(putsOf(calculate(item::manu_meas_value_temperature).unit()).back(), "\xB0\x43");
    EXPECT_EQ(calculate(item::phys_blk_index_view_1).label().value(),
              "Index of View_1  |de|Index of View_1  |fr|Index de visualisation_1  |it|Indice di "
              "visualizzazione_1  |es|\xCD" "ndice de View_1");
    EXPECT_EQ(calculate(item::phys_st_rev).label().value(),
              "Static Revision No.  |de|Statische Rev.-Nr.  |fr|N\xB0 de r\xE9vision statique  |it|N\xB0 di "
              "revisione statica  |es|Revisi\xF3n est\xE1tica n\xB0");
    EXPECT_EQ(calculate(item::phys_blk_dd_rev).label().value(),
              "DD Revision  |de|DD-Revision  |fr|R\xE9vision DD  |it|Revisione DD  |es|Revisi\xF3n DD ");
    EXPECT_EQ(calculate(item::phys_diagnosis_extension_mask).label().value(),
              "Extended Diagnosis Mask  |de|Erweiterte Diagnosemaske  |fr|Masque de diagnostic \xE9tendu  |it|"
              "Maschera dettagliata di diagnostica   |es|M\xE1scara detallada de diagn\xF3stico");
    EXPECT_EQ(calculate(item::phys_install_date).help().value(),
              "Date, on which the device was installed.  |de|Datum, an dem das Ger\xE4t eingebaut wurde.  |fr|Date "
              "d'installation de l'appareil  |it|Data in cui l'apparecchio \xE8 stato installato.  |es|Fecha en "
              "que fue montado el aparato.");
}

// Each help must begin with the given English text, then "  |de|", "  |fr|", "  |it|" and "  |es|"
// once each in that order, each followed by more than 20 bytes of its own and nothing after the
// last.
TEST_F(ScalarVariables, LongHelpsAreTheEnglishSegmentThenFourTranslations) {
    struct Case {
        std::int32_t id;
        const char* english;
    } cases[] = {
        {117, "Parameter is reserved and contains no relevant data."},
        {121, "The DD Reference consists of the Manufacturer Code, the Device Type,   the Device Revision and the "
              "Revision of the Device Description."},
        {122, "Revision of the Device Description (e.g. modified menu structure,   this is not the Device Revision). "
              "There is only one DD Revision per   Device Type and per Device Revision in a Host."},
        {125, "Parameter is reserved for future use and contains no relevant data."},
        {126, "Number of used indices (parameters) of a block including the non-implemented   optional parameters. "
              "HIGH BYTE = highest index, LOW BYTE = highest offset."},
        {128, "Number of view lists defined in a block."},
        {129, "The revision level of the static data associated with the block.   The Static Revision No. is changed "
              "by the device each time data are   written to the static parameter."},
        {131, "The strategy field can be used to help group blocks. These data are   not checked or processed by the "
              "block."},
        {132, "The alert parameter (0 - 255) has a user-assigned value which may   be used in sorting alarms or events "
              "generated by a block."},
        {151, "Storage location for a password used by the host software to check   if the device parameters are "
              "accessible."},
        {152, "Command for setting device for default value."},
        {130, "Text; can be used in any way. A recommended use is as a unique label   for a field device in the plant."},
        {141, "This revision corresponds to the software or firmware that is embedded   in the Field Device."},
        {142, "Revision that corresponds to the electronics hardware of the Field Device."},
        {144, "Uniquely identifies the Field Device when combined with the Manufacturer   Identification and Device "
              "Type. Therefore, this variable cannot be   modified by the Host user."},
        {145, "Uniquely identifies the Field Device. Therefore, this variable cannot   be modified by the Host."},
        {148, "additional manufacturer-specific information of the device, coded   bit-by-bit. More than one message "
              "possible at once."},
        {149, "Definition of supported Diagnosis extension bits."},
        {153, "Text that is associated with the Field Device. This text can be used   by the user in any way. There is "
              "no specific recommended use."},
        {154, "Text that is associated with the Field Device. This text can be used   by the user in any way. There is "
              "no recommended use."},
    };
    for (const Case& c : cases) {
        // The raw bytes of the help, so non-ASCII bytes are compared unchanged.
        const std::string help = calculate(c.id).help().value().bytes();
        const std::string english = c.english;
        ASSERT_EQ(help.substr(0, english.size()), english) << c.id;
        // Then "  |de|", "  |fr|", "  |it|", "  |es|", each once, in order,
        // each followed by a text of its own.
        std::size_t at = english.size();
        for (const char* tag : {"  |de|", "  |fr|", "  |it|", "  |es|"}) {
            // compare returns 0 only when the six bytes at `at` are exactly this tag.
            ASSERT_EQ(help.compare(at, 6, tag), 0) << c.id << " at " << at << ": " << help;
            // A segment ends where the next "  |" begins; the last one runs to the end.
            std::size_t next = help.find("  |", at + 6);
            std::size_t end = next == std::string::npos ? help.size() : next;
            // Length of the text after the tag: a tag at 50 with the next tag at 100 leaves 100 -
            // 50 - 6 = 44 bytes.
            EXPECT_GT(end - at - 6, 20u) << c.id << " " << tag;
            at = end;
        }
        // The last segment must reach the end, so there is no fifth tag.
        EXPECT_EQ(at, help.size()) << c.id;
        // As unsigned char, bytes from 0x80 pass; only bytes below 0x20 and 0x7F fail.
        for (unsigned char byte : help) EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << c.id;
    }
}

// ---------------------------------------------------------------- the rows

TEST(ScalarRows, EachGroupHoldsTheVariablesItsTableLists) {
    // Group sizes 40 + 6 + 15 + 19 + 1 = 81, the lower bound used in the next test.
    EXPECT_EQ(std::size(plainUnsignedRows), 40u);
    EXPECT_EQ(std::size(plainFloatRows), 6u);
    EXPECT_EQ(std::size(plainIntegerRows), 15u);
    EXPECT_EQ(std::size(stringRows), 19u);
    EXPECT_EQ(std::size(placeholderRows), 1u);
}

TEST_F(ScalarVariables, TypeAndClassesOfEveryRowAreTheCatalogues) {
    // What registration gave the object is what the calculation puts.
    Ids ids;
    // forEachRow calls the lambda with each table, and each table's `each` yields its rows as
    // RowRef; only the ids are kept.
    forEachRow([&](const auto& table) { table.each([&](const RowRef& row) { ids.push_back(row.id); }); });
    // At least the 81 rows of the plain groups counted above.
    EXPECT_GE(ids.size(), 81u);
    for (std::int32_t id : ids) {
        CDDVariable v = calculate(id);
        // The calculated type and class bits must equal the catalogue entry for every row visited.
        EXPECT_EQ(v.getTypeInfo()->getType(), catalogueEntry(id).type) << id;
        EXPECT_EQ(v.classes().bits(), catalogueEntry(id).classes) << id;
    }
}
