// The attribute calculator through the module's exported entry point: the
// dispatch by identifier, the block, registration, validity and method
// dispatch, and the answers to a host that breaks the calling order.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "abi/entry_points.h"
#include "frame/attribute_calculation.h"
#include "items/kit/host_result.h"
#include "host/fake_host.h"
#include "host/module_loader.h"

namespace {

using AttributeOperation = CDDObject* (AttributeCalculationInterface::*)(int, CDDObject*);
const AttributeOperation attributeOperations[] = {
    &AttributeCalculationInterface::calcAttributes1,  &AttributeCalculationInterface::calcAttributes2,
    &AttributeCalculationInterface::calcAttributes3,  &AttributeCalculationInterface::calcAttributes4,
    &AttributeCalculationInterface::calcAttributes5,  &AttributeCalculationInterface::calcAttributes6,
    &AttributeCalculationInterface::calcAttributes7,  &AttributeCalculationInterface::calcAttributes8,
    &AttributeCalculationInterface::calcAttributes9,  &AttributeCalculationInterface::calcAttributes10,
    &AttributeCalculationInterface::calcAttributes11, &AttributeCalculationInterface::calcAttributes12,
    &AttributeCalculationInterface::calcAttributes13, &AttributeCalculationInterface::calcAttributes14,
    &AttributeCalculationInterface::calcAttributes15, &AttributeCalculationInterface::calcAttributes16,
    &AttributeCalculationInterface::calcAttributes17, &AttributeCalculationInterface::calcAttributes18,
};

// The built module, loaded as a host loads it.
struct Module {
    LoadedModule loaded{DD_MODULE_PATH};
    std::unique_ptr<AttributeCalculationInterface> newCalculator() const {
        return std::unique_ptr<AttributeCalculationInterface>(
            loaded.entry<GetAttributeCalculationFn>("GetAttributeCalculation")());
    }
};

struct ThroughEntryPoint : testing::Test {
    Module module;
    FakeHost host;
    std::unique_ptr<AttributeCalculationInterface> calc;
    void SetUp() override {
        calc = module.newCalculator();
        ASSERT_NE(calc, nullptr);
        calc->initialize(&host);
        calc->registerDefinitions();
        host.clearLog();
    }
    bool hostUntouched() const {
        return host.valueReads.empty() && host.errors.empty() && host.registrations.empty() &&
               host.blockRequests == 0 && host.runtimeCalls.empty();
    }
};

CDDDefinition def(std::int32_t id, const char* name, enumDDObjectKind kind) { return CDDDefinition(id, name, kind); }

}  // namespace

TEST_F(ThroughEntryPoint, IdentifiersWithoutItemComeBackUntouchedFromEveryOperation) {
    for (std::int32_t id : {0, -1, 665}) {
        for (AttributeOperation op : attributeOperations) {
            CDDVariable variable(def(id, "x", objectKindVariable));
            EXPECT_EQ(((*calc).*op)(3, &variable), &variable);
            EXPECT_FALSE(variable.attributesAvailable().has_value()) << id;
            EXPECT_FALSE(variable.label().isPut());
        }
    }
    EXPECT_TRUE(hostUntouched());
}

TEST_F(ThroughEntryPoint, EveryOperationGivesTheBlockItsAttributes) {
    for (AttributeOperation op : attributeOperations) {
        CDDBlock block(def(116, "physical_block", objectKindBlock));
        EXPECT_EQ(((*calc).*op)(0, &block), &block);
        EXPECT_EQ(block.type(), blockTypePhysical);
        EXPECT_EQ(block.number(), 1);
        EXPECT_EQ(block.blockKind(), blockKindStandard);
        EXPECT_EQ(block.attributesAvailable(), true);
    }
    EXPECT_TRUE(hostUntouched());
}

TEST_F(ThroughEntryPoint, EveryItemOfTheCatalogueIsCalculatedAndMarkedAvailable) {
    calc->registerDefinitions();
    std::vector<std::shared_ptr<const CDDObject>> prototypes;
    for (const auto& r : host.registrations)
        if (r.event == FakeHost::Registration::Event::AddObject) prototypes.push_back(r.object);
    ASSERT_EQ(prototypes.size(), 664u);
    for (const auto& prototype : prototypes) {
        std::unique_ptr<CDDObject> object(prototype->clone());
        EXPECT_EQ(calc->calcAttributes1(0, object.get()), object.get());
        EXPECT_EQ(object->attributesAvailable(), true) << object->getcDefinition()->getID();
    }
}

TEST_F(ThroughEntryPoint, AnObjectOfAnotherKindThanItsItemOrWithoutDefinitionIsLeftAlone) {
    CDDMenu menuWithVariableId(def(203, "manu_mode", objectKindMenu));
    CDDVariable variableWithBlockId(def(116, "physical_block", objectKindBlock));
    CDDVariable noDefinition;
    for (CDDObject* object : std::initializer_list<CDDObject*>{&menuWithVariableId, &variableWithBlockId, &noDefinition}) {
        EXPECT_EQ(calc->calcAttributes7(0, object), object);
        EXPECT_FALSE(object->attributesAvailable().has_value());
    }
    EXPECT_EQ(calc->calcAttributes7(0, nullptr), nullptr);
    EXPECT_TRUE(hostUntouched());
}

TEST(CallingOrder, RequestsBeforeSetUpOrAfterDetachingAreAnsweredWithoutTheHost) {
    Module module;
    FakeHost host;
    auto ask = [&](AttributeCalculationInterface& calc) {
        CDDBlock block(def(116, "physical_block", objectKindBlock));
        CDDVariable variable(def(1, "__VEK__phys_device_man_id", objectKindVariable));
        CDDMethod method(def(58, "std_Save", objectKindMethod));
        EXPECT_EQ(calc.calcAttributes1(0, &block), &block);
        EXPECT_FALSE(block.attributesAvailable().has_value());
        EXPECT_FALSE(calc.calcVariableValidity(0, &variable));
        EXPECT_FALSE(calc.calcMenuValidity(0, &variable));
        EXPECT_FALSE(calc.calcMethodValidity(0, &method));
        EXPECT_EQ(calc.executeMethod(0, &method, 0, false), -1);
    };

    auto fresh = module.newCalculator();
    ask(*fresh);  // before initialize
    fresh->registerDefinitions();  // without a host: nothing to register with
    fresh->initialize(&host);
    ask(*fresh);  // before registerDefinitions
    fresh->registerDefinitions();
    fresh->detachHost();
    host.clearLog();
    ask(*fresh);  // after detachHost
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(host.runtimeCalls.empty());
    EXPECT_TRUE(fresh->isReady());
}

TEST(Registration, TheHostLearnsEveryItemKindByKindInAscendingOrder) {
    FakeHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();

    std::vector<std::pair<enumDDObjectKind, std::int32_t>> added;
    for (const auto& r : host.registrations)
        if (r.event == FakeHost::Registration::Event::AddObject)
            added.emplace_back(r.object->getObjectKind(), r.object->getcDefinition()->getID());
    ASSERT_EQ(added.size(), 664u);
    EXPECT_EQ(added.front(), std::make_pair(objectKindBlock, std::int32_t{116}));

    const std::pair<enumDDObjectKind, std::size_t> groups[] = {
        {objectKindBlock, 1},   {objectKindVariable, 231}, {objectKindCommand, 228}, {objectKindMenu, 131},
        {objectKindMethod, 66}, {objectKindRefresh, 4},    {objectKindUnit, 3},
    };
    std::size_t at = 0;
    for (auto [kind, count] : groups) {
        for (std::size_t i = 0; i < count; ++i, ++at) {
            ASSERT_EQ(added[at].first, kind) << "position " << at;
            if (i > 0) {
                EXPECT_LT(added[at - 1].second, added[at].second);
            }
        }
    }

    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        ASSERT_TRUE(calc.definitionTable.has(id)) << id;
        const CDDDefinition* d = &calc.definitionTable[id];
        EXPECT_EQ(d->getID(), id);
        EXPECT_EQ(d->getName(), catalogueEntry(id).name);
        EXPECT_EQ(d->getKind(), catalogueEntry(id).kind);
    }
    EXPECT_FALSE(calc.definitionTable.has(0));
}

TEST(Registration, VariablePrototypesCarryTheirTypeAndExactlyTheirClassFlags) {
    FakeHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    auto prototype = [&](std::int32_t id) -> const CDDVariable& {
        for (const auto& r : host.registrations)
            if (r.object && r.object->getcDefinition()->getID() == id) return static_cast<const CDDVariable&>(*r.object);
        throw std::logic_error("not registered");
    };
    struct Expected { std::int32_t id; enumDDVariableType type; std::uint32_t classes; };
    for (Expected e : {Expected{1, typeInteger, 1u << 14}, Expected{636, typeEnumerated, 1u << 10},
                       Expected{201, typeFloat, (1u << 14) | (1u << 9)}, Expected{646, typeString, 1u << 12}}) {
        const CDDVariable& v = prototype(e.id);
        ASSERT_NE(v.getTypeInfo(), nullptr);
        EXPECT_EQ(v.getTypeInfo()->getType(), e.type) << e.id;
        EXPECT_EQ(v.classes().bits(), e.classes) << e.id;
    }
}

TEST(Registration, ASecondRegistrationReplacesTheDefinitions) {
    FakeHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    const std::size_t once = host.registrations.size();
    calc.registerDefinitions();  // leak-free under the sanitizer build
    EXPECT_EQ(host.registrations.size(), 2 * once);
    EXPECT_EQ(calc.definitionTable[203].getName(), "manu_mode");
}

TEST(Teardown, ACalculatorNeverRegisteredDeletesNothingAndTheHostOutlivesIt) {
    Module module;
    FakeHost host;
    {
        auto calc = module.newCalculator();
        calc->initialize(&host);
    }
    {
        auto calc = module.newCalculator();
        calc->initialize(&host);
        calc->registerDefinitions();
        calc->detachHost();
    }
    host.setValue(1, CDDCommonVariant(5));  // still alive and usable
    EXPECT_EQ(host.value(1), CDDCommonVariant(5));
}

// ------------------------------------------------------------ validity

TEST_F(ThroughEntryPoint, ValidityOfAHeldItemIsAnsweredWithoutReport) {
    CDDVariable variable(def(203, "manu_mode", objectKindVariable));
    CDDMenu menu(def(57, "Menu_File", objectKindMenu));
    CDDMethod method(def(58, "std_Save", objectKindMethod));
    EXPECT_TRUE(calc->calcVariableValidity(0, &variable));
    EXPECT_TRUE(calc->calcMenuValidity(0, &menu));
    EXPECT_TRUE(calc->calcMethodValidity(0, &method));
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(ThroughEntryPoint, ValidityOfIdentifiersNotHeldIsReportedWithTheKindAndName) {
    struct Case {
        std::int32_t id;
        const char* name;
        bool (AttributeCalculationInterface::*op)(int, CDDObject*);
        const char* message;
    };
    const Case cases[] = {
        {0, "zero", &AttributeCalculationInterface::calcVariableValidity,
         ":   0,  0 : illegal object ID (calculate Variable validity) for object zero"},
        {665, "past", &AttributeCalculationInterface::calcMenuValidity,
         ":   0,  0 : illegal object ID (calculate Menu validity) for object past"},
        {664, "_VEKGSD_channel_module_setup", &AttributeCalculationInterface::calcVariableValidity,
         ":   0,  0 : illegal object ID (calculate Variable validity) for object _VEKGSD_channel_module_setup"},
        {203, "manu_mode", &AttributeCalculationInterface::calcMethodValidity,
         ":   0,  0 : illegal object ID (calculate Method validity) for object manu_mode"},
        {1, "", &AttributeCalculationInterface::calcMenuValidity,
         ":   0,  0 : illegal object ID (calculate Menu validity) for object "},
    };
    for (const Case& c : cases) {
        host.clearLog();
        CDDVariable object(def(c.id, c.name, objectKindVariable));
        EXPECT_FALSE(((*calc).*c.op)(0, &object));
        EXPECT_EQ(host.errors, (std::vector<std::string>{c.message}));
    }
}

TEST_F(ThroughEntryPoint, NegativeIdentifiersAreInvalidSilently) {
    CDDVariable object(def(-1, "neg", objectKindVariable));
    EXPECT_FALSE(calc->calcVariableValidity(0, &object));
    EXPECT_FALSE(calc->calcMenuValidity(0, &object));
    EXPECT_FALSE(calc->calcMethodValidity(0, &object));
    EXPECT_EQ(calc->executeMethod(0, &object, 0, false), -1);
    EXPECT_TRUE(hostUntouched());
}

// --------------------------------------------------------- method runs

TEST_F(ThroughEntryPoint, IdentifiersWithoutProcedureAreReportedAndAnsweredMinusOne) {
    for (std::int32_t id : {0, 1, 665}) {
        host.clearLog();
        CDDMethod object(def(id, "x", objectKindMethod));
        EXPECT_EQ(calc->executeMethod(0, &object, 0, false), -1);
        EXPECT_EQ(host.errors, (std::vector<std::string>{":   0,  0 : illegal method ID (execute)"}));
        EXPECT_TRUE(host.runtimeCalls.empty());
    }
}

TEST_F(ThroughEntryPoint, AMethodRunsInAFreshRuntimeThatIsDeletedAtTheEnd) {
    host.runtimeResult = 5;
    CDDMethod save(def(58, "std_Save", objectKindMethod));
    EXPECT_EQ(calc->executeMethod(0, &save, 0, false), 5);
    EXPECT_EQ(host.runtimeCalls, (std::vector<std::string>{"begin std_Save", "getResult", "~MethodRuntime"}));
}

TEST_F(ThroughEntryPoint, ANullRuntimeIsAClearErrorNotACrash) {
    host.nullRuntime = true;
    CDDMethod save(def(58, "std_Save", objectKindMethod));
    try {
        calc->executeMethod(0, &save, 0, false);
        FAIL() << "expected an exception";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("HostContext::createMethodRuntime"), std::string::npos);
    }
}
