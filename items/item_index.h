// The items as the frame reaches them, and only through this header: the
// index from an item's identifier to its kind's routine and its row, the
// preparing of every kind's rows, and one entry each for the two
// registration steps after the prototypes, for validity and for method runs.
#pragma once

#include <cstdint>

#include "items/commands/transaction_registration.h"
#include "items/kit/item_rows.h"
#include "items/methods/method_execution.h"
#include "items/relations/dependency_registration.h"
#include "items/validity/validity.h"

// The entry of item `id`; null for an identifier that names no item.
const IndexEntry* itemIndexEntry(std::int32_t id);

// Makes every kind's prepared rows (items/kit/prepared_rows.h), all of them
// or none, the first time it is called in the process; called by every
// registration before it registers anything. Throws what making them threw
// (std::bad_alloc) and keeps nothing then, so the next call tries again.
// Thread-safe: a second caller waits for the first.
void prepareRows();
