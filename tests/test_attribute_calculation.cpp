// The attribute calculator through the module's exported entry point: the
// dispatch by identifier, the block, registration, validity and method
// dispatch, and the answers to a host that breaks the calling order.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "abi/entry_points.h"
#include "abi/host_interfaces.h"
#include "frame/calculator.h"
#include "host/fake_host.h"
#include "host/module_loader.h"
#include "host/object_json.h"
#include "tests/calculator_access.h"

namespace {


// The built module, loaded as a host loads it.
struct Module {
    // Each Module loads the built module from DD_MODULE_PATH and keeps it loaded for as long as
    // the Module value lives.
    LoadedModule loaded{DD_MODULE_PATH};
    // Each call asks the module's exported GetAttributeCalculation for a new calculator and takes
    // ownership of the returned pointer, so the calculator is deleted when its unique_ptr goes.
    std::unique_ptr<AttributeCalculationInterface> newCalculator() const {
        return std::unique_ptr<AttributeCalculationInterface>(
            loaded.entry<GetAttributeCalculationFn>("GetAttributeCalculation")());
    }
};

// Members are destroyed in reverse order: calc first, then host, then module. The calculator
// therefore goes while the host it was given and the module holding its code are both still there.
struct ThroughEntryPoint : testing::Test {
    Module module;
    FakeHost host;
    std::unique_ptr<AttributeCalculationInterface> calc;
    // The order matters: initialize hands over the host before registerDefinitions can register
    // with it. Clearing the log afterwards leaves each test seeing only what its own calls did to
    // the host.
    void SetUp() override {
        calc = module.newCalculator();
        // An ASSERT in SetUp ends the test here, so a null calculator from the entry point is
        // never dereferenced by initialize.
        ASSERT_NE(calc, nullptr);
        calc->initialize(&host);
        calc->registerDefinitions();
        host.clearLog();
    }
    // True only when none of the five host logs has recorded anything since the last clearLog.
    bool hostUntouched() const {
        return host.valueReads.empty() && host.errors.empty() && host.registrations.empty() &&
               host.blockRequests == 0 && host.runtimeCalls.empty();
    }
};

// Shorthand that keeps the many definitions written inline in the tests short.
CDDDefinition def(std::int32_t id, const char* name, enumDDObjectKind kind) { return CDDDefinition(id, name, kind); }

}  // namespace

// The tables below give the items as identifiers 1 to 664, so 0, -1 and 665 each name no item.
// Every slot must hand back the same pointer and leave the variable without attributes or a label.
TEST_F(ThroughEntryPoint, IdentifiersWithoutItemComeBackUntouchedFromEveryOperation) {
    for (std::int32_t id : {0, -1, 665}) {
        for (AttributeSlot op : attributeSlots) {
            CDDVariable variable(def(id, "x", objectKindVariable));
            // The slot is called through a pointer to member on the interface object, with 3 as
            // its first argument.
            EXPECT_EQ(((*calc).*op)(3, &variable), &variable);
            EXPECT_FALSE(variable.attributesAvailable().has_value()) << id;
            EXPECT_FALSE(variable.label().isPut());
        }
    }
    EXPECT_TRUE(hostUntouched());
}

// Identifier 116 is the one block. Every slot, not just one, must fill in its type, number 1, the
// standard kind and availability, all without touching the host.
TEST_F(ThroughEntryPoint, EveryOperationGivesTheBlockItsAttributes) {
    for (AttributeSlot op : attributeSlots) {
        CDDBlock block(def(116, "physical_block", objectKindBlock));
        EXPECT_EQ(((*calc).*op)(0, &block), &block);
        EXPECT_EQ(block.type(), blockTypePhysical);
        EXPECT_EQ(block.number(), 1);
        EXPECT_EQ(block.blockKind(), blockKindStandard);
        EXPECT_EQ(block.attributesAvailable(), true);
    }
    EXPECT_TRUE(hostUntouched());
}

// SetUp has already registered and cleared the log, so the registrations read here come from this
// second call alone, which must announce all 664 items.
TEST_F(ThroughEntryPoint, EveryItemOfTheCatalogueIsCalculatedAndMarkedAvailable) {
    calc->registerDefinitions();
    std::vector<std::shared_ptr<const CDDObject>> prototypes;
    for (const auto& r : host.registrations)
        if (r.event == FakeHost::Registration::Event::AddObject) prototypes.push_back(r.object);
    ASSERT_EQ(prototypes.size(), 664u);
    for (const auto& prototype : prototypes) {
        // A clone is calculated instead of the prototype itself, so the objects the host holds
        // stay as registered.
        std::unique_ptr<CDDObject> object(prototype->clone());
        EXPECT_EQ(calc->calcAttributes1(0, object.get()), object.get());
        EXPECT_EQ(object->attributesAvailable(), true) << object->getcDefinition()->getID();
    }
}

// 203 is a variable but is passed as a menu, 116 is the block but is passed as a variable, and the
// third object has no definition. None of them may gain attributes.
TEST_F(ThroughEntryPoint, AnObjectOfAnotherKindThanItsItemOrWithoutDefinitionIsLeftAlone) {
    CDDMenu menuWithVariableId(def(203, "manu_mode", objectKindMenu));
    CDDVariable variableWithBlockId(def(116, "physical_block", objectKindBlock));
    CDDVariable noDefinition;
    for (CDDObject* object : std::initializer_list<CDDObject*>{&menuWithVariableId, &variableWithBlockId, &noDefinition}) {
        EXPECT_EQ(calc->calcAttributes7(0, object), object);
        EXPECT_FALSE(object->attributesAvailable().has_value());
    }
    // A null object comes back as null rather than being dereferenced.
    EXPECT_EQ(calc->calcAttributes7(0, nullptr), nullptr);
    EXPECT_TRUE(hostUntouched());
}

// This is a plain test rather than the fixture, because the first questions must be asked before
// initialize, which the fixture's SetUp would already have called.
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
    // The log is cleared after detaching, so that only calls made by the detached calculator are
    // checked below.
    fresh->detachHost();
    host.clearLog();
    ask(*fresh);  // after detachHost
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(host.runtimeCalls.empty());
    // Detaching drops the host without undoing the registration: the calculator still reports
    // itself ready.
    EXPECT_TRUE(fresh->isReady());
}

namespace {

// The device description's items by kind and its variables by type and class
// flags, written out a second time from the description's own summary
// (identifiers as it lists them), not derived from the catalogue, so that a
// wrong row in the catalogue shows as a difference here.
struct KindGroup {
    // The order of the kindGroups rows is significant: the registration test expects the host to
    // receive the kinds in exactly this row order.
    enumDDObjectKind kind;
    std::size_t count;
    const char* ids;
};
// The counts add up to 664 (1 + 231 + 228 + 131 + 66 + 4 + 3), and each id list is expanded by
// identifiers().
const KindGroup kindGroups[] = {
    {objectKindBlock, 1, "116"},
    {objectKindVariable, 231,
     "1, 3, 4, 6, 7, 9-13, 15-45, 104-112, 117-155, 192, 193, 196-198, 201-258, 261-284, 447, 451-454, 501, "
     "504, 507, 509, 514, 535-557, 635, 636, 642, 643, 646-663"},
    {objectKindCommand, 228, "2, 5, 8, 14, 113, 158-189, 194, 195, 199, 200, 299-446, 598-634, 637, 641"},
    {objectKindMenu, 131,
     "46-53, 57, 68, 69, 73, 74, 78, 86-88, 92-94, 99-103, 115, 156, 157, 448-450, 459-500, 502, 503, 505, "
     "506, 508, 510-513, 515-518, 527, 531, 533, 534, 558-597, 664"},
    {objectKindMethod, 66,
     "54-56, 58-67, 70-72, 75-77, 79-85, 89-91, 95-98, 114, 190, 191, 285, 287-297, 455, 519-526, 528-530, "
     "532, 638-640, 644, 645"},
    {objectKindRefresh, 4, "259, 260, 286, 298"},
    {objectKindUnit, 3, "456-458"},
};

// Each mask is one bit shifted by its class enumerator, so a variable's class set can be compared
// with classes().bits() as a single number.
constexpr std::uint32_t Device = 1u << classDevice, Local = 1u << classLocal, Dynamic = 1u << classDynamic,
                        Diagnostic = 1u << classDiagnostic;

struct VariableGroup {
    enumDDVariableType type;
    std::uint32_t classes;
    std::size_t count;
    const char* ids;
};
// The variable counts add up to 231, the size of the variable row in kindGroups, and the checks
// below rely on that.
const VariableGroup variableGroups[] = {
    {typeFloat, Device, 27, "211-215, 217, 222-225, 228-233, 236, 238, 255-257, 264, 265, 536, 541, 542, 546"},
    {typeFloat, Device | Dynamic, 3, "201, 202, 208"},
    {typeFloat, Local, 4, "451-454"},
    {typeInteger, Device, 2, "1, 13"},
    {typeInteger, Local, 13, "3, 647, 648, 652-659, 661, 663"},
    {typeUnsigned, Device, 61,
     "10-12, 104-111, 117, 121-123, 125-129, 131, 132, 151, 152, 193, 196-198, 207, 226, 227, 237, 239-241, "
     "243-249, 253, 262, 270, 271, 275, 277, 282, 283, 535, 538, 540, 544, 545, 548-550, 553, 554, 556"},
    {typeUnsigned, Local, 5, "44, 45, 284, 557, 642"},
    {typeUnsigned, Diagnostic, 1, "643"},
    {typeEnumerated, Device, 43,
     "118-120, 124, 133, 136, 143, 203-206, 209, 210, 219-221, 234, 235, 242, 250-252, 254, 258, 261, 263, "
     "266-269, 272-274, 276, 278-280, 537, 539, 543, 547, 551, 552"},
    {typeEnumerated, Device | Dynamic, 2, "134, 192"},
    {typeEnumerated, Local, 43, "6, 9, 15-43, 216, 218, 281, 447, 501, 504, 507, 509, 514, 635, 660, 662"},
    {typeEnumerated, Diagnostic, 1, "636"},
    {typeBitEnumerated, Device, 2, "135, 147"},
    {typeBitEnumerated, Device | Dynamic, 5, "137-140, 146"},
    {typeString, Device, 15, "4, 7, 112, 130, 141, 142, 144, 145, 148-150, 153-155, 555"},
    {typeString, Local, 4, "646, 649-651"},
};

// "1, 3, 9-13" as {1, 3, 9, 10, 11, 12, 13}.
std::vector<std::int32_t> identifiers(const char* list) {
    // The list is split at commas. The leading space left on each part is skipped by stoi. Worked
    // example: " 9-13" has its dash at 2, so first is 9 and last is 13, and five identifiers are
    // pushed. A part without a dash gives first equal to last, and a range written high-to-low
    // would push nothing.
    std::vector<std::int32_t> ids;
    std::istringstream in(list);
    for (std::string part; std::getline(in, part, ',');) {
        auto dash = part.find('-');
        std::int32_t first = std::stoi(part.substr(0, dash));
        std::int32_t last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
        for (std::int32_t id = first; id <= last; ++id) ids.push_back(id);
    }
    return ids;
}

// The prototypes the host received, by identifier, after checking that each
// identifier came once.
std::map<std::int32_t, const CDDObject*> prototypesById(const FakeHost& host) {
    // emplace keeps the first prototype for an identifier and returns false on a repeat, so a
    // duplicate fails the test by naming its identifier while the map still comes back whole.
    std::map<std::int32_t, const CDDObject*> byId;
    for (const auto& r : host.registrations) {
        if (r.event != FakeHost::Registration::Event::AddObject) continue;
        std::int32_t id = r.object->getcDefinition()->getID();
        EXPECT_TRUE(byId.emplace(id, r.object.get()).second) << "registered twice: " << id;
    }
    return byId;
}

}  // namespace

// Three conditions together prove the kind lists cover exactly 1 to 664 once each: 664 distinct
// identifiers, a smallest of 1 and a largest of 664. The variable rows must then cover exactly the
// variable kind's list.
TEST(Registration, TheTablesOfThisTestAreWhole) {
    std::set<std::int32_t> items, variables;
    for (const KindGroup& group : kindGroups) {
        auto ids = identifiers(group.ids);
        EXPECT_EQ(ids.size(), group.count) << objectKindName(group.kind);
        for (std::int32_t id : ids) EXPECT_TRUE(items.insert(id).second) << id;
    }
    EXPECT_EQ(items.size(), 664u);
    EXPECT_EQ(*items.begin(), 1);
    EXPECT_EQ(*items.rbegin(), 664);
    for (const VariableGroup& group : variableGroups) {
        auto ids = identifiers(group.ids);
        EXPECT_EQ(ids.size(), group.count) << group.ids;
        for (std::int32_t id : ids) EXPECT_TRUE(variables.insert(id).second) << id;
    }
    auto listedVariables = identifiers(kindGroups[1].ids);
    EXPECT_EQ(variables, std::set<std::int32_t>(listedVariables.begin(), listedVariables.end()));
}

// This test builds the calculator directly rather than through the loaded module, so the checks
// can also read what it keeps through registeredDefinitions.
TEST(Registration, TheHostLearnsEveryItemKindByKindInAscendingOrder) {
    FakeHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();

    std::vector<const CDDObject*> added;
    for (const auto& r : host.registrations)
        if (r.event == FakeHost::Registration::Event::AddObject) added.push_back(r.object.get());
    ASSERT_EQ(added.size(), 664u);

    // Kind by kind in the order of kindGroups, each in ascending order: the
    // identifiers of each group exactly, objects of the group's class.
    std::size_t at = 0;
    // at walks the received objects in order. The ASSERT stops the walk before reading past the
    // end if fewer objects arrived than the tables list.
    for (const KindGroup& group : kindGroups) {
        for (std::int32_t id : identifiers(group.ids)) {
            ASSERT_LT(at, added.size());
            const CDDObject& object = *added[at++];
            EXPECT_EQ(object.getcDefinition()->getID(), id) << "position " << at - 1;
            EXPECT_EQ(object.getObjectKind(), group.kind) << id;
            EXPECT_EQ(object.getcDefinition()->getKind(), group.kind) << id;
        }
    }

    // Every command reads or writes; a few names of each kind, the reserved
    // spellings among them, as the description writes them.
    const auto byId = prototypesById(host);
    // kindGroups[2] is the command row. rfind(prefix, 0) == 0 is a prefix test, so every command
    // name must start with read_ or write_.
    for (std::int32_t id : identifiers(kindGroups[2].ids)) {
        std::string name = byId.at(id)->getcDefinition()->getName().bytes();
        EXPECT_TRUE(name.rfind("read_", 0) == 0 || name.rfind("write_", 0) == 0) << id << " " << name;
    }
    const std::pair<std::int32_t, const char*> names[] = {
        {116, "physical_block"},
        {1, "__VEK__phys_device_man_id"},
        {10, "__VEK__dummy__8bit"},
        {646, "__VEK__FDTLogingLocation"},
        {663, "_VEKGSD_ChannelProtectionSlot02"},
        {2, "read__VEK__phys_device_man_id"},
        {641, "read_manu_alarm_enable_code_DIAGNOSTIC"},
        {46, "Menu_CommError"},
        {664, "_VEKGSD_channel_module_setup"},
        {54, "CommError_IgnoreAllErrors"},
        {645, "post_write_upload_variables_lock"},
        {259, "refresh_concentration_table"},
        {458, "unit_manu_conc_tab_concentration"},
    };
    // Each expected name is compared with the name the host's prototype carries.
    for (auto [id, name] : names) EXPECT_EQ(byId.at(id)->getcDefinition()->getName(), name) << id;

    // The calculator keeps the definition the host was given for each item.
    for (std::int32_t id = 1; id < itemTableSize; ++id) {
        // Every identifier below itemTableSize must have a kept definition, and its name and kind
        // must match the prototype the host was given. Identifier 0 must have none.
        ASSERT_TRUE(registeredDefinitions(calc).has(id)) << id;
        const CDDDefinition& kept = registeredDefinitions(calc)[id];
        const CDDDefinition& given = *byId.at(id)->getcDefinition();
        EXPECT_EQ(kept.getID(), id);
        EXPECT_EQ(kept.getName(), given.getName()) << id;
        EXPECT_EQ(kept.getKind(), given.getKind()) << id;
    }
    EXPECT_FALSE(registeredDefinitions(calc).has(0));
}

// Each variable row's type and class flags are checked against the prototype the host received for
// every identifier in that row.
TEST(Registration, VariablePrototypesCarryTheirTypeAndExactlyTheirClassFlags) {
    FakeHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    const auto byId = prototypesById(host);
    std::size_t checked = 0;
    for (const VariableGroup& group : variableGroups) {
        for (std::int32_t id : identifiers(group.ids)) {
            ASSERT_TRUE(byId.count(id)) << id;
            ASSERT_EQ(byId.at(id)->getObjectKind(), objectKindVariable) << id;
            // The static_cast is valid only because the ASSERT above has already stopped the test
            // for any object that is not a variable.
            const auto& variable = static_cast<const CDDVariable&>(*byId.at(id));
            ASSERT_NE(variable.getTypeInfo(), nullptr) << id;
            EXPECT_EQ(variable.getTypeInfo()->getType(), group.type) << id;
            // The bits must be equal, not merely include the row's flags, so an extra class flag
            // fails the test as well.
            EXPECT_EQ(variable.classes().bits(), group.classes) << id;
            ++checked;
        }
    }
    // The 231 checked here matches the variable row of kindGroups, so no variable can escape the
    // type check.
    EXPECT_EQ(checked, 231u);
}

// A second registration announces everything again, doubling the log. The kept definitions are
// replaced, and a replaced one, such as 203, must still read correctly.
TEST(Registration, ASecondRegistrationReplacesTheDefinitions) {
    FakeHost host;
    AttributeCalculation calc;
    calc.initialize(&host);
    calc.registerDefinitions();
    const std::size_t once = host.registrations.size();
    calc.registerDefinitions();  // leak-free under the sanitizer build
    // The host's log keeps both rounds, so its size doubles exactly.
    EXPECT_EQ(host.registrations.size(), 2 * once);
    EXPECT_EQ(registeredDefinitions(calc)[203].getName(), "manu_mode");
}

// A second calculator that is initialized but never registered is dropped beside a registered one.
// Then the registered one is detached and dropped too, while the host keeps working.
TEST(Teardown, ACalculatorNeverRegisteredDeletesNothingAndTheHostOutlivesIt) {
    Module module;
    FakeHost host;
    auto registered = module.newCalculator();
    registered->initialize(&host);
    registered->registerDefinitions();
    const std::size_t registrations = host.registrations.size();

    // One made and dropped beside it touches neither the host nor what the
    // other calculator holds.
    {
        auto never = module.newCalculator();
        never->initialize(&host);
    }
    EXPECT_EQ(host.registrations.size(), registrations);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(host.valueReads.empty());
    EXPECT_TRUE(host.runtimeCalls.empty());
    EXPECT_EQ(host.blockRequests, 0);
    CDDBlock block(def(116, "physical_block", objectKindBlock));
    EXPECT_EQ(registered->calcAttributes1(0, &block), &block);
    EXPECT_EQ(block.attributesAvailable(), true);
    CDDVariable variable(def(203, "manu_mode", objectKindVariable));
    EXPECT_TRUE(registered->calcVariableValidity(0, &variable));

    // Once the registered one is gone too, what the host received is still
    // the host's, and the host still works.
    registered->detachHost();
    // The calculator is detached before it is deleted, so its destructor runs with no host
    // attached.
    registered.reset();
    EXPECT_EQ(host.registrations.size(), registrations);
    // Every received object's name is read after the calculator is gone. This shows the host's
    // shared pointers still hold live objects.
    for (const auto& r : host.registrations) {
        if (r.object) {
            EXPECT_FALSE(r.object->getcDefinition()->getName().bytes().empty());
        }
    }
    EXPECT_TRUE(host.errors.empty());
    // A value write and read after teardown show the host itself works without any calculator.
    host.setValue(1, CDDCommonVariant(5));
    EXPECT_EQ(host.value(1), CDDCommonVariant(5));
}

// ------------------------------------------------------------ validity

TEST_F(ThroughEntryPoint, ValidityOfAHeldItemIsAnsweredWithoutReport) {
    // These three items are held as the kind asked about, so each validity question answers true
    // with no report to the host.
    CDDVariable variable(def(203, "manu_mode", objectKindVariable));
    CDDMenu menu(def(57, "Menu_File", objectKindMenu));
    CDDMethod method(def(58, "std_Save", objectKindMethod));
    EXPECT_TRUE(calc->calcVariableValidity(0, &variable));
    EXPECT_TRUE(calc->calcMenuValidity(0, &menu));
    EXPECT_TRUE(calc->calcMethodValidity(0, &method));
    EXPECT_TRUE(host.errors.empty());
}

// Every case passes a variable object, but the message names the kind of the question asked and
// the object's own name. 0 and 665 are out of range, while 664, 203 and 1 are held but of another
// kind than the one asked about.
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
        // The log is cleared before each case, so exactly one error line is expected from that
        // case.
        host.clearLog();
        CDDVariable object(def(c.id, c.name, objectKindVariable));
        EXPECT_FALSE(((*calc).*c.op)(0, &object));
        EXPECT_EQ(host.errors, (std::vector<std::string>{c.message}));
    }
}

// Unlike 0 and 665, a negative identifier is refused by every question with nothing reported to
// the host.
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
    // 1 is a variable, while 0 and 665 are out of range. Each is refused with the same message,
    // which carries no name, and no runtime is started.
    for (std::int32_t id : {0, 1, 665}) {
        host.clearLog();
        CDDMethod object(def(id, "x", objectKindMethod));
        EXPECT_EQ(calc->executeMethod(0, &object, 0, false), -1);
        EXPECT_EQ(host.errors, (std::vector<std::string>{":   0,  0 : illegal method ID (execute)"}));
        EXPECT_TRUE(host.runtimeCalls.empty());
    }
}

// The runtime's result 5 comes back as the method's result. The host records the runtime being
// begun with 0, 58 and 0, asked for its result, then deleted, in that order.
TEST_F(ThroughEntryPoint, AMethodRunsInAFreshRuntimeThatIsDeletedAtTheEnd) {
    host.runtimeResult = 5;
    CDDMethod save(def(58, "std_Save", objectKindMethod));
    EXPECT_EQ(calc->executeMethod(0, &save, 0, false), 5);
    std::vector<std::string> calls;
    for (const RuntimeCall& call : host.runtimeCalls) calls.push_back(call.brief());
    EXPECT_EQ(calls, (std::vector<std::string>{"begin 0 58 0", "getResult", "delete"}));
}

// When the host hands back a null runtime, a C++ exception naming HostContext::createMethodRuntime
// must arrive instead. If no exception arrives, FAIL ends the test.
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
