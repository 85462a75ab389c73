#include "items/kit/item_context.h"

const CDDDefinition& DefinitionTable::store(std::int32_t id, const CStrPP& name, enumDDObjectKind kind) {
    CDDDefinition*& slot = table_[static_cast<std::size_t>(id)];
    delete slot;  // a second registration replaces the first
    slot = nullptr;
    slot = new CDDDefinition(id, name, kind);
    return *slot;
}

void DefinitionTable::clear() {
    for (CDDDefinition*& definition : table_) {
        delete definition;
        definition = nullptr;
    }
}

void reportError(HostContext& host, const CStrPP& text) {
    requireResult(host.getErrorSink(), "HostContext::getErrorSink")->report(CStrPP(":   0,  0 : ") + text);
}

const CDDCommonVariant& ItemContext::read(std::int32_t id) {
    return *holder_.hold(requireResult(registry().getValue(context_, definitions_[id]), "Registry::getValue"));
}
