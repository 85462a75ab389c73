/*
 * Builds definition tables, prefixes error reports and reads variables through the host registry,
 * checking each host result for null before use.
 */
#include "items/kit/item_context.h"

const CDDDefinition& DefinitionTable::store(std::int32_t id, const CStrPP& name, enumDDObjectKind kind) {
    if (definitions_ == nullptr) definitions_ = std::make_shared<Definitions>();
    // Expects 0 <= id < itemTableSize; storing an id again replaces its earlier definition.
    auto& slot = (*definitions_)[static_cast<std::size_t>(id)];
    slot = std::make_unique<const CDDDefinition>(id, name, kind);
    return *slot;
}

void reportError(HostContext& host, const CStrPP& text) {
    requireResult(host.getErrorSink(), "HostContext::getErrorSink")->report(CStrPP(":   0,  0 : ") + text);
}

const CDDCommonVariant& ItemContext::read(std::int32_t id) {
    return *holder_.hold(requireResult(registry().getValue(context_, definition(id)), "Registry::getValue"));
}
