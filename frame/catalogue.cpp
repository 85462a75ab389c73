/*
 * Maps each item identifier to its name and kind through a table built at compile time from
 * catalogue.def; identifiers without an item get an entry whose name is null.
 */
#include "frame/catalogue.h"

#include <array>

namespace {

constexpr std::array<CatalogueEntry, itemTableSize> makeEntries() {
    std::array<CatalogueEntry, itemTableSize> entries{};
#define DD_ITEM(id, name, kind) entries[id] = CatalogueEntry{#name, kind};
#include "frame/catalogue.def"
    return entries;
}

constexpr std::array<CatalogueEntry, itemTableSize> entries = makeEntries();
const CatalogueEntry none{};

}  // namespace

const CatalogueEntry& catalogueEntry(std::int32_t id) {
    // Identifier 0, negative identifiers and identifiers of 665 or more all get the empty entry.
    return id > 0 && id < itemTableSize ? entries[static_cast<std::size_t>(id)] : none;
}
