// The scalar variables whose attributes follow other variables' values: the
// decimal places, the temperature entry, the table gates and the pause-time
// maximum, each with the values it reads, in order; and the rows whose
// literals differ in kind from their variable.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/calculator_access.h"
#include "tests/registered_calculator.h"
#include "frame/calculator.h"
#include "host/fake_host.h"
#include "items/variables/scalar_rows.h"
#include "tests/ddhost_runner.h"

namespace {

using Ids = std::vector<std::int32_t>;
using Strings = std::vector<std::string>;
using V = CDDCommonVariant;


// Fixture for rows whose attributes depend on values read from the host.
struct ScalarRules : RegisteredCalculator {
    // Item `id` calculated on a fresh object with `values` set, and only
    // this calculation's reads logged.
    CDDVariable calculate(std::int32_t id, std::initializer_list<std::pair<std::int32_t, V>> values = {}) {
        // Values are set before the log is cleared, so valueReads then holds only the reads this
        // calculation makes, in order.
        for (const auto& [variable, value] : values) host.setValue(variable, value);
        host.clearLog();
        CDDVariable variable(registeredDefinitions(calc)[id]);
        calc.calcAttributes1(0, &variable);
        return variable;
    }
    // Writable means the write handling flag ended up set.
    bool writable(const CDDVariable& v) const { return v.handling(handlingWrite); }
};

// Code 47 opens the write lock and 0 keeps it shut, as the first file's lock test shows.
const auto open = std::make_pair(item::manu_alarm_enable_code, V(47));
const auto shut = std::make_pair(item::manu_alarm_enable_code, V(0));

}  // namespace

// ------------------------------------------------------------ decimal places

TEST_F(ScalarRules, DecimalPlacesFollowTheModeThenTheFormatDisplay) {
    // formatRead says whether manu_format_display is read; it is read only when the mode is
    // numerically 1.
    struct Case {
        V mode, format;
        const char* display;
        bool formatRead;
    } cases[] = {
        {V(0), V(3), ".2f", false}, {V(0), V(0), ".2f", false}, {V(2), V(3), ".2f", false},
        {V(1), V(0), ".3f", true},  {V(1), V(1), ".2f", true},  {V(1), V(2), ".1f", true},
        {V(1), V(3), ".0f", true},  {V(1), V(9), ".3f", true},  {V(1), V(-1), ".3f", true},
        {V(1.0), V(2.0), ".1f", true},   // compared by numeric value
        {V("1"), V(3), ".2f", false},    // a text is no mode
        {V(1), V("2"), ".3f", true},     // nor a format
    };
    // These five variables share the decimal-places rule.
    for (std::int32_t id : {item::manu_meas_value_main, item::manu_relay_pv_switch_on, item::manu_relay_pv_switch_off,
                            item::manu_relay_pv_alarm_threshold, item::manu_relay_PID_nominal_value}) {
        for (const Case& c : cases) {
            // The lock is shut for every case, so the lock read does not change the formats.
            CDDVariable v = calculate(id, {{item::manu_mode, c.mode}, {item::manu_format_display, c.format}, shut});
            const std::string at = std::to_string(id) + " mode " + shown(c.mode) + " format " + shown(c.format);
            // Base "%G", then the decimal text: mode 0 or 2 gives ".2f"; mode 1 maps format 0 to
            // ".3f", 1 to ".2f", 2 to ".1f", 3 to ".0f", and anything else, including a text, to
            // ".3f".
            EXPECT_EQ(putsOf(v.getTypeInfo()->displayFormat()), (Strings{"%G", c.display})) << at;
            EXPECT_EQ(putsOf(v.getTypeInfo()->editFormat()), (Strings{"%G"})) << at;
            // The mode is read first, the format only when mode is 1, then the lock code for every
            // id except the measured value, which never reads it.
            Ids reads{item::manu_mode};
            if (c.formatRead) reads.push_back(item::manu_format_display);
            if (id != item::manu_meas_value_main) reads.push_back(item::manu_alarm_enable_code);
            EXPECT_EQ(host.valueReads, reads) << at;
        }
    }
}

// Here the mode is not read at all: format 2 gives ".1f" under mode 0 and mode 1 alike.
TEST_F(ScalarRules, TheConcentrationValueFollowsTheFormatDisplayInEveryMode) {
    struct Case {
        V mode, format;
        const char* display;
    } cases[] = {{V(0), V(2), ".1f"}, {V(1), V(2), ".1f"}, {V(0), V(0), ".3f"}, {V(0), V(3), ".0f"}, {V(0), V(7), ".3f"}};
    for (const Case& c : cases) {
        CDDVariable v = calculate(item::manu_conc_tab_concentration,
                                  {{item::manu_mode, c.mode}, {item::manu_format_display, c.format},
                                   {item::manu_conc_tab_option, V(0)}});
        EXPECT_EQ(v.getTypeInfo()->displayFormat().value(), c.display) << shown(c.format);
        // The format is read first, then the table option.
        EXPECT_EQ(host.valueReads, (Ids{item::manu_format_display, item::manu_conc_tab_option}));
    }
}

// With code 47 or 0 alike the write flag is never set, and the lock code is never read; only the
// mode is.
TEST_F(ScalarRules, TheMeasuredValueIsNeverWritable) {
    for (const auto& code : {V(47), V(0)}) {
        CDDVariable v = calculate(item::manu_meas_value_main, {{item::manu_alarm_enable_code, code}, {item::manu_mode, V(0)}});
        EXPECT_EQ(v.handlingPuts(), (std::vector<std::pair<enumDDHandling, bool>>{
                                        {handlingWrite, false}, {handlingRead, false}, {handlingRead, true}}));
        EXPECT_EQ(host.valueReads, (Ids{item::manu_mode}));
    }
}

// ------------------------------------------------------------ temperature entry

TEST_F(ScalarRules, TheTemperatureEntryFollowsTheSensorTheMeasuredTemperatureAndTheOffset) {
    // Short names keep the expected read lists readable.
    constexpr std::int32_t S = item::manu_measurement_temperature, M = item::manu_meas_value_temperature,
                           O = item::manu_temperature_offset, L = item::manu_alarm_enable_code;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const long big = std::numeric_limits<std::int32_t>::max(), small = std::numeric_limits<std::int32_t>::min();
    struct Case {
        V sensor, measured, offset;
        std::string defaultValue, min, max;
        // Exact order of host reads, the lock code last.
        Ids reads;
    } cases[] = {
        // A fixed temperature value: the full range; neither 202 nor 217 read.
        {V(1), V(25.0), V(0.0), "int 0", "double -35", "double 250", {S, S, S, L}},
        {V(2), V(25.0), V(0.0), "double 25", "double 20", "double 30",
         {S, M, S, O, M, O, M, S, O, M, O, M, L}},
        {V(3), V(25.0), V(2.0), "double 25", "double 18", "double 28",
         {S, M, S, O, M, O, M, S, O, M, O, M, L}},
        // Above the range: the maximum is cut off, the minimum is not.
        {V(2), V(300.0), V(0.0), "double 300", "double 295", "double 250", {S, M, S, O, M, O, M, S, O, M, L}},
        // Below it: the minimum is cut off.
        {V(4), V(-40.0), V(0.0), "double -40", "double -35", "double -35", {S, M, S, O, M, S, O, M, O, M, L}},
        // Exactly at the cut-off the minimum is computed, and equals it.
        {V(2), V(-30.0), V(0.0), "double -30", "double -35", "double -25",
         {S, M, S, O, M, O, M, S, O, M, O, M, L}},
        {V(2), V(245.0), V(0.0), "double 245", "double 240", "double 250", {S, M, S, O, M, O, M, S, O, M, O, M, L}},
        // Values read keep their kind: the host's ints give ints.
        {V(2), V(25), V(0), "int 25", "int 20", "int 30", {S, M, S, O, M, O, M, S, O, M, O, M, L}},
        // Whatever the host holds, the result is defined.
        {V(2), V(nan), V(0.0), "double nan", "double nan", "double nan", {S, M, S, O, M, O, M, S, O, M, O, M, L}},
        {V(2), V(1e300), V(0.0), "double 1e+300", "double 1e+300", "double 250", {S, M, S, O, M, O, M, S, O, M, L}},
        {V(2), V(-1e300), V(0.0), "double -1e+300", "double -35", "double -1e+300", {S, M, S, O, M, S, O, M, O, M, L}},
        {V(2), V(big), V(small), "long " + std::to_string(big), "double 4294967290", "double 250",
         {S, M, S, O, M, O, M, S, O, M, L}},
        {V(2), V("25"), V(0.0), "text 25", "empty", "empty", {S, M, S, O, M, O, M, S, O, M, O, M, L}},
        {V(2), V(25.0), V(), "double 25", "empty", "empty", {S, M, S, O, M, O, M, S, O, M, O, M, L}},
    };
    // The shut lock is passed with every case; the last line of the test repeats one calculation
    // with the lock open.
    for (const Case& c : cases) {
        CDDVariable v = calculate(item::manu_temperature_process_entry,
                                  {{S, c.sensor}, {M, c.measured}, {O, c.offset}, shut});
        const std::string at = shown(c.sensor) + " measured " + shown(c.measured) + " offset " + shown(c.offset);
        const CDDType& t = *v.getTypeInfo();
        // With sensor 1 the default is int 0 and the range is -35 to 250. Otherwise the default is
        // the measured value, and the limits are measured - offset - 5 and measured - offset + 5,
        // cut to that range: 25 with offset 2 gives 18 and 28; the int32 maximum with the int32
        // minimum as offset gives 4294967295 - 5 = 4294967290 and a maximum cut to 250.
        EXPECT_EQ(shown(t.defaultValue()), c.defaultValue) << at;
        // Range 0 is always present, with "empty" as its value when the measured value is a text
        // or the offset is empty.
        EXPECT_EQ(shown(t.minValues()), "0: " + c.min) << at;
        EXPECT_EQ(shown(t.maxValues()), "0: " + c.max) << at;
        EXPECT_EQ(t.maxRangeNo(), std::optional<int>(0)) << at;
        EXPECT_EQ(putsOf(t.displayFormat()), (Strings{"%G", ".1f"})) << at;
        // A limit cut to the range skips the final offset and measured reads, giving 11 reads
        // instead of 13.
        EXPECT_EQ(host.valueReads, c.reads) << at;
        // Every case above has the lock shut, so none is writable.
        EXPECT_FALSE(writable(v)) << at;
    }
    EXPECT_TRUE(writable(calculate(item::manu_temperature_process_entry, {open})));
}

// ------------------------------------------------------------ table gates

TEST_F(ScalarRules, APointValueIsWritableWhileItsTableIsEditedAtOneOfItsPointsAndTheLockIsOpen) {
    // Item ids of each table's option, point count and selected point, and the variables that
    // table gates.
    struct Table {
        std::int32_t option, count, selected;
        std::vector<std::int32_t> members;
    } tables[] = {
        {252, 253, 254, {item::manu_conc_tab_conduct_org, item::manu_conc_tab_concentration, item::manu_conc_tab_temperature}},
        {261, 262, 263, {item::manu_alpha_tab_temperature, item::manu_alpha_tab_temp_coeff}},
    };
    // Writable only when the option is 1, selected <= count and the code is 47; count 0 with
    // selected 0 passes, since 0 <= 0.
    struct Case {
        int option, count, selected, code;
        bool writable;
        int reads;  // how many of option, count, selected, 275 were read
    } cases[] = {
        {0, 5, 1, 47, false, 1},   // not editing: only the option is read
        {2, 5, 1, 47, false, 1},
        {1, 5, 6, 47, false, 3},   // the ready entry, one past the points: 275 unread
        {1, 5, 5, 47, true, 4},    // the last point
        {1, 5, 1, 47, true, 4},
        {1, 5, 1, 46, false, 4},   // lock shut
        {1, 0, 0, 47, true, 4},
    };
    for (const Table& table : tables) {
        for (std::int32_t id : table.members) {
            for (const Case& c : cases) {
                CDDVariable v = calculate(id, {{table.option, V(c.option)}, {table.count, V(c.count)},
                                               {table.selected, V(c.selected)},
                                               {item::manu_alarm_enable_code, V(c.code)}});
                const Ids all{table.option, table.count, table.selected, item::manu_alarm_enable_code};
                // Reads are a prefix of `all`: a check that fails stops the reading there.
                Ids reads(all.begin(), all.begin() + c.reads);
                // The concentration value reads the display format before anything else.
                if (id == item::manu_conc_tab_concentration) reads.insert(reads.begin(), item::manu_format_display);
                const std::string at = std::to_string(id) + " option " + std::to_string(c.option) + " point " +
                                       std::to_string(c.selected) + " of " + std::to_string(c.count) + " code " +
                                       std::to_string(c.code);
                EXPECT_EQ(writable(v), c.writable) << at;
                EXPECT_TRUE(v.handling(handlingRead)) << at;
                EXPECT_EQ(host.valueReads, reads) << at;
            }
        }
    }
}

// The comparison is selected <= count, as the variant compares: 5.0 <= 5 holds, 5.5 <= 5.0 does
// not, and a text on either side fails.
TEST_F(ScalarRules, TheSelectedPointIsTheLeftOperand) {
    // selected <= count, compared as the variant compares: a text point
    // is no point, a double one compares by value.
    struct Case {
        V count, selected;
        bool writable;
    } cases[] = {{V(5), V(5.0), true}, {V(5.0), V(5.5), false}, {V(5), V("1"), false}, {V("5"), V(1), false}};
    for (const Case& c : cases) {
        CDDVariable v = calculate(item::manu_alpha_tab_temp_coeff,
                                  {{item::manu_alpha_tab_option, V(1)}, {item::manu_alpha_tab_point_number, c.count},
                                   {item::manu_alpha_tab_point_select, c.selected}, open});
        EXPECT_EQ(writable(v), c.writable) << shown(c.selected) << " <= " << shown(c.count);
    }
}

// A point count reads its option, then the lock code only when the option is 1; it is writable
// only with option 1 and code 47.
TEST_F(ScalarRules, ANumberOfPointsIsGatedByItsOptionAndTheLockAlone) {
    struct Case {
        int option, code;
        bool writable;
        int reads;
    } cases[] = {{0, 47, false, 1}, {1, 47, true, 2}, {1, 0, false, 2}, {1, 48, false, 2}, {3, 47, false, 1}};
    const std::pair<std::int32_t, std::int32_t> counts[] = {{item::manu_conc_tab_point_number, 252},
                                                            {item::manu_alpha_tab_point_number, 261}};
    for (const auto& [id, option] : counts) {
        for (const Case& c : cases) {
            CDDVariable v = calculate(id, {{option, V(c.option)}, {item::manu_alarm_enable_code, V(c.code)}});
            const Ids all{option, item::manu_alarm_enable_code};
            EXPECT_EQ(writable(v), c.writable) << id << " option " << c.option << " code " << c.code;
            EXPECT_EQ(host.valueReads, Ids(all.begin(), all.begin() + c.reads)) << id;
            // No decimal text is added: display and edit stay "%u".
            EXPECT_EQ(putsOf(v.getTypeInfo()->displayFormat()), (Strings{"%u"})) << id;
            EXPECT_EQ(putsOf(v.getTypeInfo()->editFormat()), (Strings{"%u"})) << id;
        }
    }
    // The minimum and default checked here are the row's fixed literals, not values read from the
    // host.
    CDDVariable conc = calculate(item::manu_conc_tab_point_number);
    EXPECT_EQ(shown(conc.getTypeInfo()->minValues()), "0: int 4");
    EXPECT_EQ(shown(conc.getTypeInfo()->defaultValue()), "int 4");
}

// ------------------------------------------------------------ pause-time maximum

TEST_F(ScalarRules, TheTimersMinimumPauseMayNotExceedThePauseTimeWhileTheRelayIsATimer) {
    // The maximum is the pause time as read, when the function is 4 and the relay number is
    // nonzero; otherwise it is the row's 120.
    constexpr std::int32_t F = item::manu_relay_function, N = item::manu_relay_number,
                           P = item::manu_relay_timer_pause_time, L = item::manu_alarm_enable_code;
    struct Case {
        V function, relays, pause;
        std::string max;
        // F is always read; N only when F is 4; P only when N is nonzero; the lock code last.
        Ids reads;
    } cases[] = {
        {V(4), V(4), V(500), "int 500", {F, N, P, L}},
        {V(4), V(1), V(60), "int 60", {F, N, P, L}},       // below the default 120, kept
        {V(4), V(4), V(30.5), "double 30.5", {F, N, P, L}},  // copied as read
        {V(4), V(0), V(500), "int 120", {F, N, L}},
        {V(3), V(4), V(500), "int 120", {F, L}},
        {V(5), V(4), V(500), "int 120", {F, L}},
    };
    for (const Case& c : cases) {
        CDDVariable v = calculate(item::manu_relay_timer_pause_time_min, {{F, c.function}, {N, c.relays}, {P, c.pause}, shut});
        const std::string at = "function " + shown(c.function) + " relays " + shown(c.relays);
        EXPECT_EQ(shown(v.getTypeInfo()->maxValues()), "0: " + c.max) << at;
        // Minimum, default and display are fixed, whatever the maximum turns out to be.
        EXPECT_EQ(shown(v.getTypeInfo()->minValues()), "0: int 1") << at;
        EXPECT_EQ(shown(v.getTypeInfo()->defaultValue()), "int 120") << at;
        EXPECT_EQ(putsOf(v.getTypeInfo()->displayFormat()), (Strings{"%u", "4u"})) << at;
        EXPECT_EQ(host.valueReads, c.reads) << at;
    }
}

// Conditions are checked in order: relay select (2 passes, 1 does not), function 5, cleaning
// enabled 1, nonzero relay count; the first one that fails stops the reading, and the maximum
// stays 120.
TEST_F(ScalarRules, TheCleaningMinimumPauseFollowsThePauseTimeUnderItsFourConditions) {
    constexpr std::int32_t R = item::manu_relay_select_relay, F = item::manu_relay_function,
                           C = item::manu_cleaning_function_enabled, N = item::manu_relay_number,
                           P = item::manu_relay_clean_time_pause, L = item::manu_alarm_enable_code;
    struct Case {
        int relay, function, cleaning, relays;
        std::string max;
        Ids reads;
    } cases[] = {
        {2, 5, 1, 4, "int 60", {R, F, C, N, P, L}},
        {1, 5, 1, 4, "int 120", {R, L}},
        {2, 4, 1, 4, "int 120", {R, F, L}},
        {2, 5, 0, 4, "int 120", {R, F, C, L}},
        {2, 5, 1, 0, "int 120", {R, F, C, N, L}},
    };
    // The pause time is 60 in every case, so "int 60" marks the cases where all four conditions
    // hold.
    for (const Case& c : cases) {
        CDDVariable v = calculate(item::manu_relay_clean_time_pause_min,
                                  {{R, V(c.relay)}, {F, V(c.function)}, {C, V(c.cleaning)}, {N, V(c.relays)}, {P, V(60)}, open});
        const std::string at = std::to_string(c.relay) + " " + std::to_string(c.function) + " " +
                               std::to_string(c.cleaning) + " " + std::to_string(c.relays);
        EXPECT_EQ(shown(v.getTypeInfo()->maxValues()), "0: " + c.max) << at;
        EXPECT_EQ(host.valueReads, c.reads) << at;
        // The lock is open in every case, so the write flag does not depend on the maximum.
        EXPECT_TRUE(writable(v)) << at;
    }
}

// ------------------------------------------------------------ irregular rows

TEST_F(ScalarRules, IrregularRowsPutWhatTheirRowsGiveAndNothingElse) {
    // Rows whose literal kind differs from their variable's type keep it as written, such as the
    // int minimum on float manu_check_threshold_low; a row with no limits gets range count -1.
    struct Case {
        std::int32_t id;
        int rangeNo;
        std::string defaultValue, min, max;
        Strings display, edit;
    } cases[] = {
        {item::manu_check_threshold_low, 0, "double 0", "0: int 0", "0: double 9999.9", {"%G", ".2f"}, {"%G"}},
        {item::manu_check_limit_value, 0, "double 0.5", "0: double 0", "", {"%G"}, {"%G"}},
        {item::manu_check_threshold_high, -1, "none", "", "", {"%G", ".2f"}, {"%G"}},
        {item::manu_cell_constant, 0, "double 1.98", "0: double 0.0025", "0: double 99.99", {"%G"}, {"%G"}},
        {item::manu_relay_PID_Tv, 0, "double 0", "0: double 0", "0: double 999.9", {"%G", "3.1f"}, {"%G"}},
        {item::manu_conc_tab_conduct_org, -1, "double 0.01", "", "", {"%G"}, {"%G"}},
        {item::manu_conc_tab_temperature, -1, "double 25", "", "", {"%G"}, {"%G"}},
        {item::manu_alpha_tab_temperature, -1, "double 0", "", "", {"%G"}, {"%G"}},
        {item::manu_damping_measure_value, 0, "int 1", "0: int 1", "0: int 60", {"%u", "2u"}, {"%u"}},
        {item::manu_alarm_error_code_select, -1, "int 1", "", "", {"%u", "3u"}, {"%u", "3u"}},
        {item::manu_relay_PID_pulse_freq, 0, "int 120", "0: int 60", "0: int 180", {"%u", "3u"}, {"%u", "3u"}},
        {item::manu_alpha_tab_point_number, 0, "int 2", "0: int 1", "0: int 10", {"%u"}, {"%u"}},
    };
    for (const Case& c : cases) {
        CDDVariable v = calculate(c.id);
        const CDDType& t = *v.getTypeInfo();
        EXPECT_EQ(t.maxRangeNo(), std::optional<int>(c.rangeNo)) << c.id;
        EXPECT_EQ(shown(t.defaultValue()), c.defaultValue) << c.id;
        EXPECT_EQ(shown(t.minValues()), c.min) << c.id;
        EXPECT_EQ(shown(t.maxValues()), c.max) << c.id;
        EXPECT_EQ(putsOf(t.displayFormat()), c.display) << c.id;
        EXPECT_EQ(putsOf(t.editFormat()), c.edit) << c.id;
    }
    // These four get neither limits nor a default.
    for (std::int32_t id : {item::manu_relay_pv_switch_on, item::manu_relay_pv_switch_off,
                            item::manu_relay_pv_alarm_threshold, item::manu_relay_PID_nominal_value}) {
        CDDVariable v = calculate(id);
        EXPECT_EQ(v.getTypeInfo()->maxRangeNo(), std::optional<int>(-1)) << id;
        EXPECT_FALSE(v.getTypeInfo()->defaultValue().has_value()) << id;
    }
    // Unit reset, then the unit text, compared as bytes.
    EXPECT_EQ(putsOf(calculate(item::manu_conc_tab_temperature).unit()), (Strings{"", "\xB0" "C"}));
    EXPECT_EQ(calculate(item::manu_check_limit_value).label().value(),
              "V7H8   Setpoint  |de|V7H8   Sollwert  |fr|V7H8   Valeur consigne");
    EXPECT_EQ(calculate(item::manu_relay_PID_basic_load).help().value(), "V4H9   Basic load  |de|V4H9   Grundlast");
}

TEST_F(ScalarRules, EveryWriteLockedRowReadsTheLockAloneAndFollowsIt) {
    // The 44 ids whose write flag depends only on the lock code.
    const std::int32_t locked[] = {207, 226, 227, 237, 239, 240, 243, 244, 245, 246, 247, 249, 270, 271, 277, 538,
                                   540, 544, 545, 548, 549, 550, 553, 211, 212, 213, 214, 217, 223, 225, 229, 231,
                                   232, 233, 236, 238, 536, 541, 542, 546, 130, 153, 154, 155};
    for (std::int32_t id : locked) {
        EXPECT_TRUE(writable(calculate(id, {open}))) << id;
        // With the lock open, the lock code is the only value read.
        EXPECT_EQ(host.valueReads, (Ids{item::manu_alarm_enable_code})) << id;
        EXPECT_FALSE(writable(calculate(id, {shut}))) << id;
    }
}

// ------------------------------------------------------------ all rows

TEST(ScalarRowsComplete, EveryScalarVariableOfTheCatalogueHasExactlyOneRow) {
    using namespace variables::scalar;
    // 28 + 27 conditional rows plus the first file's 81 plain rows give the 136 checked below.
    EXPECT_EQ(std::size(conditionalFloatRows), 28u);
    EXPECT_EQ(std::size(conditionalUnsignedRows), 27u);
    // Multisets, so a row listed twice would show up as a mismatch.
    std::multiset<std::int32_t> rows;
    forEachRow([&](const auto& table) { table.each([&](const RowRef& row) { rows.insert(row.id); }); });
    std::multiset<std::int32_t> scalars;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        const CatalogueEntry& e = catalogueEntry(id);
        // Skips entries with no name and entries that are not variables.
        if (e.name == nullptr || e.kind != objectKindVariable) continue;
        // Float, integer, unsigned and string variables count as scalar, plus dummy, which is
        // enumerated.
        if (e.type == typeFloat || e.type == typeInteger || e.type == typeUnsigned || e.type == typeString ||
            id == item::dummy)
            scalars.insert(id);
    }
    EXPECT_EQ(scalars.size(), 136u);
    // Equal multisets mean every scalar variable has exactly one row and no row belongs to
    // anything else.
    EXPECT_EQ(rows, scalars);
}

TEST(ScalarRowsEndToEnd, DdhostShowsTheReadsInOrder) {
    // Runs the ddhost tool in dump mode with reads logged, several values set and three items to
    // dump.
    HostRun run = ddhost({"dump", "--reads", "--set", "209=2", "--set", "202=300.0", "--set", "275=47",
                          "--set", "252=1", "--set", "253=4", "--set", "254=5", "215", "255", "222"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    const char* expected[] = {
        "\"reads\": [209, 202, 209, 217, 202, 217, 202, 209, 217, 202, 275], \"validityReads\": [209]}",
        "\"reads\": [252, 253, 254], \"validityReads\": [278]}",
        "\"reads\": [203, 275], \"validityReads\": [220]}",
    };
    for (const char* reads : expected) {
        // Each expected fragment has to appear in the next output line, in order.
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NE(line.find(reads), std::string::npos) << line;
    }
    // The minimum 295 and the maximum cut to 250 match the measured-300 case of the temperature
    // test above.
    EXPECT_NE(run.out.find("\"min\": [{\"range\": 0, \"value\": {\"kind\": \"double\", \"value\": 295}}], "
                           "\"max\": [{\"range\": 0, \"value\": {\"kind\": \"double\", \"value\": 250}}]"),
              std::string::npos)
        << run.out;
}
