// The JSON forms of item objects and registration events that ddhost prints:
// every attribute put on an object appears under its key in a fixed order,
// final values win over earlier puts, and nothing that was never put shows.
#include <gtest/gtest.h>

#include <limits>

#include "host/object_json.h"

namespace {

// The object's line as ddhost prints it.
std::string line(const CDDObject& object, const std::vector<std::int32_t>* reads = nullptr) {
    // Builds the Json with objectJson and lays it out as one line with jsonLine. A null reads, the
    // default, leaves out the "reads" key; the block case near the end passes a vector and gets
    // "reads" as the last key.
    return jsonLine(objectJson(object, reads));
}

// The kind defaults to variable, so the non-variable cases below pass a kind that matches the
// object they build.
CDDDefinition def(std::int32_t id, const char* name, enumDDObjectKind kind = objectKindVariable) {
    return CDDDefinition(id, name, kind);
}

// Returns a raw heap list that is handed straight to a set... call and never deleted here. Every
// name is "x" because only the ids reach the output, in the order they were added: list({519, 91})
// prints [519, 91].
CDDDefinitionList* list(std::initializer_list<std::int32_t> ids) {
    auto* result = new CDDDefinitionList;
    for (std::int32_t id : ids) result->Add(def(id, "x"), -1, -1);
    return result;
}

// Same as list but fills a set through Insert; the refresh and unit cases show the ids in the
// order given, such as [400, 402].
CDDVariableDefinitionSet* variableSet(std::initializer_list<std::int32_t> ids) {
    auto* result = new CDDVariableDefinitionSet;
    for (std::int32_t id : ids) result->Insert(def(id, "x"));
    return result;
}

// Each item is a variable reference to the id with mask 0. Only the referenced ids appear in a
// transaction's request or reply, so dataItems({1, 3}) prints [1, 3] and dataItems({}) prints [].
CDDDataItemList* dataItems(std::initializer_list<std::int32_t> ids) {
    auto* result = new CDDDataItemList;
    for (std::int32_t id : ids) {
        CDDDataItem item;
        item.putKind(dataItemVariable);
        item.getReference()->putDefinition(def(id, "x"));
        item.putMask(0);
        result->Add(item, -1, -1);
    }
    return result;
}

}  // namespace

// Each attribute is put more than once, and only the last put shows. The second label replaces
// "first", the non-empty help replaces "", and handlingWrite is set and then cleared, leaving
// ["read"]. The Latin-1 byte 0xE9 in the name and label comes out as the UTF-8 pair C3 A9.
TEST(ObjectJson, VariableShowsEveryAttributeUnderItsKey) {
    CDDVariable v(def(7, "t\xE9mp"));
    v.putAttributesAvailable(true);
    v.putLabel("first");
    v.putLabel("Temp\xE9rature");
    v.putHelp("");
    v.putHelp("Help \"quoted\"");
    v.getClass()->putClassInfo(classDevice, true);
    v.getClass()->putClassInfo(classDynamic, true);
    v.putHandling(handlingWrite, true);
    v.putHandling(handlingRead, true);
    v.putHandling(handlingWrite, false);
    // An empty unit put first must not survive: the expected unit is the degree sign, 0xB0,
    // printed as C2 B0, followed by C.
    v.putConstantUnit("");
    v.putConstantUnit("\xB0" "C");
    auto* type = new CDDType(typeFloat);
    type->putSize(4);
    type->putScalingFactor(0.1);
    type->putDisplayFormat("%.1f");
    type->putDisplayFormat("%.2f");
    type->putEditFormat("%.3f");
    type->putMaxRangeNo(2);
    type->putDefaultValue(CDDCommonVariant(2.5));
    // Range 0 is put twice. Its last value, -2, is kept in the list's first place, and the range-1
    // value stays after it. 10L prints as kind "long" where the plain ints print as "int".
    type->putMinValues(0, CDDCommonVariant(-1));
    type->putMinValues(1, CDDCommonVariant(10L));
    type->putMinValues(0, CDDCommonVariant(-2));
    // The max list shows one kind per value: bool, text, and "empty" for a default-built variant
    // that has no "value" key.
    type->putMaxValues(0, CDDCommonVariant(true));
    type->putMaxValues(1, CDDCommonVariant("top"));
    type->putMaxValues(2, CDDCommonVariant());
    v.setTypeInfo(type);
    // The pre-edit list ends the line even though it is set after the type, so the key order comes
    // from the printer and not from the order of the puts.
    v.setPreEditActions(list({519, 91}));

    EXPECT_EQ(line(v),
              "{\"id\": 7, \"name\": \"t\xC3\xA9mp\", \"kind\": \"variable\", \"available\": true, "
              "\"label\": \"Temp\xC3\xA9rature\", \"help\": \"Help \\\"quoted\\\"\", \"classes\": [9, 14], "
              "\"handling\": [\"read\"], \"unit\": \"\xC2\xB0" "C\", "
              "\"type\": {\"type\": \"typeFloat\", \"size\": 4, \"scalingFactor\": 0.1, \"displayFormat\": \"%.2f\", "
              "\"editFormat\": \"%.3f\", \"maxRangeNo\": 2, \"default\": {\"kind\": \"double\", \"value\": 2.5}, "
              "\"min\": [{\"range\": 0, \"value\": {\"kind\": \"int\", \"value\": -2}}, "
              "{\"range\": 1, \"value\": {\"kind\": \"long\", \"value\": 10}}], "
              "\"max\": [{\"range\": 0, \"value\": {\"kind\": \"bool\", \"value\": true}}, "
              "{\"range\": 1, \"value\": {\"kind\": \"text\", \"value\": \"top\"}}, "
              "{\"range\": 2, \"value\": {\"kind\": \"empty\"}}]}, "
              "\"preEditActions\": [519, 91]}");
}

// The enumerator's help is never put yet prints as "", so an enumerator entry always has all three
// keys. The bit enumerator's method is put but has no key in the output.
TEST(ObjectJson, EnumeratorListsAndIndexes) {
    CDDVariable v(def(636, "mode"));
    auto* type = new CDDType(typeBitEnumerated);
    type->putMaxEnumIndex(1);
    type->putMaxBitEnumIndex(2);
    CDDEnumerator e;
    e.putValue(3);
    e.putDescription("Manuel|de|Hand");
    type->getEnumeratorSet()->Add(e);
    // The top-bit mask prints unsigned, as 2147483648, not as a negative 32-bit number.
    CDDBitEnumerator bit(0x80000000u);
    bit.putDescription("Fault");
    bit.putHelp("Sensor \xE0 changer");
    bit.putMethod(CDDDefinition());
    type->getBitEnumeratorSet()->Add(bit);
    v.setTypeInfo(type);

    EXPECT_EQ(line(v),
              "{\"id\": 636, \"name\": \"mode\", \"kind\": \"variable\", "
              "\"type\": {\"type\": \"typeBitEnumerated\", \"maxEnumIndex\": 1, \"maxBitEnumIndex\": 2, "
              "\"enumerators\": [{\"value\": 3, \"description\": \"Manuel|de|Hand\", \"help\": \"\"}], "
              "\"bitEnumerators\": [{\"mask\": 2147483648, \"description\": \"Fault\", "
              "\"help\": \"Sensor \xC3\xA0 changer\"}]}}");
}

// Each non-finite double, whether in a scaling factor, a default or a min value, prints as a JSON
// text: "Infinity", "NaN" and "-Infinity".
TEST(ObjectJson, NonNumbersPrintAsTexts) {
    CDDVariable v(def(201, "x"));
    auto* type = new CDDType(typeFloat);
    type->putScalingFactor(std::numeric_limits<double>::infinity());
    type->putDefaultValue(CDDCommonVariant(std::numeric_limits<double>::quiet_NaN()));
    type->putMinValues(0, CDDCommonVariant(-std::numeric_limits<double>::infinity()));
    v.setTypeInfo(type);
    EXPECT_EQ(line(v), R"({"id": 201, "name": "x", "kind": "variable", "type": {"type": "typeFloat", )"
                       R"("scalingFactor": "Infinity", "default": {"kind": "double", "value": "NaN"}, )"
                       R"("min": [{"range": 0, "value": {"kind": "double", "value": "-Infinity"}}]}})");
}

// Each of the seven kinds built with nothing put prints only its id, name and kind.
TEST(ObjectJson, KeysNeverPutAreAbsent) {
    struct Case {
        std::unique_ptr<CDDObject> object;
        const char* json;
    };
    Case cases[] = {
        {std::make_unique<CDDVariable>(def(1, "v")), R"({"id": 1, "name": "v", "kind": "variable"})"},
        {std::make_unique<CDDCommand>(def(2, "c", objectKindCommand)), R"({"id": 2, "name": "c", "kind": "command"})"},
        {std::make_unique<CDDMenu>(def(46, "m", objectKindMenu)), R"({"id": 46, "name": "m", "kind": "menu"})"},
        {std::make_unique<CDDMethod>(def(54, "f", objectKindMethod)),
         R"({"id": 54, "name": "f", "kind": "method"})"},
        {std::make_unique<CDDRefresh>(def(259, "r", objectKindRefresh)), R"({"id": 259, "name": "r", "kind": "refresh"})"},
        {std::make_unique<CDDUnit>(def(456, "u", objectKindUnit)), R"({"id": 456, "name": "u", "kind": "unit"})"},
        {std::make_unique<CDDBlock>(def(116, "b", objectKindBlock)), R"({"id": 116, "name": "b", "kind": "block"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(line(*c.object), c.json);

    // A type with only its kind, an empty pre-edit list, a block with only a number.
    CDDVariable v(def(1, "v"));
    v.setTypeInfo(new CDDType(typeString));
    v.setPreEditActions(new CDDDefinitionList);
    v.putAttributesAvailable(false);
    EXPECT_EQ(line(v), R"({"id": 1, "name": "v", "kind": "variable", "available": false, )"
                             R"("type": {"type": "typeString"}, "preEditActions": []})");
    CDDBlock block(def(116, "b", objectKindBlock));
    block.putNumber(3);
    EXPECT_EQ(line(block), R"({"id": 116, "name": "b", "kind": "block", "number": 3})");
}

// A command tied to a block nests that block's type, number and blockKind. The request list was
// set empty and shows as [].
TEST(ObjectJson, CommandsMenusMethodsRelationsAndBlock) {
    CDDCommand blockCommand(def(2, "read_x", objectKindCommand));
    CDDBlock block(def(116, "physical_block", objectKindBlock), blockKindStandard);
    block.putType(blockTypePhysical);
    block.putNumber(1);
    blockCommand.putBlock(block);
    blockCommand.setIndex(new CDDIndex(17));
    blockCommand.putOperation(operationRead);
    auto* transactions = new CDDTransactionSet;
    CDDTransaction transaction(0);
    transaction.setRequest(dataItems({}));
    transaction.setReply(dataItems({1, 3}));
    transactions->Insert(transaction);
    blockCommand.setTransactionSet(transactions);
    EXPECT_EQ(line(blockCommand),
              R"({"id": 2, "name": "read_x", "kind": "command", "block": {"type": 0, "number": 1, "blockKind": 0}, )"
              R"("index": 17, "operation": "read", "transactions": [{"number": 0, "request": [], "reply": [1, 3]}]})");

    // A command with a slot prints "slot" where the block command printed "block"; the two cases
    // show each form alone.
    CDDCommand slotCommand(def(4, "write_x", objectKindCommand));
    slotCommand.setSlot(new CDDSlot(1));
    slotCommand.setIndex(new CDDIndex(200));
    slotCommand.putOperation(operationWrite);
    EXPECT_EQ(line(slotCommand),
              R"({"id": 4, "name": "write_x", "kind": "command", "slot": 1, "index": 200, "operation": "write"})");

    CDDMenu menu(def(527, "download_variables", objectKindMenu));
    menu.putAttributesAvailable(true);
    menu.putAccess(accessOffline);
    menu.putLabel("Download");
    // The second item never gets a qualification, yet it prints "readOnly": false. An item entry
    // always carries that key.
    auto* items = new CDDMenuItemList;
    CDDMenuItem readOnly(def(1, "a"));
    readOnly.putQualification(qualifyReadOnly, true);
    items->Add(readOnly, -1, -1);
    items->Add(CDDMenuItem(def(3, "b")), -1, -1);
    menu.setMenuItems(items);
    menu.setPreReadActions(list({526}));
    // An empty pre-write list still appears as [], beside the lists that hold ids.
    menu.setPreWriteActions(list({}));
    menu.setPostWriteActions(list({645, 644}));
    EXPECT_EQ(line(menu),
              R"({"id": 527, "name": "download_variables", "kind": "menu", "available": true, "label": "Download", )"
              R"("access": "offline", "items": [{"id": 1, "readOnly": true}, {"id": 3, "readOnly": false}], )"
              R"("preReadActions": [526], "preWriteActions": [], "postWriteActions": [645, 644]})");

    CDDMethod method(def(54, "CommError_IgnoreAllErrors", objectKindMethod));
    method.putLabel("Ignore");
    method.putHelp("All");
    method.putAccess(accessOnline);
    // With validity put to false, the key shows; an object where validity is never put, such as
    // the variables above, has no validity key.
    method.getClass()->putClassInfo(methodClassInput, true);
    method.putValidity(false);
    EXPECT_EQ(line(method),
              R"({"id": 54, "name": "CommError_IgnoreAllErrors", "kind": "method", "label": "Ignore", "help": "All", )"
              R"("access": "online", "classes": [2], "validity": false})");

    CDDRefresh refresh(def(259, "refresh_concentration_table", objectKindRefresh));
    refresh.setReread(variableSet({400, 402}));
    refresh.setChanged(variableSet({398}));
    EXPECT_EQ(line(refresh), R"({"id": 259, "name": "refresh_concentration_table", "kind": "refresh", )"
                                   R"("reread": [400, 402], "changed": [398]})");

    CDDUnit unit(def(456, "unit_main_value", objectKindUnit));
    // The unit is put before reread, yet "reread": [] prints first, so the key order is fixed by
    // the printer.
    unit.putUnit(def(203, "manu_mode"));
    unit.setReread(variableSet({}));
    EXPECT_EQ(line(unit), R"({"id": 456, "name": "unit_main_value", "kind": "unit", "reread": [], "unit": 203})");

    CDDBlock answered(def(116, "physical_block", objectKindBlock));
    answered.putType(blockTypePhysical);
    answered.putNumber(1);
    answered.putBlockKind(blockKindStandard);
    answered.putAttributesAvailable(true);
    // The reads keep their order and their duplicates: 203 appears twice in the output as given.
    std::vector<std::int32_t> reads{203, 5, 203};
    EXPECT_EQ(line(answered, &reads),
              R"({"id": 116, "name": "physical_block", "kind": "block", "available": true, )"
              R"("type": 0, "number": 1, "blockKind": 0, "reads": [203, 5, 203]})");
}

// Builds an object for each of the 16 kinds listed. Each object keeps the given kind and
// definition id 9, leaves attributesAvailable unset, and has a kind name other than "unknown".
TEST(ObjectJson, MakeObjectGivesAFreshObjectOfEachKind) {
    const enumDDObjectKind kinds[] = {
        objectKindVariable, objectKindCommand, objectKindMenu,       objectKindEditDisplay,  objectKindMethod,
        objectKindRefresh,  objectKindUnit,    objectKindWriteAsOne, objectKindArray,        objectKindCollection,
        objectKindItemArray, objectKindConnection, objectKindBlock,  objectKindRecord,       objectKindVariableList,
        objectKindResponseCodes,
    };
    for (enumDDObjectKind kind : kinds) {
        std::unique_ptr<CDDObject> object = makeObject(kind, def(9, "item", kind));
        ASSERT_NE(object, nullptr) << kind;
        EXPECT_EQ(object->getObjectKind(), kind);
        ASSERT_NE(object->getcDefinition(), nullptr);
        EXPECT_EQ(object->getcDefinition()->getID(), 9);
        EXPECT_FALSE(object->attributesAvailable().has_value());
        EXPECT_STRNE(objectKindName(kind), "unknown");
    }
    // The block kind too is left for the module to put.
    auto block = makeObject(objectKindBlock, def(116, "b", objectKindBlock));
    // A fresh block's blockKind is unset too, unlike the command case above where
    // blockKindStandard is passed at construction.
    EXPECT_FALSE(static_cast<CDDBlock&>(*block).blockKind().has_value());
    // An enum value that makeObject makes no object for yields nullptr rather than some default
    // object.
    EXPECT_EQ(makeObject(static_cast<enumDDObjectKind>(14), def(9, "item")), nullptr);
}

TEST(RegistrationJson, EachEventKind) {
    using Event = FakeHost::Registration::Event;
    // Each event prints an "event" key first, then the fields that belong to that event kind.
    auto eventLine = [](const FakeHost::Registration& event) { return jsonLine(registrationJson(event)); };

    // An addObject event for a variable adds the type's name as a plain text and the classes,
    // where the full object line would nest a type object.
    FakeHost::Registration variable(Event::AddObject);
    auto prototype = std::make_shared<CDDVariable>(def(636, "manu_mode_diagnostic"));
    prototype->setTypeInfo(new CDDType(typeEnumerated));
    prototype->getClass()->putClassInfo(classDiagnostic, true);
    variable.object = prototype;
    EXPECT_EQ(eventLine(variable), R"({"event": "addObject", "id": 636, "name": "manu_mode_diagnostic", )"
                              R"("kind": "variable", "type": "typeEnumerated", "classes": [10]})");

    FakeHost::Registration menu(Event::AddObject);
    menu.object = std::make_shared<CDDMenu>(def(46, "Menu_CommError", objectKindMenu));
    EXPECT_EQ(eventLine(menu), R"({"event": "addObject", "id": 46, "name": "Menu_CommError", "kind": "menu"})");

    // The request is never set on this event, yet it prints as [], so a transaction event always
    // has both lists.
    FakeHost::Registration transaction(Event::Transaction);
    transaction.command = 2;
    transaction.number = 0;
    transaction.reply = {1};
    EXPECT_EQ(eventLine(transaction), R"({"event": "transaction", "command": 2, "number": 0, "request": [], "reply": [1]})");

    FakeHost::Registration dependents(Event::RelationDependents);
    dependents.variable = 203;
    dependents.relations = {456, 457};
    EXPECT_EQ(eventLine(dependents), R"({"event": "relationDependents", "variable": 203, "relations": [456, 457]})");
}
