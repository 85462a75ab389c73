// The whole command table as the host sees it, every command calculated,
// checked against the device's own figures: how many commands read and
// write, how many data items and variables they carry, which indexes are
// shared, how each write mirrors its read, and the widths of the variables
// laid over one index.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/calculator.h"
#include "host/fake_host.h"
#include "items/kit/catalogue.h"
#include "tests/calculator_access.h"

namespace {

using Ids = std::vector<std::int32_t>;

// One command as its calculation gives it.
struct Seen {
    std::int32_t id = 0;
    std::string name;
    bool slot = false;  // slot-addressed, else block-addressed
    long slotNumber = 0;
    bool block = false;
    long index = -1;
    bool read = false;
    Ids variables;  // the reply of a read, the request of a write
};

// Every command of the catalogue, calculated once for all tests.
struct Table {
    // `calc` is given this host's address, so the host must live as long as the calculation does.
    // Declared first, it is built before `calc` and destroyed after it.
    FakeHost host;
    AttributeCalculation calc;
    std::map<std::int32_t, Seen> seen;
    // Builds the table from a fresh calculation, so `initialize` with the host and then
    // `registerDefinitions` must come before any command is calculated. Each identifier from 1 up
    // to, but not including, `itemTableSize` is tried, and only items of the command kind are
    // kept.
    Table() {
        calc.initialize(&host);
        calc.registerDefinitions();
        for (std::int32_t id = 1; id < itemTableSize; ++id) {
            if (!isItemOfKind(id, objectKindCommand)) continue;
            // A new `CDDCommand` is made for each identifier from its registered definition, so no
            // calculated state carries over from one command to the next.
            CDDCommand command(registeredDefinitions(calc)[id]);
            calc.calcAttributes1(0, &command);
            Seen s;
            s.id = id;
            s.name = catalogueEntry(id).name;
            s.slot = command.slot() != nullptr;
            s.slotNumber = s.slot ? command.slot()->getNumber() : 0;
            s.block = command.block() != nullptr;
            // A command without an index keeps -1, which falls outside both ranges that
            // `NamesOperationsAndIndexRanges` allows.
            if (command.index()) s.index = command.index()->getNumber();
            // Any operation other than `operationRead` counts as a write here, so the tests'
            // read/write split has only these two cases.
            s.read = command.operation() == operationRead;
            // Variables are collected only when there is exactly one transaction. With no set, an
            // empty set or several transactions the list stays empty, and `TheDevicesTotals` then
            // fails that identifier.
            if (command.getTransactionSet() && command.getTransactionSet()->size() == 1) {
                const CDDTransaction& t = command.getTransactionSet()->at(0);
                // A read takes its variables from the reply and a write from the request. The list
                // pointer is used without a check.
                const CDDDataItemList* list = s.read ? t.getReply() : t.getRequest();
                for (const CDDDataItem& item : list->items())
                    s.variables.push_back(item.reference().getDefinition()->getID());
            }
            // Keyed by identifier, so every loop over `seen` runs in ascending identifier order,
            // and `begin`/`rbegin` give the lowest and highest command.
            seen[id] = s;
        }
    }
};

class CommandTable : public testing::Test {
protected:
    // A function-local static, so the table is built once, on first use, and every test in the
    // suite reads the same instance.
    static Table& table() {
        static Table t;
        return t;
    }
    std::map<std::int32_t, Seen>* seen = &table().seen;
    AttributeCalculation* calc = &table().calc;
    // `at` throws for an identifier that is no command, so a wrong identifier in a test fails with
    // an exception rather than reading a default entry.
    const Seen& command(std::int32_t id) { return seen->at(id); }
};

}  // namespace

TEST_F(CommandTable, TheDevicesTotals) {
    std::size_t reads = 0, writes = 0, singleReads = 0, items = 0, replyItems = 0;
    std::size_t blockReads = 0, blockWrites = 0, slotReads = 0, slotWrites = 0;
    Ids multiItemReads;
    std::vector<std::size_t> multiItemCounts;
    for (const auto& [id, s] : *seen) {
        (s.read ? reads : writes)++;
        (s.slot ? (s.read ? slotReads : slotWrites) : (s.read ? blockReads : blockWrites))++;
        // Writes carry one variable each, as checked below, so `items` equals `replyItems` plus
        // `writes`: 164 + 97 = 261.
        items += s.variables.size();
        if (s.read) replyItems += s.variables.size();
        if (s.read && s.variables.size() == 1) ++singleReads;
        if (s.read && s.variables.size() > 1) {
            multiItemReads.push_back(id);
            multiItemCounts.push_back(s.variables.size());
        }
        if (!s.read) {
            EXPECT_EQ(s.variables.size(), 1u) << id;
        }
        EXPECT_FALSE(s.variables.empty()) << id;
    }
    // The totals tie together: 131 reads + 97 writes = 228, and 31 + 100 block and slot reads + 10
    // + 87 block and slot writes = 228.
    EXPECT_EQ(seen->size(), 228u);
    EXPECT_EQ(seen->begin()->first, 2);
    EXPECT_EQ(seen->rbegin()->first, 641);
    EXPECT_EQ(reads, 131u);
    EXPECT_EQ(writes, 97u);
    // 126 single reads plus the 5 multi-item reads give 131 reads, and 126 + (12+7+12+3+4) = 164
    // reply items.
    EXPECT_EQ(singleReads, 126u);
    EXPECT_EQ(items, 261u);
    EXPECT_EQ(replyItems, 164u);
    EXPECT_EQ(blockReads, 31u);
    EXPECT_EQ(blockWrites, 10u);
    EXPECT_EQ(slotReads, 100u);
    EXPECT_EQ(slotWrites, 87u);
    // Ascending because the map is iterated in key order; the counts below are in the same order
    // as these identifiers.
    EXPECT_EQ(multiItemReads, (Ids{14, 113, 158, 168, 169}));
    EXPECT_EQ(multiItemCounts, (std::vector<std::size_t>{12, 7, 12, 3, 4}));
}

TEST_F(CommandTable, NamesOperationsAndIndexRanges) {
    for (const auto& [id, s] : *seen) {
        SCOPED_TRACE(s.name);
        // `rfind(prefix, 0) == 0` is a prefix test: it can only match at position 0.
        EXPECT_EQ(s.name.rfind(s.read ? "read_" : "write_", 0), 0u) << "the operation follows the name's prefix";
        // Comparing two bools with `NE` requires exactly one of them to be set.
        EXPECT_NE(s.slot, s.block) << "a slot or a block, never both";
        if (s.slot) {
            EXPECT_EQ(s.slotNumber, 1);
        }
        // Slot-addressed commands must use indexes 108 to 206 and block-addressed ones 0 to 54; a
        // missing index (-1) fails either branch.
        if (s.slot) {
            EXPECT_GE(s.index, 108);
            EXPECT_LE(s.index, 206);
        } else {
            EXPECT_GE(s.index, 0);
            EXPECT_LE(s.index, 54);
        }
    }
}

TEST_F(CommandTable, VariablesCarriedReadWrittenAndLeftOut) {
    std::map<std::int32_t, std::set<std::int32_t>> readers, writers;
    for (const auto& [id, s] : *seen)
        for (std::int32_t v : s.variables) (s.read ? readers : writers)[v].insert(id);
    std::set<std::int32_t> carried;
    std::size_t both = 0, onlyRead = 0, onlyWritten = 0;
    for (const auto& [v, r] : readers) {
        carried.insert(v);
        EXPECT_EQ(r.size(), 1u) << "variable " << v << " is read by one command";
        // Every read variable counts once, either as both read and written or as read only.
        writers.count(v) ? ++both : ++onlyRead;
    }
    for (const auto& [v, w] : writers) {
        carried.insert(v);
        EXPECT_EQ(w.size(), 1u) << "variable " << v << " is written by one command";
        if (!readers.count(v)) {
            ++onlyWritten;
            EXPECT_EQ(v, item::phys_factory_reset);
        }
    }
    // 96 + 60 + 1 = 157: each carried variable falls into exactly one of the three counts.
    EXPECT_EQ(carried.size(), 157u);
    EXPECT_EQ(both, 96u);
    EXPECT_EQ(onlyRead, 60u);
    EXPECT_EQ(onlyWritten, 1u);

    std::size_t variables = 0, uncarried = 0;
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        if (!isItemOfKind(id, objectKindVariable)) continue;
        ++variables;
        if (!carried.count(id)) ++uncarried;
    }
    EXPECT_EQ(variables, 231u);
    // 231 variables minus the 157 carried leaves these 74 that no command carries.
    EXPECT_EQ(uncarried, 74u);
    // These variables appear in no command's list at all.
    for (std::int32_t v : {item::phys_software_rev_006, item::phys_pa_set_unit_to_bus,
                           item::manu_temperature_process_entry_ref, item::manu_temperature_offset_ref,
                           item::manu_reset_device_ref})
        EXPECT_FALSE(carried.count(v)) << v;
    // Read without a write: the diagnostic copies and the limit-switch state.
    for (std::int32_t v : {item::manu_mode_diagnostic, item::manu_alarm_enable_code_DIAGNOSTIC,
                           item::manu_relay_limit_switch_state, item::manu_serial_num,
                           item::manu_current_input_enabled, item::manu_SW_version})
        EXPECT_TRUE(readers.count(v) && !writers.count(v)) << v;
    // Written although the variable's own handling reads only: kept as the device has it.
    for (std::int32_t v : {item::manu_conc_tab_status, item::manu_alpha_tab_status})
        EXPECT_TRUE(writers.count(v)) << v;
}

TEST_F(CommandTable, EveryWriteMirrorsItsRead) {
    for (const auto& [id, s] : *seen) {
        if (s.read) continue;
        SCOPED_TRACE(s.name);
        // The one write with no read, matching `onlyWritten` above.
        if (id == item::write_phys_factory_reset) continue;  // written only, never read
        // `ASSERT` ends this test at the first write whose identifier minus one is no command,
        // before `command(id - 1)` could throw.
        ASSERT_TRUE(seen->count(id - 1)) << "the read is the identifier before";
        const Seen& r = command(id - 1);
        EXPECT_TRUE(r.read);
        // `substr(6)` drops the six characters of "write_", so "write_x" must pair with "read_x".
        EXPECT_EQ(r.name, "read_" + s.name.substr(6));
        EXPECT_EQ(r.slot, s.slot);
        EXPECT_EQ(r.index, s.index);
        // Whole-vector equality: since a write carries one variable, its read must carry that same
        // variable and nothing else.
        EXPECT_EQ(r.variables, s.variables) << "the read carries the written variable alone";
    }
}

// Where several commands address one index, each keeps its own variables;
// these are all the indexes shared so.
TEST_F(CommandTable, SharedIndexesAreExactlyTheDevicesOwn) {
    // Keyed by addressing and index together, so a slot index and a block index with the same
    // number stay apart.
    std::map<std::pair<bool, long>, std::set<std::int32_t>> variablesAt;
    for (const auto& [id, s] : *seen)
        for (std::int32_t v : s.variables) variablesAt[{s.slot, s.index}].insert(v);
    std::set<std::pair<bool, long>> shared;
    for (const auto& [at, variables] : variablesAt)
        if (variables.size() > 1) shared.insert(at);
    std::set<std::pair<bool, long>> expected = {
        {false, 0}, {false, 6}, {false, 7}, {false, 8}, {false, 10}, {false, 11}, {false, 53},
        {true, 110}, {true, 129}, {true, 130}, {true, 133}, {true, 170}, {true, 178},
    };
    EXPECT_EQ(shared, expected);  // 6 and 7 are single reads of several variables
    std::set<long> unusedSlot = {121, 124, 125, 169, 198}, unusedBlock;
    // The unused block indexes are 10 + 15 + 4 = 29 in all.
    for (long i = 20; i <= 29; ++i) unusedBlock.insert(i);
    for (long i = 33; i <= 47; ++i) unusedBlock.insert(i);
    for (long i = 49; i <= 52; ++i) unusedBlock.insert(i);
    for (const auto& [at, variables] : variablesAt)
        EXPECT_FALSE((at.first ? unusedSlot : unusedBlock).count(at.second)) << at.second;
    std::size_t slotIndexes = 0, blockIndexes = 0;
    for (const auto& [at, variables] : variablesAt) (at.first ? slotIndexes : blockIndexes)++;
    // 55 is the count of block indexes 0 to 54, so 55 - 29 = 26 are in use; for slots, 99 counts
    // 108 to 206, giving 99 - 5 = 94.
    EXPECT_EQ(blockIndexes, 55u - unusedBlock.size());
    EXPECT_EQ(slotIndexes, 99u - unusedSlot.size());
}

// Runs the device lays out by a rule: the relay parameters (a read at an
// even identifier, its write after it, variables ascending one per pair) and
// the cleaning and concentration-table parameters (one pair per index).
TEST_F(CommandTable, RunsByRule) {
    // Eighteen indexes, each with its own read/write pair: for i = 150 the read is 382, the write
    // 383 and the variable 246.
    for (long i = 145; i <= 162; ++i) {
        const Seen& r = command(static_cast<std::int32_t>(372 + 2 * (i - 145)));
        const Seen& w = command(static_cast<std::int32_t>(373 + 2 * (i - 145)));
        Ids variable = {static_cast<std::int32_t>(241 + (i - 145))};
        EXPECT_TRUE(r.read && !w.read && r.slot && w.slot) << i;
        EXPECT_EQ(r.index, i);
        EXPECT_EQ(w.index, i);
        EXPECT_EQ(r.variables, variable);
        EXPECT_EQ(w.variables, variable);
    }
    // Nineteen entries; 129, 130 and 133 appear twice, which is why those slot indexes are in the
    // shared set.
    const long relayIndexes[] = {129, 129, 130, 130, 131, 132, 133, 133, 134, 135,
                                 136, 137, 138, 139, 140, 141, 142, 143, 144};
    // Reads run 334 to 370 and writes 335 to 371 with variables 222 to 240, ending just before the
    // run above, which starts at 372 with variable 241.
    for (std::int32_t k = 0; k < 19; ++k) {
        const Seen& r = command(334 + 2 * k);
        const Seen& w = command(335 + 2 * k);
        EXPECT_TRUE(r.read && !w.read && r.slot && w.slot) << k;
        EXPECT_EQ(r.index, relayIndexes[k]);
        EXPECT_EQ(r.variables, Ids{222 + k});
        EXPECT_EQ(w.variables, Ids{222 + k});
    }
}

// The widths of the variables laid over one index, as the device states
// them: the types from the catalogue, the sizes from the variables' own
// attributes once those are calculated.
struct Width {
    std::int32_t variable;
    enumDDVariableType type;
    // The width in bytes; the widths of one command add up to its `bytes`.
    int size;
};

TEST_F(CommandTable, VariablesOverOneIndexAddUpToItsWidth) {
    struct Laid {
        std::int32_t command;
        int bytes;
        // In the command's list order, duplicates included: command 14 names variable 10 four
        // times over.
        std::vector<Width> widths;  // position by position
    };
    const std::vector<Laid> laid = {
        {158, 20, {{117, typeUnsigned, 1}, {118, typeEnumerated, 1}, {119, typeEnumerated, 1}, {120, typeEnumerated, 1},
                   {121, typeUnsigned, 4}, {122, typeUnsigned, 2}, {123, typeUnsigned, 2}, {124, typeEnumerated, 2},
                   {125, typeUnsigned, 1}, {126, typeUnsigned, 2}, {127, typeUnsigned, 2}, {128, typeUnsigned, 1}}},
        {14, 20, {{10, typeUnsigned, 1}, {10, typeUnsigned, 1}, {10, typeUnsigned, 1}, {10, typeUnsigned, 1},
                  {12, typeUnsigned, 4}, {11, typeUnsigned, 2}, {11, typeUnsigned, 2}, {13, typeInteger, 2},
                  {10, typeUnsigned, 1}, {11, typeUnsigned, 2}, {11, typeUnsigned, 2}, {10, typeUnsigned, 1}}},
        {8, 16, {{7, typeString, 16}}},
        {170, 16, {{141, typeString, 16}}},
        {113, 16, {{105, typeUnsigned, 1}, {106, typeUnsigned, 1}, {107, typeUnsigned, 1}, {108, typeUnsigned, 1},
                   {109, typeUnsigned, 1}, {110, typeUnsigned, 1}, {112, typeString, 10}}},
        {168, 3, {{134, typeEnumerated, 1}, {135, typeBitEnumerated, 1}, {136, typeEnumerated, 1}}},
        {169, 8, {{137, typeBitEnumerated, 2}, {138, typeBitEnumerated, 2}, {139, typeBitEnumerated, 2},
                  {140, typeBitEnumerated, 2}}},
        // The physical block's single parameters.
        {2, 2, {{1, typeInteger, 2}}},
        {5, 16, {{4, typeString, 16}}},
        {159, 2, {{129, typeUnsigned, 2}}},
        {160, 32, {{130, typeString, 32}}},
        {162, 2, {{131, typeUnsigned, 2}}},
        {164, 1, {{132, typeUnsigned, 1}}},
        {166, 1, {{133, typeEnumerated, 1}}},
        {171, 16, {{142, typeString, 16}}},
        {172, 2, {{143, typeEnumerated, 2}}},
        {173, 16, {{144, typeString, 16}}},
        {174, 16, {{145, typeString, 16}}},
        {175, 4, {{146, typeBitEnumerated, 4}}},
        {176, 6, {{148, typeString, 6}}},
        {177, 4, {{147, typeBitEnumerated, 4}}},
        {178, 6, {{149, typeString, 6}}},
        {179, 16, {{150, typeString, 16}}},
        {181, 2, {{151, typeUnsigned, 2}}},
        {183, 2, {{152, typeUnsigned, 2}}},
        {184, 32, {{153, typeString, 32}}},
        {186, 32, {{154, typeString, 32}}},
        {188, 8, {{155, typeString, 8}}},
        {194, 2, {{192, typeEnumerated, 2}}},
        {195, 1, {{193, typeUnsigned, 1}}},
        {199, 2, {{197, typeUnsigned, 2}}},
        {200, 1, {{196, typeUnsigned, 1}}},
        // Slot 1 where the device states the width.
        {309, 1, {{207, typeUnsigned, 1}}},
        {372, 2, {{241, typeUnsigned, 2}}},
        {374, 1, {{242, typeEnumerated, 1}}},
        {376, 2, {{243, typeUnsigned, 2}}},
        {382, 1, {{246, typeUnsigned, 1}}},
        {386, 2, {{248, typeUnsigned, 2}}},
        {388, 1, {{249, typeUnsigned, 1}}},
        {396, 1, {{253, typeUnsigned, 1}}},
        {406, 1, {{258, typeEnumerated, 1}}},
        {601, 11, {{555, typeString, 11}}},
        {602, 1, {{538, typeUnsigned, 1}}},
        {604, 1, {{539, typeEnumerated, 1}}},
        {606, 2, {{540, typeUnsigned, 2}}},
        {616, 2, {{545, typeUnsigned, 2}}},
        {620, 1, {{554, typeUnsigned, 1}}},
        {627, 1, {{550, typeUnsigned, 1}}},
        {633, 1, {{553, typeUnsigned, 1}}},
        {301, 1, {{203, typeEnumerated, 1}}},
        {637, 1, {{636, typeEnumerated, 1}}},
        {435, 2, {{275, typeUnsigned, 2}}},
        {641, 2, {{643, typeUnsigned, 2}}},
        {598, 1, {{537, typeEnumerated, 1}}},
    };
    int sizesChecked = 0, sizesPending = 0;
    for (const Laid& l : laid) {
        SCOPED_TRACE(l.command);
        const Seen& c = command(l.command);
        Ids variables;
        int bytes = 0;
        for (const Width& w : l.widths) {
            variables.push_back(w.variable);
            // Added before the check below, so the byte total is tested even for variables whose
            // size cannot yet be compared.
            bytes += w.size;
            // The catalogue type is checked for every entry, whether or not a size is available.
            EXPECT_EQ(catalogueEntry(w.variable).type, w.type) << w.variable;
            CDDVariable variable(registeredDefinitions(*calc)[w.variable]);
            calc->calcAttributes1(0, &variable);
            // Without type info or a size, the variable is counted as pending and only its size
            // comparison is skipped.
            if (variable.getTypeInfo() == nullptr || !variable.getTypeInfo()->size()) {
                ++sizesPending;
                continue;
            }
            ++sizesChecked;
            EXPECT_EQ(*variable.getTypeInfo()->size(), w.size) << w.variable;
        }
        EXPECT_EQ(c.variables, variables);
        // For command 158: 1+1+1+1+4+2+2+2+1+2+2+1 = 20; for command 113: six single bytes plus 10
        // = 16.
        EXPECT_EQ(bytes, l.bytes);
    }
    // Reached only after every command's list and byte total has been checked; the skip message
    // gives the pending and checked counts.
    if (sizesPending > 0)
        GTEST_SKIP() << sizesPending << " variables do not give their size yet (" << sizesChecked << " checked)";
}
