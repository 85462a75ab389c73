// Running the device's methods.
#pragma once

#include "items/kit/item_context.h"

namespace methods {
// Runs `requested`'s method and answers its result; -1, reported, for an
// identifier that is no method, and -1 silently for a negative one.
int executeMethod(ItemContext& ctx, const CDDDefinition& requested, int hostArgument, bool suppressAbort);
}
