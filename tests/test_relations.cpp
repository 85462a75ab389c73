// The refresh and unit relations: the sets each request hands over, the unit
// that follows the operating mode with one read, repeated requests on one
// object; and the start-up registration of the relations that depend on each
// variable's value. Identifiers are written as numbers, so that expectations
// do not come from the module's own tables.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "abi/host_interfaces.h"
#include "frame/calculator.h"
#include "tests/calculator_access.h"
#include "tests/registered_calculator.h"
#include "host/fake_host.h"
#include "items/relations/dependency_registration.h"

namespace {

using Ids = std::vector<std::int32_t>;

// Turns a definition set into its identifiers, keeping the set's own item order, so each
// expectation checks order as well as content. A null set gives an empty list, so a missing set
// fails the comparison against a non-empty expectation instead of being dereferenced.
Ids idsOf(const CDDDefinitionCollection* set) {
    Ids ids;
    if (set == nullptr) return ids;
    for (const CDDDefinition& definition : set->items()) ids.push_back(definition.getID());
    return ids;
}

// Builds on RegisteredCalculator, which supplies calc, host and the registered definitions used
// below. A failed ASSERT inside request returns from request only, so the calling loop goes on
// with its remaining checks.
struct Relations : RegisteredCalculator {
    // Passed to every calcAttributes1 call and later compared with host.valueReadContexts, which
    // shows that a read happens in the caller's context.
    static constexpr int context = 12;
    template <class Relation>
    void request(Relation& relation) {
        // calcAttributes1 returns the relation it filled in, and comparing pointers checks that it
        // is the same object that was passed in.
        ASSERT_EQ(calc.calcAttributes1(context, &relation), &relation);
    }
};

}  // namespace

// ------------------------------------------------------------- the relations

TEST_F(Relations, EachRefreshRelationHandsOverItsSetsInOrderWithoutAnyRead) {
    // Each case names a refresh relation and the identifiers expected in its changed and reread
    // sets, in order. For example, 286 expects 215 then 217 in both sets.
    struct Case {
        std::int32_t id;
        Ids changed, reread;
    } cases[] = {
        {259, {254}, {255, 256, 257, 258}},
        {260, {263}, {264, 265, 266}},
        {286, {215, 217}, {215, 217}},
        {298, {271}, {273, 274}},
    };
    for (const Case& c : cases) {
        // A fresh relation for each case, so no case can see sets left by an earlier one.
        CDDRefresh refresh(registeredDefinitions(calc)[c.id]);
        request(refresh);
        EXPECT_EQ(idsOf(refresh.getChanged()), c.changed) << c.id;
        EXPECT_EQ(idsOf(refresh.getReread()), c.reread) << c.id;
        // attributesAvailable is an optional, engaged and true after a successful request. The
        // failed-read test shows it stays empty when no request has succeeded.
        EXPECT_EQ(refresh.attributesAvailable(), std::optional<bool>(true)) << c.id;
    }
    // Checked after the loop, so all four refresh relations together have read no value and
    // reported no error.
    EXPECT_TRUE(host.valueReads.empty());
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(Relations, TheFixedUnitRelationsNameTheirUnitAndGroupWithoutAnyRead) {
    // Each case names a unit relation with a fixed unit and the reread group it hands over. For
    // example, 457 gives unit 269 and rereads {270}.
    struct Case {
        std::int32_t id, unit;
        Ids reread;
    } cases[] = {
        {457, 269, {270}},
        {458, 204, {256}},
    };
    for (const Case& c : cases) {
        CDDUnit unit(registeredDefinitions(calc)[c.id]);
        request(unit);
        // Stops the case before getUnit() is dereferenced on the next line when no unit was set.
        ASSERT_TRUE(unit.getUnit().has_value()) << c.id;
        EXPECT_EQ(unit.getUnit()->getID(), c.unit) << c.id;
        EXPECT_EQ(idsOf(unit.getReread()), c.reread) << c.id;
        EXPECT_EQ(unit.attributesAvailable(), std::optional<bool>(true)) << c.id;
    }
    // A fixed unit needs no value from the host, so the read log stays empty.
    EXPECT_TRUE(host.valueReads.empty());
}

TEST_F(Relations, TheMainValuesUnitFollowsTheOperatingModeReadOnce) {
    // The reread set that relation 456 must hand over for every mode, in this order.
    const Ids mainValues = {201, 222, 224, 228, 230, 541, 542, 546};
    struct Case {
        // The value is written to variable 203 before the request. In these cases the integer,
        // long, double and boolean forms of one select 204. Zero, two, minus one and the text "1"
        // select 206, so a string is not read as a number.
        CDDCommonVariant mode;
        std::int32_t unit;
    } cases[] = {
        {CDDCommonVariant(0), 206},   {CDDCommonVariant(1), 204},     {CDDCommonVariant(2), 206},
        {CDDCommonVariant(-1), 206},  {CDDCommonVariant(1L), 204},    {CDDCommonVariant(1.0), 204},
        {CDDCommonVariant("1"), 206}, {CDDCommonVariant(true), 204},
    };
    for (const Case& c : cases) {
        host.setValue(203, c.mode);
        // Cleared after setValue, so valueReads holds only what the request itself reads.
        host.clearLog();
        CDDUnit unit(registeredDefinitions(calc)[456]);
        request(unit);
        ASSERT_TRUE(unit.getUnit().has_value());
        EXPECT_EQ(unit.getUnit()->getID(), c.unit) << c.mode.getInt();
        // Ties the unit to the registered definition of that identifier by name as well as by
        // identifier.
        EXPECT_EQ(unit.getUnit()->getName(), registeredDefinitions(calc)[c.unit].getName()) << c.unit;
        EXPECT_EQ(idsOf(unit.getReread()), mainValues);
        // Exactly one read per request, of the mode variable 203, and the next line shows it is
        // made in context 12.
        EXPECT_EQ(host.valueReads, (Ids{203}));
        EXPECT_EQ(host.valueReadContexts, (std::vector<int>{context}));
    }
}

TEST_F(Relations, ARepeatedRequestMakesNewSetsAndFollowsAChangedMode) {
    CDDRefresh refresh(registeredDefinitions(calc)[259]);
    request(refresh);
    // The first pointers are kept only to compare addresses. They are never dereferenced after the
    // second request.
    const CDDVariableDefinitionSet* firstReread = refresh.getReread();
    const CDDVariableDefinitionSet* firstChanged = refresh.getChanged();
    request(refresh);
    // The new sets are made while the old ones still live, so they differ;
    // the old ones are gone without a leak (sanitizer build).
    EXPECT_NE(refresh.getReread(), firstReread);
    EXPECT_NE(refresh.getChanged(), firstChanged);
    // The contents match the first request, so the second request rebuilt the sets rather than
    // adding to them; adding would give eight reread entries.
    EXPECT_EQ(idsOf(refresh.getReread()), (Ids{255, 256, 257, 258}));
    EXPECT_EQ(idsOf(refresh.getChanged()), (Ids{254}));

    // One unit object is used for two requests with a changed mode in between, so the result must
    // follow the current value and not an earlier one.
    CDDUnit unit(registeredDefinitions(calc)[456]);
    host.setValue(203, CDDCommonVariant(0));
    request(unit);
    EXPECT_EQ(unit.getUnit()->getID(), 206);
    host.setValue(203, CDDCommonVariant(1));
    request(unit);
    EXPECT_EQ(unit.getUnit()->getID(), 204);
    // Still eight entries after the second request, not sixteen.
    EXPECT_EQ(idsOf(unit.getReread()).size(), 8u);
    // Not cleared in this test, so the log shows that the two refresh requests read nothing and
    // each unit request read 203 once.
    EXPECT_EQ(host.valueReads, (Ids{203, 203}));
}

TEST_F(Relations, AFailedReadLeavesTheUnitRelationUntouched) {
    CDDUnit unit(registeredDefinitions(calc)[456]);
    // Every value read now throws before any value comes back, and calcAttributes1 lets the
    // exception through to the caller.
    host.beforeValueRead = [](std::int32_t) { throw std::runtime_error("device gone"); };
    EXPECT_THROW(calc.calcAttributes1(context, &unit), std::runtime_error);
    // After the throw the unit keeps its constructed state: no unit, no reread set, and an empty
    // availability flag.
    EXPECT_FALSE(unit.getUnit().has_value());
    EXPECT_EQ(unit.getReread(), nullptr);
    EXPECT_FALSE(unit.attributesAvailable().has_value());

    host.beforeValueRead = nullptr;
    // A second way to fail: no exception, but the host returns a null value. The calculator turns
    // that into HostResultMissing rather than using it.
    host.nullValue = true;
    EXPECT_THROW(calc.calcAttributes1(context, &unit), HostResultMissing);
}

// ------------------------------------------------- dependency registration

namespace {

// The registration order of the 231 variables.
const char* const registrationOrder[] = {
    "manu_mode", "phys_tag_desc", "phys_actual_error_code", "phys_device_bus_address", "manu_meas_value_main",
    "manu_meas_value_temperature", "manu_unit_display_concentration", "manu_format_display",
    "manu_unit_display_conductivity", "manu_damping_measure_value", "manu_analog_value",
    "manu_measurement_temperature", "manu_meas_value_temp_ref", "manu_meas_value_temp_process", "manu_cell_constant",
    "manu_factor_installation", "manu_temperature_process_entry", "manu_temperature_offset", "manu_alarm_contact_type",
    "manu_alarm_delay_unit", "manu_alarm_delay", "manu_alarm_error_code_select", "manu_alarm_error_state",
    "manu_alarm_contact_enabled", "manu_alarm_cleaning_trigger", "manu_alarm_enable_code", "manu_reset_device",
    "manu_SW_version", "manu_hold_configuration", "manu_hold_time", "manu_reset_device_ref",
    "manu_temperature_compensation", "manu_alpha_value", "manu_relay_select_relay", "manu_relay_function",
    "manu_relay_enabled", "manu_relay_switch_on_delay", "manu_relay_switch_off_delay", "manu_relay_limit_switch_state",
    "manu_relay_PID_nominal_value", "manu_relay_PID_Kp", "manu_relay_PID_Tn", "manu_relay_PID_Tv",
    "manu_relay_PID_charac", "manu_relay_PID_mode", "manu_relay_PID_pulse_period", "manu_relay_PID_pulse_freq",
    "manu_relay_PID_switch_on_min", "manu_relay_timer_clean_time", "manu_relay_timer_pause_time",
    "manu_relay_timer_pause_time_min", "manu_relay_clean_start_pulse", "manu_relay_clean_start_time",
    "manu_relay_clean_time", "manu_relay_clean_after_time", "manu_relay_clean_cycles", "manu_relay_clean_time_pause",
    "manu_relay_clean_time_pause_min", "manu_relay_clean_economy", "manu_s_version_enabled",
    "manu_current_control_stop", "manu_current_switch_off_delay", "manu_current_switch_on_delay",
    "manu_current_switch_off_value", "manu_current_switch_off_direction", "manu_current_PID_influence",
    "manu_current_k_influence", "manu_cleaning_function_enabled", "phys_bus_address", "phys_device_software_number",
    "phys_pa_set_unit_to_bus", "phys_device_id", "phys_diagnosis", "phys_diagnosis_mask", "phys_diagnosis_extension",
    "phys_diagnosis_extension_mask", "phys_device_certification", "phys_security_locking", "phys_factory_reset",
    "phys_message", "phys_descriptor", "phys_install_date", "phys_serial_num", "phys_blk_object",
    "phys_blk_parent_class", "phys_blk_class", "phys_blk_dd_reference", "phys_blk_dd_rev", "phys_blk_profile",
    "phys_blk_profile_rev", "phys_st_rev", "phys_actual_mode", "phys_software_rev_numeric", "phys_software_rev_000",
    "phys_software_rev_001", "phys_software_rev_002", "phys_software_rev_003", "phys_software_rev_004",
    "phys_software_rev_005", "phys_software_rev_006", "phys_software_rev_rest", "phys_manufacturer_id",
    "phys_software_rev", "phys_hardware_rev", "phys_blk_reserve", "phys_blk_execution_time",
    "phys_blk_highest_rel_offset", "phys_blk_index_view_1", "phys_blk_num_view_lists", "phys_strategy",
    "phys_alert_key", "phys_target_mode", "phys_permitted_mode", "phys_normal_mode", "phys_current_state_alarm_sum",
    "phys_unacknowledged_state_alarm_sum", "phys_unreported_state_alarm_sum", "phys_disabled_state_alarm_sum",
    "CommError_0000_009F", "CommError_00A0_00A0", "CommError_00A1_00A1", "CommError_00A2_00A2", "CommError_00A3_00A7",
    "CommError_00A8_00A8", "CommError_00A9_00A9", "CommError_00AA_00AF", "CommError_00B0_00B0", "CommError_00B1_00B1",
    "CommError_00B2_00B2", "CommError_00B3_00B3", "CommError_00B4_00B4", "CommError_00B5_00B5", "CommError_00B6_00B6",
    "CommError_00B7_00B7", "CommError_00B8_00B8", "CommError_00B9_00B9", "CommError_00BA_00BF", "CommError_00C0_00C0",
    "CommError_00C1_00C1", "CommError_00C2_00C2", "CommError_00C3_00C3", "CommError_00C4_00C7", "CommError_00C8_00CF",
    "CommError_00D0_00FF", "CommError_ShowIgnoredErrors", "CommError_Delay_Read", "CommError_Delay_Write",
    "manu_temperature_process_entry_ref", "manu_temperature_offset_ref", "manu_relay_number",
    "manu_relay_pv_switch_on", "manu_relay_temp_switch_on", "manu_relay_pv_switch_off", "manu_relay_temp_switch_off",
    "manu_relay_pv_alarm_threshold", "manu_relay_temp_alarm_threshold", "manu_conc_tab_material",
    "manu_conc_tab_edit", "manu_conc_tab_option", "manu_conc_tab_point_number", "manu_conc_tab_point_select",
    "manu_conc_tab_conduct_org", "manu_conc_tab_concentration", "manu_conc_tab_temperature", "manu_conc_tab_status",
    "manu_alpha_tab_point_select", "manu_alpha_tab_temperature", "manu_alpha_tab_temp_coeff",
    "manu_alpha_tab_status", "manu_alpha_tab_option", "manu_alpha_tab_point_number", "manu_pcs_alarm",
    "manu_alarm_enable_code_BACKUP", "manu_alarm_enable_code_DIAGNOSTIC", "last_manu_mode", "dummy",
    "pv_lower_limit", "pv_upper_limit", "temp_lower_limit", "temp_upper_limit", "var_QZ_Device_Matrix_v3_ref",
    "var_QZ_Device_Matrix_v4_ref", "var_QZ_Device_Matrix_v5_ref", "var_QZ_Device_Matrix_v6_ref",
    "var_alarm_error_ref", "manu_relay_PID_basic_load", "manu_check_threshold_enabled", "manu_check_error_delay",
    "manu_check_threshold_low", "manu_check_threshold_high", "manu_check_monitoring_enabled",
    "manu_check_low_alarm_time_max", "manu_check_high_alarm_time_max", "manu_check_limit_value", "manu_serial_num",
    "manu_current_input_enabled", "manu_mode_local", "manu_transmitter_type", "manu_pressure_state",
    "last_manu_unit_display", "manu_mode_diagnostic", "__VEK__FDTLogingLocation", "__VEK__phys_device_man_id",
    "__VEK__device_man_id", "__VEK__phys_device_id", "__VEK__DD_device_id", "__VEK__phys_software_rev",
    "__VEK__software_rev", "__VEK__dummy__8bit", "__VEK__dummy__16bit", "__VEK__dummy__32bit",
    "__VEK__phys_profile_rev", "__VEK__profile_rev", "__VEK__ident_number", "_VEKGSD_SIFlag", "_VEKGSD_SlaveType",
    "_VEKGSD_OctetReserved", "_VEKGSD_AddTab", "_VEKGSD_SlaveUserData", "_VEKGSD_ParamFlags", "_VEKGSD_WatchDogZeit",
    "_VEKGSD_minTsdr", "_VEKGSD_groupIdent", "_VEKGSD_userPrm", "_VEKGSD_identNumber", "_VEKGSD_Modular_Station",
    "_VEKGSD_MaxModule", "_VEKGSD_ChannelSetup01", "_VEKGSD_ChannelProtectionSlot01", "_VEKGSD_ChannelSetup02",
    "_VEKGSD_ChannelProtectionSlot02",
};

// A fake host that counts its registry requests and can fail the n-th
// dependency registration after recording it.
class CountingHost : public FakeHost {
public:
    // Counts each registry fetch and then defers to FakeHost, so a test can show that one
    // registration pass fetches the registry only once.
    Registry* getRegistry() override {
        ++registryRequests;
        return FakeHost::getRegistry();
    }
    // The base class records the call first, then the count is raised and compared. With failAt 5,
    // calls one to four pass and the fifth is logged and then throws. The count is raised before
    // the comparison, so it never equals 0, and failAt 0 never fails a call.
    void putRelationDependents(const CDDDefinition& variable, const CDDDefinitionSet& relations) override {
        FakeHost::putRelationDependents(variable, relations);
        if (++dependentCalls == failAt) throw std::runtime_error("registry full");
    }
    int registryRequests = 0;
    int dependentCalls = 0;
    // One-based number of the dependency call that should throw.
    int failAt = 0;
};

// SetUp's registerDefinitions already runs the dependency registration once, so each test starts
// with those events in host.registrations.
struct DependencyRegistration : testing::Test {
    CountingHost host;
    AttributeCalculation calc;
    void SetUp() override {
        calc.initialize(&host);
        calc.registerDefinitions();
    }
    // Returns pointers into host.registrations. They stay valid only until the log is cleared or
    // grows.
    std::vector<const FakeHost::Registration*> dependents() const {
        std::vector<const FakeHost::Registration*> events;
        for (const auto& event : host.registrations)
            if (event.event == FakeHost::Registration::Event::RelationDependents) events.push_back(&event);
        return events;
    }
    // Registers the dependencies once more, on a fresh record.
    void registerAgain() {
        // Resets the log and both counters so that the direct call below is measured alone.
        host.clearLog();
        host.registryRequests = 0;
        host.dependentCalls = 0;
        relations::registerRelationDependencies(host, registeredDefinitions(calc));
    }
};

}  // namespace

TEST_F(DependencyRegistration, EveryVariableOnceInTheFixedOrderAsTheLastStepOfRegistration) {
    // The last events of registerDefinitions are the 231 dependency calls.
    ASSERT_GE(host.registrations.size(), 231u);
    // Starts 231 events from the end: every one of the last 231 events must be a dependency event,
    // so no other kind of registration follows them.
    for (std::size_t i = host.registrations.size() - 231; i < host.registrations.size(); ++i)
        ASSERT_EQ(host.registrations[i].event, FakeHost::Registration::Event::RelationDependents) << i;

    auto events = dependents();
    // The whole log holds exactly as many dependency events as there are names, so none occur
    // before the final block.
    ASSERT_EQ(events.size(), std::size(registrationOrder));
    std::set<std::int32_t> seen;
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::int32_t id = events[i]->variable;
        // The registered name at each position must match the table entry at the same position,
        // which fixes the order by name.
        EXPECT_EQ(std::string(registeredDefinitions(calc)[id].getName().ptr()), registrationOrder[i]) << "call " << i;
        EXPECT_EQ(catalogueEntry(id).kind, objectKindVariable) << id;
        // insert reports false for an identifier already seen, which marks a duplicate call.
        EXPECT_TRUE(seen.insert(id).second) << id << " twice";
        // Only the first call may pass relations; every later variable is registered with an empty
        // set.
        if (i > 0) {
            EXPECT_TRUE(events[i]->relations.empty()) << id;
        }
    }
    EXPECT_EQ(seen.size(), 231u);
    EXPECT_EQ(events.front()->variable, 203);
    // 203 is the mode variable that unit relation 456 reads in the tests above, and it is the only
    // variable with a dependent relation.
    EXPECT_EQ(events.front()->relations, (Ids{456}));
    EXPECT_EQ(events.back()->variable, 663);
    // Positions 214 to 230 are the last 17 calls, and they carry the consecutive identifiers 647
    // to 663. That ends at the 663 checked on the line above.
    for (std::size_t i = 0; i < 17; ++i) EXPECT_EQ(events[214 + i]->variable, static_cast<std::int32_t>(647 + i));
}

TEST_F(DependencyRegistration, FetchesTheRegistryOnceAndReadsNothing) {
    registerAgain();
    // One registry fetch for 231 dependency calls, with no value read and no error reported.
    EXPECT_EQ(host.registryRequests, 1);
    EXPECT_EQ(host.dependentCalls, 231);
    EXPECT_EQ(dependents().size(), 231u);
    EXPECT_TRUE(host.valueReads.empty());
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(DependencyRegistration, AFailingCallEndsTheRegistrationAndTheSetIsStillReleased) {
    // The fifth dependency call throws after it is recorded, so the log keeps five events and the
    // sixth variable is never registered.
    host.failAt = 5;
    host.clearLog();
    host.registryRequests = 0;
    host.dependentCalls = 0;
    EXPECT_THROW(relations::registerRelationDependencies(host, registeredDefinitions(calc)), std::runtime_error);
    auto events = dependents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events.front()->variable, 203);
    EXPECT_EQ(events.back()->variable, 201);  // manu_meas_value_main, the fifth
    // The registry was fetched once, before the failing call, and the exception reached the
    // caller.
    EXPECT_EQ(host.registryRequests, 1);
}

TEST_F(DependencyRegistration, ANullRegistryRegistersNothing) {
    host.clearLog();
    // The registry comes back null, HostResultMissing is thrown, and no dependency call is
    // recorded.
    host.nullRegistry = true;
    EXPECT_THROW(relations::registerRelationDependencies(host, registeredDefinitions(calc)), HostResultMissing);
    EXPECT_TRUE(dependents().empty());
}
