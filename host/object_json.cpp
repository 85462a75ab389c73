// Item objects and registration events as JSON (object_json.h).
//
// Objects registered by the module carry the module's own vtables, so
// nothing here uses dynamic_cast: every object is cast by the kind it
// reports.
#include "host/object_json.h"

namespace {

// Gives the constant's own spelling for each of the six named types. It gives null for any other
// value the enumeration can still hold, which makes named() print the number instead.
const char* variableTypeName(enumDDVariableType type) {
    switch (type) {
        case typeFloat: return "typeFloat";
        case typeInteger: return "typeInteger";
        case typeUnsigned: return "typeUnsigned";
        case typeEnumerated: return "typeEnumerated";
        case typeBitEnumerated: return "typeBitEnumerated";
        case typeString: return "typeString";
    }
    return nullptr;
}

// An enumeration value by name, or by number where it has no name.
Json named(const char* name, int number) { return name != nullptr ? Json(name) : Json(number); }

// For example, typeString prints as "typeString", while a value outside the six prints as its
// integer.
Json variableType(enumDDVariableType type) { return named(variableTypeName(type), type); }

// Only accessOnline and accessOffline get names. Any other value passes null to named(), so it
// prints as its raw number.
Json access(enumDDAccessType access) {
    return named(access == accessOnline ? "online" : access == accessOffline ? "offline" : nullptr, access);
}

// Only operationRead and operationWrite get names. Any other operation value prints as its number.
Json operation(enumDDCommandOperationType operation) {
    return named(operation == operationRead ? "read" : operation == operationWrite ? "write" : nullptr, operation);
}


// The identifiers of a definition collection, under `name`, if it was set.
void putDefinitions(Json& json, const char* name, const CDDDefinitionCollection* definitions) {
    // A collection that was never set leaves the key out. One that was set but is empty still
    // prints [], so the line tells "not set" apart from "set empty".
    if (definitions == nullptr) return;
    // Assigning through json[name] creates the key and binds the reference to the new array, so
    // the pushes below fill it in place.
    Json& ids = json[name] = Json::array();
    // Only the identifiers are printed, in the collection's own order.
    for (const CDDDefinition& d : definitions->items()) ids.push_back(d.getID());
}

void putClasses(Json& json, const CDDClassFlags& classes) {
    // Classes never put leave the key out. Classes that were put but have no flag answering true
    // give [].
    if (!classes.isPut()) return;
    Json& flags = json["classes"] = Json::array();
    // Tries the 32 positions 0 to 31 in rising order. For example, if getClassInfo answers true
    // for 2 and 5, the key prints [2, 5].
    for (int flag = 0; flag < 32; ++flag)
        if (classes.getClassInfo(flag)) flags.push_back(flag);
}

void putText(Json& json, const char* name, const Recorded<CStrPP>& value) {
    // Only a recorded text is printed. Its Latin-1 bytes go through text(), so they come out as
    // UTF-8.
    if (value.isPut()) json[name] = text(value.value().bytes());
}

void putRanges(Json& json, const char* name, const CDDType::Ranges& ranges) {
    // No ranges leaves the key out. Each entry prints as {"range": n, "value": {...}}, with the
    // value in the kind-tagged form of valueJson().
    if (ranges.empty()) return;
    Json& list = json[name] = Json::array();
    for (const auto& [range, value] : ranges) list.push_back({{"range", range}, {"value", valueJson(value)}});
}

// "type" is always printed. Every other attribute appears only when present, in the fixed key
// order below, because ordered_json keeps insertion order.
Json typeJson(const CDDType& type) {
    Json json;
    json["type"] = variableType(type.getType());
    // Each optional attribute is tested before it is dereferenced, so an attribute never put adds
    // no key.
    if (type.size()) json["size"] = *type.size();
    // The scaling factor goes through number(), so a NaN or infinite factor prints as text rather
    // than failing.
    if (type.scalingFactor()) json["scalingFactor"] = number(*type.scalingFactor());
    putText(json, "displayFormat", type.displayFormat());
    putText(json, "editFormat", type.editFormat());
    if (type.maxRangeNo()) json["maxRangeNo"] = *type.maxRangeNo();
    // The default value prints with its kind, like every value, e.g. {"kind": "int", "value": 5}.
    if (type.defaultValue()) json["default"] = valueJson(*type.defaultValue());
    putRanges(json, "min", type.minValues());
    putRanges(json, "max", type.maxValues());
    if (type.maxEnumIndex()) json["maxEnumIndex"] = *type.maxEnumIndex();
    if (type.maxBitEnumIndex()) json["maxBitEnumIndex"] = *type.maxBitEnumIndex();
    // Enumerators are listed only when the collection is non-empty. Each one always carries
    // description and help, even when a text is empty.
    if (type.enumerators().size() > 0) {
        Json& list = json["enumerators"] = Json::array();
        for (const CDDEnumerator& e : type.enumerators().items())
            list.push_back({{"value", e.getValue()},
                            {"description", text(e.getDescription().bytes())},
                            {"help", text(e.getHelp().bytes())}});
    }
    // Bit enumerators print their mask where plain enumerators print a value; the rest is the
    // same.
    if (type.bitEnumerators().size() > 0) {
        Json& list = json["bitEnumerators"] = Json::array();
        for (const CDDBitEnumerator& e : type.bitEnumerators().items())
            list.push_back({{"mask", e.getMask()},
                            {"description", text(e.getDescription().bytes())},
                            {"help", text(e.getHelp().bytes())}});
    }
    return json;
}

// The keys come out in this order: label, help, classes, handling, unit, type, preEditActions.
// Each key appears only if it was put.
void putVariable(Json& json, const CDDVariable& variable) {
    putText(json, "label", variable.label());
    putText(json, "help", variable.help());
    putClasses(json, variable.classes());
    // "handling" appears once any handling put was recorded. It then lists "read" and "write" by
    // their current answers, so it can be [] when neither answers true.
    if (!variable.handlingPuts().empty()) {
        Json& handling = json["handling"] = Json::array();
        if (variable.handling(handlingRead)) handling.push_back("read");
        if (variable.handling(handlingWrite)) handling.push_back("write");
    }
    putText(json, "unit", variable.unit());
    // The full type, from typeJson, nests under "type". A variable without type information leaves
    // the key out.
    if (const CDDType* type = variable.getTypeInfo()) json["type"] = typeJson(*type);
    putDefinitions(json, "preEditActions", variable.getPreEditActions());
}

void putBlockAttributes(Json& json, const CDDBlock& block) {
    // Block type and kind print as numbers, not names. The same helper serves a command's nested
    // "block" object and a block object itself.
    if (block.type()) json["type"] = int{*block.type()};
    if (block.number()) json["number"] = *block.number();
    if (block.blockKind()) json["blockKind"] = int{*block.blockKind()};
}

Json dataItems(const CDDDataItemList* items) {
    // Always returns an array, empty for a null list. An item whose reference has no definition
    // prints null, so positions stay aligned with the item order.
    Json ids = Json::array();
    if (items != nullptr) {
        for (const CDDDataItem& item : items->items()) {
            const auto& definition = item.reference().getDefinition();
            ids.push_back(definition ? Json(definition->getID()) : Json(nullptr));
        }
    }
    return ids;
}

void putCommand(Json& json, const CDDCommand& command) {
    if (const CDDBlock* block = command.block()) {
        // The nested object is created even when none of the three block attributes were put,
        // giving "block": {}.
        Json& attributes = json["block"] = Json::object();
        putBlockAttributes(attributes, *block);
    }
    // Slot and index print as their plain numbers, not as objects.
    if (command.slot()) json["slot"] = command.slot()->getNumber();
    if (command.index()) json["index"] = command.index()->getNumber();
    if (command.operation()) json["operation"] = operation(*command.operation());
    if (const CDDTransactionSet* transactions = command.getTransactionSet()) {
        Json& list = json["transactions"] = Json::array();
        // Each transaction prints its number and two identifier arrays, request and reply. A read
        // carries its variables in the reply, a write in the request.
        for (const CDDTransaction& t : transactions->items())
            list.push_back({{"number", t.getNumber()}, {"request", dataItems(t.getRequest())}, {"reply", dataItems(t.getReply())}});
    }
}

void putMenu(Json& json, const CDDMenu& menu) {
    putText(json, "label", menu.label());
    putText(json, "help", menu.help());
    if (menu.access()) json["access"] = access(*menu.access());
    if (const CDDMenuItemList* items = menu.getMenuItems()) {
        Json& list = json["items"] = Json::array();
        // Each menu item prints its definition's identifier and its read-only flag.
        for (const CDDMenuItem& item : items->items())
            list.push_back({{"id", item.getDefinition().getID()}, {"readOnly", item.isReadOnly()}});
    }
    // The three action lists are printed only when set, following putDefinitions().
    putDefinitions(json, "preReadActions", menu.preReadActions());
    putDefinitions(json, "preWriteActions", menu.preWriteActions());
    putDefinitions(json, "postWriteActions", menu.postWriteActions());
}

void putMethod(Json& json, const CDDMethod& method) {
    putText(json, "label", method.label());
    putText(json, "help", method.help());
    if (method.access()) json["access"] = access(*method.access());
    putClasses(json, method.classes());
    // Validity prints as whatever value was put, whenever it was put.
    if (method.validity()) json["validity"] = *method.validity();
}

void putRefresh(Json& json, const CDDRefresh& refresh) {
    // A refresh prints only its two identifier lists: reread and changed.
    putDefinitions(json, "reread", refresh.getReread());
    putDefinitions(json, "changed", refresh.getChanged());
}

void putUnit(Json& json, const CDDUnit& unit) {
    putDefinitions(json, "reread", unit.getReread());
    // The unit prints as the identifier of its definition, after the reread list.
    if (unit.getUnit()) json["unit"] = unit.getUnit()->getID();
}

// The identifier and name of `object`, if it has a definition, and its kind.
void putIdentity(Json& json, const CDDObject& object) {
    // Identifier and name appear only when the object has a definition. "kind" is always written,
    // so an object without one still shows what it is.
    if (const CDDDefinition* definition = object.getcDefinition()) {
        json["id"] = definition->getID();
        json["name"] = text(definition->getName().bytes());
    }
    json["kind"] = objectKindName(object.getObjectKind());
}

}  // namespace

Json valueJson(const CDDCommonVariant& value) {
    using Kind = CDDCommonVariant::Kind;
    // There is one case per kind. Empty has no "value" key, and Double goes through number() so
    // NaN and infinity print as text.
    switch (value.kind()) {
        case Kind::Empty: return {{"kind", "empty"}};
        case Kind::Int: return {{"kind", "int"}, {"value", value.getInt()}};
        case Kind::Long: return {{"kind", "long"}, {"value", value.getLong()}};
        case Kind::Double: return {{"kind", "double"}, {"value", number(value.getDouble())}};
        case Kind::Bool: return {{"kind", "bool"}, {"value", value.getBool()}};
        case Kind::Text: return {{"kind", "text"}, {"value", text(value.getText())}};
    }
    // Reached only for a kind outside the six; the result prints as JSON null.
    return nullptr;
}

const char* objectKindName(enumDDObjectKind kind) {
    // An enumeration value outside the sixteen listed kinds falls through to "unknown".
    switch (kind) {
        case objectKindVariable: return "variable";
        case objectKindCommand: return "command";
        case objectKindMenu: return "menu";
        case objectKindEditDisplay: return "editDisplay";
        case objectKindMethod: return "method";
        case objectKindRefresh: return "refresh";
        case objectKindUnit: return "unit";
        case objectKindWriteAsOne: return "writeAsOne";
        case objectKindArray: return "array";
        case objectKindCollection: return "collection";
        case objectKindItemArray: return "itemArray";
        case objectKindConnection: return "connection";
        case objectKindBlock: return "block";
        case objectKindRecord: return "record";
        case objectKindVariableList: return "variableList";
        case objectKindResponseCodes: return "responseCodes";
    }
    return "unknown";
}

std::unique_ptr<CDDObject> makeObject(enumDDObjectKind kind, const CDDDefinition& definition) {
    // Each of the sixteen kinds maps to its own class. Any other value falls through to null, so
    // callers must check the result.
    switch (kind) {
        case objectKindVariable: return std::make_unique<CDDVariable>(definition);
        case objectKindCommand: return std::make_unique<CDDCommand>(definition);
        case objectKindMenu: return std::make_unique<CDDMenu>(definition);
        case objectKindEditDisplay: return std::make_unique<CDDEditDisplay>(definition);
        case objectKindMethod: return std::make_unique<CDDMethod>(definition);
        case objectKindRefresh: return std::make_unique<CDDRefresh>(definition);
        case objectKindUnit: return std::make_unique<CDDUnit>(definition);
        case objectKindWriteAsOne: return std::make_unique<CDDWriteAsOne>(definition);
        case objectKindArray: return std::make_unique<CDDArray>(definition);
        case objectKindCollection: return std::make_unique<CDDCollection>(definition);
        case objectKindItemArray: return std::make_unique<CDDItemArray>(definition);
        case objectKindConnection: return std::make_unique<CDDConnection>(definition);
        case objectKindBlock: return std::make_unique<CDDBlock>(definition);
        case objectKindRecord: return std::make_unique<CDDRecord>(definition);
        case objectKindVariableList: return std::make_unique<CDDVariableList>(definition);
        case objectKindResponseCodes: return std::make_unique<CDDResponseCodes>(definition);
    }
    return nullptr;
}

Json objectJson(const CDDObject& object, const std::vector<std::int32_t>* reads) {
    // Keys come out in this order: identity, then "available", then the kind's own attributes,
    // then "reads".
    Json json = Json::object();
    putIdentity(json, object);
    // "available" is printed with whatever value was put, true or false, and is left out if never
    // put.
    if (object.attributesAvailable()) json["available"] = *object.attributesAvailable();
    // Each static_cast relies on getObjectKind() naming the object's real class, as makeObject()
    // builds it.
    switch (object.getObjectKind()) {
        case objectKindVariable: putVariable(json, static_cast<const CDDVariable&>(object)); break;
        case objectKindCommand: putCommand(json, static_cast<const CDDCommand&>(object)); break;
        case objectKindMenu: putMenu(json, static_cast<const CDDMenu&>(object)); break;
        case objectKindMethod: putMethod(json, static_cast<const CDDMethod&>(object)); break;
        case objectKindRefresh: putRefresh(json, static_cast<const CDDRefresh&>(object)); break;
        case objectKindUnit: putUnit(json, static_cast<const CDDUnit&>(object)); break;
        case objectKindBlock: putBlockAttributes(json, static_cast<const CDDBlock&>(object)); break;
        default: break;  // the other kinds have no attributes of their own
    }
    // "reads" comes last and only when a vector is passed. An empty vector prints [].
    if (reads != nullptr) json["reads"] = *reads;
    return json;
}

Json registrationJson(const FakeHost::Registration& event) {
    using Event = FakeHost::Registration::Event;
    Json json = Json::object();
    // The "event" name is put first in every case. An event value outside the three leaves the
    // object {}.
    switch (event.event) {
        case Event::AddObject: {
            json["event"] = "addObject";
            const CDDObject& object = *event.object;
            putIdentity(json, object);
            // Only a variable adds more than its identity: the name of its type, not the full
            // typeJson form, and its classes.
            if (object.getObjectKind() == objectKindVariable) {
                const auto& variable = static_cast<const CDDVariable&>(object);
                if (const CDDType* type = variable.getTypeInfo()) json["type"] = variableType(type->getType());
                putClasses(json, variable.classes());
            }
            break;
        }
        case Event::Transaction:
            // The transaction's fields are copied into the output as they stand in the record.
            json["event"] = "transaction";
            json["command"] = event.command;
            json["number"] = event.number;
            json["request"] = event.request;
            json["reply"] = event.reply;
            break;
        case Event::RelationDependents:
            // The variable and its relations are copied as recorded.
            json["event"] = "relationDependents";
            json["variable"] = event.variable;
            json["relations"] = event.relations;
            break;
    }
    return json;
}
