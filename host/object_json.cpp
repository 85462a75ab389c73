// Item objects and registration events as JSON (object_json.h).
//
// Objects registered by the module carry the module's own vtables, so
// nothing here uses dynamic_cast: every object is cast by the kind it
// reports.
#include "host/object_json.h"

namespace {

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
void writeNamed(JsonWriter& json, const char* name, int number) {
    if (name != nullptr)
        json.text(name);
    else
        json.integer(number);
}

void writeVariableType(JsonWriter& json, enumDDVariableType type) {
    writeNamed(json, variableTypeName(type), type);
}

void writeAccess(JsonWriter& json, enumDDAccessType access) {
    writeNamed(json, access == accessOnline ? "online" : access == accessOffline ? "offline" : nullptr, access);
}

void writeOperation(JsonWriter& json, enumDDCommandOperationType operation) {
    writeNamed(json, operation == operationRead ? "read" : operation == operationWrite ? "write" : nullptr, operation);
}

void writeVariant(JsonWriter& json, const CDDCommonVariant& value) {
    using Kind = CDDCommonVariant::Kind;
    json.beginObject();
    switch (value.kind()) {
        case Kind::Empty: json.member("kind", "empty"); break;
        case Kind::Int: json.member("kind", "int").member("value", std::int64_t{value.getInt()}); break;
        case Kind::Long: json.member("kind", "long").member("value", std::int64_t{value.getLong()}); break;
        case Kind::Double: json.member("kind", "double").member("value", value.getDouble()); break;
        case Kind::Bool: json.member("kind", "bool").member("value", value.getBool()); break;
        case Kind::Text: json.member("kind", "text").member("value", value.getText()); break;
    }
    json.endObject();
}

void writeIds(JsonWriter& json, const std::vector<std::int32_t>& ids) {
    json.beginArray();
    for (std::int32_t id : ids) json.integer(id);
    json.endArray();
}

// The identifiers of a definition collection, under `name`, if it was set.
void writeDefinitions(JsonWriter& json, const char* name, const CDDDefinitionCollection* definitions) {
    if (definitions == nullptr) return;
    json.key(name).beginArray();
    for (const CDDDefinition& d : definitions->items()) json.integer(d.getID());
    json.endArray();
}

void writeClasses(JsonWriter& json, const CDDClassFlags& classes) {
    if (!classes.isPut()) return;
    json.key("classes").beginArray();
    for (int flag = 0; flag < 32; ++flag)
        if (classes.getClassInfo(flag)) json.integer(flag);
    json.endArray();
}

void writeText(JsonWriter& json, const char* name, const Recorded<CStrPP>& text) {
    if (text.isPut()) json.member(name, text.value().bytes());
}

void writeRanges(JsonWriter& json, const char* name, const CDDType::Ranges& ranges) {
    if (ranges.empty()) return;
    json.key(name).beginArray();
    for (const auto& [range, value] : ranges) {
        json.beginObject().member("range", range).key("value");
        writeVariant(json, value);
        json.endObject();
    }
    json.endArray();
}

void writeType(JsonWriter& json, const CDDType& type) {
    json.key("type").beginObject().key("type");
    writeVariableType(json, type.getType());
    if (type.size()) json.member("size", *type.size());
    if (type.scalingFactor()) json.member("scalingFactor", *type.scalingFactor());
    writeText(json, "displayFormat", type.displayFormat());
    writeText(json, "editFormat", type.editFormat());
    if (type.maxRangeNo()) json.member("maxRangeNo", *type.maxRangeNo());
    if (type.defaultValue()) {
        json.key("default");
        writeVariant(json, *type.defaultValue());
    }
    writeRanges(json, "min", type.minValues());
    writeRanges(json, "max", type.maxValues());
    if (type.maxEnumIndex()) json.member("maxEnumIndex", std::int64_t{*type.maxEnumIndex()});
    if (type.maxBitEnumIndex()) json.member("maxBitEnumIndex", std::int64_t{*type.maxBitEnumIndex()});
    if (type.enumerators().size() > 0) {
        json.key("enumerators").beginArray();
        for (const CDDEnumerator& e : type.enumerators().items())
            json.beginObject()
                .member("value", std::int64_t{e.getValue()})
                .member("description", e.getDescription().bytes())
                .member("help", e.getHelp().bytes())
                .endObject();
        json.endArray();
    }
    if (type.bitEnumerators().size() > 0) {
        json.key("bitEnumerators").beginArray();
        for (const CDDBitEnumerator& e : type.bitEnumerators().items())
            json.beginObject()
                .member("mask", std::int64_t{e.getMask()})
                .member("description", e.getDescription().bytes())
                .member("help", e.getHelp().bytes())
                .endObject();
        json.endArray();
    }
    json.endObject();
}

void writeVariable(JsonWriter& json, const CDDVariable& variable) {
    writeText(json, "label", variable.label());
    writeText(json, "help", variable.help());
    writeClasses(json, variable.classes());
    if (!variable.handlingPuts().empty()) {
        json.key("handling").beginArray();
        if (variable.handling(handlingRead)) json.text("read");
        if (variable.handling(handlingWrite)) json.text("write");
        json.endArray();
    }
    writeText(json, "unit", variable.unit());
    if (const CDDType* type = variable.getTypeInfo()) writeType(json, *type);
    writeDefinitions(json, "preEditActions", variable.getPreEditActions());
}

void writeBlockAttributes(JsonWriter& json, const CDDBlock& block) {
    if (block.type()) json.member("type", int{*block.type()});
    if (block.number()) json.member("number", std::int64_t{*block.number()});
    if (block.blockKind()) json.member("blockKind", int{*block.blockKind()});
}

void writeDataItems(JsonWriter& json, const char* name, const CDDDataItemList* items) {
    json.key(name).beginArray();
    if (items != nullptr) {
        for (const CDDDataItem& item : items->items()) {
            const auto& definition = item.reference().getDefinition();
            if (definition)
                json.integer(definition->getID());
            else
                json.null();
        }
    }
    json.endArray();
}

void writeCommand(JsonWriter& json, const CDDCommand& command) {
    if (const CDDBlock* block = command.block()) {
        json.key("block").beginObject();
        writeBlockAttributes(json, *block);
        json.endObject();
    }
    if (command.slot()) json.member("slot", std::int64_t{command.slot()->getNumber()});
    if (command.index()) json.member("index", std::int64_t{command.index()->getNumber()});
    if (command.operation()) {
        json.key("operation");
        writeOperation(json, *command.operation());
    }
    if (const CDDTransactionSet* transactions = command.getTransactionSet()) {
        json.key("transactions").beginArray();
        for (const CDDTransaction& t : transactions->items()) {
            json.beginObject().member("number", t.getNumber());
            writeDataItems(json, "request", t.getRequest());
            writeDataItems(json, "reply", t.getReply());
            json.endObject();
        }
        json.endArray();
    }
}

void writeMenu(JsonWriter& json, const CDDMenu& menu) {
    writeText(json, "label", menu.label());
    writeText(json, "help", menu.help());
    if (menu.access()) {
        json.key("access");
        writeAccess(json, *menu.access());
    }
    if (const CDDMenuItemList* items = menu.getMenuItems()) {
        json.key("items").beginArray();
        for (const CDDMenuItem& item : items->items())
            json.beginObject()
                .member("id", std::int64_t{item.getDefinition().getID()})
                .member("readOnly", item.isReadOnly())
                .endObject();
        json.endArray();
    }
    writeDefinitions(json, "preReadActions", menu.preReadActions());
    writeDefinitions(json, "preWriteActions", menu.preWriteActions());
    writeDefinitions(json, "postWriteActions", menu.postWriteActions());
}

void writeMethod(JsonWriter& json, const CDDMethod& method) {
    writeText(json, "label", method.label());
    writeText(json, "help", method.help());
    if (method.access()) {
        json.key("access");
        writeAccess(json, *method.access());
    }
    writeClasses(json, method.classes());
    if (method.validity()) json.member("validity", *method.validity());
}

void writeRefresh(JsonWriter& json, const CDDRefresh& refresh) {
    writeDefinitions(json, "reread", refresh.getReread());
    writeDefinitions(json, "changed", refresh.getChanged());
}

void writeUnit(JsonWriter& json, const CDDUnit& unit) {
    writeDefinitions(json, "reread", unit.getReread());
    if (unit.getUnit()) json.member("unit", std::int64_t{unit.getUnit()->getID()});
}

}  // namespace

const char* objectKindName(enumDDObjectKind kind) {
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

void writeObject(JsonWriter& json, const CDDObject& object, const std::vector<std::int32_t>* reads) {
    json.beginObject();
    if (const CDDDefinition* definition = object.getcDefinition())
        json.member("id", std::int64_t{definition->getID()}).member("name", definition->getName().bytes());
    json.member("kind", objectKindName(object.getObjectKind()));
    if (object.attributesAvailable()) json.member("available", *object.attributesAvailable());
    switch (object.getObjectKind()) {
        case objectKindVariable: writeVariable(json, static_cast<const CDDVariable&>(object)); break;
        case objectKindCommand: writeCommand(json, static_cast<const CDDCommand&>(object)); break;
        case objectKindMenu: writeMenu(json, static_cast<const CDDMenu&>(object)); break;
        case objectKindMethod: writeMethod(json, static_cast<const CDDMethod&>(object)); break;
        case objectKindRefresh: writeRefresh(json, static_cast<const CDDRefresh&>(object)); break;
        case objectKindUnit: writeUnit(json, static_cast<const CDDUnit&>(object)); break;
        case objectKindBlock: writeBlockAttributes(json, static_cast<const CDDBlock&>(object)); break;
        default: break;  // the other kinds have no attributes of their own
    }
    if (reads != nullptr) {
        json.key("reads");
        writeIds(json, *reads);
    }
    json.endObject();
}

void writeRegistration(JsonWriter& json, const FakeHost::Registration& event) {
    using Event = FakeHost::Registration::Event;
    json.beginObject();
    switch (event.event) {
        case Event::AddObject: {
            json.member("event", "addObject");
            const CDDObject& object = *event.object;
            if (const CDDDefinition* definition = object.getcDefinition())
                json.member("id", std::int64_t{definition->getID()}).member("name", definition->getName().bytes());
            json.member("kind", objectKindName(object.getObjectKind()));
            if (object.getObjectKind() == objectKindVariable) {
                const auto& variable = static_cast<const CDDVariable&>(object);
                if (const CDDType* type = variable.getTypeInfo()) {
                    json.key("type");
                    writeVariableType(json, type->getType());
                }
                writeClasses(json, variable.classes());
            }
            break;
        }
        case Event::Transaction:
            json.member("event", "transaction").member("command", std::int64_t{event.command});
            json.member("number", event.number).key("request");
            writeIds(json, event.request);
            json.key("reply");
            writeIds(json, event.reply);
            break;
        case Event::RelationDependents:
            json.member("event", "relationDependents").member("variable", std::int64_t{event.variable});
            json.key("relations");
            writeIds(json, event.relations);
            break;
    }
    json.endObject();
}
