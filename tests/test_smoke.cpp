/*
 * Initializes an AttributeCalculation against a FakeHost and checks that registerDefinitions
 * records exactly 664 registrations.
 */
#include <gtest/gtest.h>

#include "frame/attribute_calculation.h"
#include "host/fake_host.h"

TEST(Smoke, RegistersAllItems) {
    FakeHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    EXPECT_EQ(host.registrations.size(), 664u);
}
