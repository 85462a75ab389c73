// The calculator of an item whose attribute tables are not built yet: it
// follows the frame every calculator follows (a holder made first and
// released last, the object marked available) and puts nothing else.
#pragma once

#include "frame/object_holder.h"

template <class T>
T* pendingItemCalculation(T* object) {
    ObjectHolder holder;
    object->putAttributesAvailable(true);
    holder.releaseAll();
    return object;
}
