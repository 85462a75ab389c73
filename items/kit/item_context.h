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
#include <memory>

#include "abi/attribute_calculation.h"
#include "items/kit/catalogue.h"
#include "items/kit/host_result.h"
#include "items/kit/object_holder.h"

// The definitions the module registered, owned for the calculator's life.
//
// A registration builds a table of its own and only then puts it in place of
// the one in use (replaceWith), so a registration that breaks off leaves the
// earlier definitions whole. Every request holds on to the definitions it
// started with (share), so what it lends the host stays alive until the
// request ends, even when the host registers again from inside it.
class DefinitionTable {
public:
    using Definitions = std::array<std::unique_ptr<const CDDDefinition>, itemTableSize>;

    DefinitionTable() = default;
    DefinitionTable(const DefinitionTable&) = delete;
    DefinitionTable& operator=(const DefinitionTable&) = delete;

    // Creates item `id`'s definition in a table being built.
    const CDDDefinition& store(std::int32_t id, const CStrPP& name, enumDDObjectKind kind);
    // Takes `built`'s definitions in place of these; the replaced ones live on
    // while a request still holds them.
    void replaceWith(DefinitionTable&& built) noexcept { definitions_ = std::move(built.definitions_); }
    // Item `id`'s definition; `id` must be an item that was stored.
    const CDDDefinition& operator[](std::int32_t id) const { return *(*definitions_)[static_cast<std::size_t>(id)]; }
    bool has(std::int32_t id) const {
        return definitions_ != nullptr && id > 0 && id < itemTableSize &&
               (*definitions_)[static_cast<std::size_t>(id)] != nullptr;
    }
    // The definitions now in use, kept alive while the pointer is held.
    std::shared_ptr<const Definitions> share() const { return definitions_; }
    void clear() noexcept { definitions_.reset(); }

private:
    std::shared_ptr<Definitions> definitions_;
};

// Reports `text` to the host's error sink, after the prefix every message of
// this module carries.
void reportError(HostContext& host, const CStrPP& text);

class ItemContext {
public:
    ItemContext(int context, HostContext& host, const DefinitionTable& definitions,
                AttributeCalculationInterface& calculator)
        : context_(context), host_(host), definitions_(definitions.share()), calculator_(calculator) {}
    ItemContext(const ItemContext&) = delete;
    ItemContext& operator=(const ItemContext&) = delete;

    int context() const { return context_; }
    HostContext& host() { return host_; }
    Registry& registry() { return *requireResult(host_.getRegistry(), "HostContext::getRegistry"); }
    const CDDDefinition& definition(std::int32_t id) const { return *(*definitions_)[static_cast<std::size_t>(id)]; }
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
    // The definitions the request started with, whatever registers meanwhile.
    std::shared_ptr<const DefinitionTable::Definitions> definitions_;
    AttributeCalculationInterface& calculator_;
    ObjectHolder holder_;
};
