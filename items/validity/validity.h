// Validity of variables, menus and methods in the device's current state.
#pragma once

#include "items/kit/item_context.h"

namespace validity {
// The validity of `requested`'s item, asked as an item of `kind`. A negative
// identifier is false silently; an identifier that is no item of `kind` is
// reported to the host and false.
bool isValid(ItemContext& ctx, const CDDDefinition& requested, enumDDObjectKind kind);
}
