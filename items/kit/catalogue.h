// The item catalogue (items/kit/catalogue.def) as constants: each item's
// identifier by name, and per identifier its DD name, kind, type and class
// flags. Everything here is evaluated at compile time; rows and conditions
// name other items through `item::<name>`.
#pragma once

#include <array>
#include <cstdint>

#include "support/dd_model.h"

// Identifiers 0..664; entry 0 is never an item.
inline constexpr int itemTableSize = 665;

// Class flags as the catalogue writes them.
namespace item_class {
inline constexpr std::uint32_t Dynamic = 1u << classDynamic;
inline constexpr std::uint32_t Diagnostic = 1u << classDiagnostic;
inline constexpr std::uint32_t Local = 1u << classLocal;
inline constexpr std::uint32_t Device = 1u << classDevice;
}  // namespace item_class

// item::manu_mode == 203. A DD name that is no safe C++ name has its safe
// spelling here (item::VEK_phys_device_man_id for "__VEK__phys_device_man_id").
namespace item {
enum : std::int32_t {
#define DD_ITEM(id, name, text, kind) name = id,
#include "items/kit/catalogue.def"
};
}  // namespace item

struct CatalogueEntry {
    const char* name = nullptr;  // the DD name; null: no item has this identifier
    enumDDObjectKind kind = objectKindVariable;
    enumDDVariableType type = typeInteger;  // variables only
    std::uint32_t classes = 0;               // variables only
};

namespace catalogue_detail {
consteval std::array<CatalogueEntry, itemTableSize> makeEntries() {
    using namespace item_class;
    std::array<CatalogueEntry, itemTableSize> entries{};
#define DD_ITEM(id, name, text, kind) entries[id] = CatalogueEntry{text, kind};
#define DD_VARIABLE_N(id, name, text, type, classes) entries[id] = CatalogueEntry{text, objectKindVariable, type, classes};
#include "items/kit/catalogue.def"
    return entries;
}
}  // namespace catalogue_detail

inline constexpr std::array<CatalogueEntry, itemTableSize> catalogue = catalogue_detail::makeEntries();

// The entry of identifier `id`; an empty entry for identifiers without item.
constexpr const CatalogueEntry& catalogueEntry(std::int32_t id) {
    return catalogue[id > 0 && id < itemTableSize ? static_cast<std::size_t>(id) : 0];
}
constexpr bool isItemOfKind(std::int32_t id, enumDDObjectKind kind) {
    const CatalogueEntry& e = catalogueEntry(id);
    return e.name != nullptr && e.kind == kind;
}

// The kind of the object class T; a class of no kind this device uses does
// not compile.
template <class T> struct KindOfClass;
template <> struct KindOfClass<CDDVariable> { static constexpr enumDDObjectKind kind = objectKindVariable; };
template <> struct KindOfClass<CDDCommand> { static constexpr enumDDObjectKind kind = objectKindCommand; };
template <> struct KindOfClass<CDDMenu> { static constexpr enumDDObjectKind kind = objectKindMenu; };
template <> struct KindOfClass<CDDMethod> { static constexpr enumDDObjectKind kind = objectKindMethod; };
template <> struct KindOfClass<CDDRefresh> { static constexpr enumDDObjectKind kind = objectKindRefresh; };
template <> struct KindOfClass<CDDUnit> { static constexpr enumDDObjectKind kind = objectKindUnit; };
template <> struct KindOfClass<CDDBlock> { static constexpr enumDDObjectKind kind = objectKindBlock; };
template <class T> inline constexpr enumDDObjectKind kindOfClass = KindOfClass<T>::kind;
