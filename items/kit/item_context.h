// What an item's calculator gets for one request: the request's context, the
// host to read through, the definitions the module registered, and a holder
// for everything the host hands back until the calculation ends.
//
// Reads go through Registry::getValue at the moment they are asked for and
// are never cached: a variable tested twice is read twice. The registry and
// the error sink are fetched from the host anew at each use.
#pragma once

#include <array>
#include <cstdint>

#include "abi/attribute_calculation.h"
#include "items/kit/catalogue.h"
#include "items/kit/host_result.h"
#include "items/kit/object_holder.h"

// The definitions the module registered, owned for the calculator's life.
class DefinitionTable {
public:
    DefinitionTable() = default;
    ~DefinitionTable() { clear(); }
    DefinitionTable(const DefinitionTable&) = delete;
    DefinitionTable& operator=(const DefinitionTable&) = delete;

    // Creates item `id`'s definition, replacing an earlier one.
    const CDDDefinition& store(std::int32_t id, const CStrPP& name, enumDDObjectKind kind);
    // Item `id`'s definition; `id` must be an item that was stored.
    const CDDDefinition& operator[](std::int32_t id) const { return *table_[static_cast<std::size_t>(id)]; }
    bool has(std::int32_t id) const {
        return id > 0 && id < itemTableSize && table_[static_cast<std::size_t>(id)] != nullptr;
    }
    void clear();

private:
    std::array<CDDDefinition*, itemTableSize> table_{};
};

// Reports `text` to the host's error sink, after the prefix every message of
// this module carries.
void reportError(HostContext& host, const CStrPP& text);

class ItemContext {
public:
    ItemContext(int context, HostContext& host, const DefinitionTable& definitions,
                AttributeCalculationInterface& calculator)
        : context_(context), host_(host), definitions_(definitions), calculator_(calculator) {}
    ItemContext(const ItemContext&) = delete;
    ItemContext& operator=(const ItemContext&) = delete;

    int context() const { return context_; }
    HostContext& host() { return host_; }
    Registry& registry() { return *requireResult(host_.getRegistry(), "HostContext::getRegistry"); }
    const CDDDefinition& definition(std::int32_t id) const { return definitions_[id]; }
    // The calculator the request came through, for the operations one item
    // asks of another (a method's validity).
    AttributeCalculationInterface& calculator() { return calculator_; }

    // Variable `id`'s current value, read now; held until the calculation ends.
    const CDDCommonVariant& read(std::int32_t id);
    // Takes ownership of `object` until the calculation ends.
    template <class T>
    T* hold(T* object) { return holder_.hold(object); }
    void report(const CStrPP& text) { reportError(host_, text); }

private:
    int context_;
    HostContext& host_;
    const DefinitionTable& definitions_;
    AttributeCalculationInterface& calculator_;
    ObjectHolder holder_;
};
