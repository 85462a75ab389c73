// Commands when the support library runs out of memory part-way: every
// allocation of a command calculation and of the transaction registration is
// made to fail in turn. Each failure leaves as an exception; the block that
// the host returned is deleted all the same, the attributes stay unmarked,
// and nothing the module made is left behind.
//
// This program replaces the global allocation functions to make one
// allocation fail (tests/support/allocation_counter), so it is built apart
// from the other tests.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "frame/calculator.h"
#include "host/fake_host.h"
#include "items/item_index.h"
#include "tests/calculator_access.h"
#include "tests/support/allocation_counter.h"

namespace {

class NotedBlock : public CDDBlock {
public:
    NotedBlock(const CDDDefinition& definition, long& deleted) : CDDBlock(definition, blockKindStandard), deleted_(deleted) {}
    ~NotedBlock() override { ++deleted_; }

private:
    long& deleted_;
};

class BlockCountingHost : public FakeHost {
public:
    CDDBlock* getBlock(int, const CDDDefinition& block) override {
        CDDBlock* answer = new NotedBlock(block, deleted);
        ++made;
        return answer;
    }
    long made = 0, deleted = 0;
};

struct Outcome {
    bool failed = false;
    bool marked = false;
    long blocksMade = 0, blocksDeleted = 0;
    long leftBehind = 0;  // allocations still live once the command is gone
};

// Calculates command `id` with allocation `n` of the calculation failing.
Outcome calculateFailingAt(BlockCountingHost& host, AttributeCalculation& calc, std::int32_t id, long n) {
    Outcome outcome;
    host.made = host.deleted = 0;
    long before = allocations::live();
    {
        auto command = std::make_unique<CDDCommand>(registeredDefinitions(calc)[id]);
        try {
            allocations::FailingAt failing(n);
            calc.calcAttributes1(0, command.get());
        } catch (const std::bad_alloc&) {
            outcome.failed = true;
        }
        outcome.marked = command->attributesAvailable().value_or(false);
        outcome.blocksMade = host.made;
        outcome.blocksDeleted = host.deleted;
        command.reset();
        outcome.leftBehind = allocations::live() - before;
    }
    return outcome;
}

}  // namespace

TEST(CommandAllocationFailures, EveryFailureReleasesTheBlockAndAllTheCalculationMade) {
    BlockCountingHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    // Block-addressed reads and writes, and slot-addressed ones.
    struct Case {
        std::int32_t command;
        long blocks;  // asked of the host by a calculation that completes
    };
    for (auto [id, blocks] : {Case{14, 1}, Case{161, 1}, Case{183, 1}, Case{302, 0}, Case{641, 0}}) {
        long n = 0;
        for (;; ++n) {
            Outcome o = calculateFailingAt(host, calc, id, n);
            SCOPED_TRACE(testing::Message() << "command " << id << ", allocation " << n);
            EXPECT_EQ(o.blocksDeleted, o.blocksMade);
            EXPECT_EQ(o.leftBehind, 0);
            if (!o.failed) {
                EXPECT_TRUE(o.marked);
                EXPECT_EQ(o.blocksMade, blocks);
                break;
            }
            EXPECT_FALSE(o.marked);
        }
        EXPECT_GT(n, 4) << "command " << id << " was expected to allocate more";
    }
}

TEST(CommandAllocationFailures, ARegistrationThatFailsPartWayLeavesNothingBehind) {
    // The first registration in the process also prepares the rows, which
    // then stay until unload (failures there: test_load_allocation.cpp);
    // they are made first, so that only what a registration makes of its
    // own is counted.
    prepareRows();
    // Every fifth allocation: failures land all through the registration of
    // items, transactions and dependents while the sweep stays short.
    for (long n = 0;; n += 5) {
        long before = allocations::live();
        bool failed = false;
        {
            FakeHost host;
            AttributeCalculation calc;
            calc.initialize(&host);
            try {
                allocations::FailingAt failing(n);
                calc.registerDefinitions();
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
        EXPECT_EQ(allocations::live(), before) << "allocation " << n;
        if (!failed) break;
    }
}
