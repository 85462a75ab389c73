// Lookups over the item catalogue (catalogue.def): what kind of item each
// identifier names and the support-library class that an item of that kind
// is made of.
#pragma once

#include <cstdint>

#include "support/dd_model.h"

inline constexpr int itemTableSize = 665;  // identifiers 0..664; 0 is no item

// The object class of each item kind this device uses.
template <enumDDObjectKind Kind> struct ItemClassOf;
template <> struct ItemClassOf<objectKindVariable> { using type = CDDVariable; };
template <> struct ItemClassOf<objectKindCommand> { using type = CDDCommand; };
template <> struct ItemClassOf<objectKindMenu> { using type = CDDMenu; };
template <> struct ItemClassOf<objectKindMethod> { using type = CDDMethod; };
template <> struct ItemClassOf<objectKindRefresh> { using type = CDDRefresh; };
template <> struct ItemClassOf<objectKindUnit> { using type = CDDUnit; };
template <> struct ItemClassOf<objectKindBlock> { using type = CDDBlock; };
template <enumDDObjectKind Kind>
using ItemObject = typename ItemClassOf<Kind>::type;

struct CatalogueEntry {
    const char* name = nullptr;  // null: no item has this identifier
    enumDDObjectKind kind = objectKindVariable;
};

// The entry of identifier `id`; an empty entry for identifiers without item.
const CatalogueEntry& catalogueEntry(std::int32_t id);
inline bool isItemOfKind(std::int32_t id, enumDDObjectKind kind) {
    const CatalogueEntry& e = catalogueEntry(id);
    return e.name != nullptr && e.kind == kind;
}
