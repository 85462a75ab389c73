// The one index from item identifier to the item's routine and row, built
// and checked at compile time from the row tables of every item kind.
#pragma once

#include <cstdint>

#include "items/kit/item_rows.h"

// The entry of item `id`; null for an identifier that names no item.
const IndexEntry* itemIndexEntry(std::int32_t id);
