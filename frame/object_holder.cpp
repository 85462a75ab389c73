/*
 * Pushing moves the current object into a new heap node behind the holder. Releasing destroys the
 * newest object, then deletes the older node, whose destructor repeats this down the chain.
 */
#include "frame/object_holder.h"

#include <new>

void ObjectHolder::push(void* object, Deleter destroy) {
    if (held != nullptr) {
        ObjectHolder* node = new (std::nothrow) ObjectHolder;
        if (node == nullptr) {
            destroy(object);  // never leak what we were handed
            throw std::bad_alloc();
        }
        node->older = older;
        node->held = held;
        node->destroyHeld = destroyHeld;
        older = node;
    }
    held = object;
    destroyHeld = destroy;
}

void ObjectHolder::releaseAll() {
    if (held != nullptr) {
        void* object = held;
        // Cleared before destroying, so a second releaseAll does nothing.
        held = nullptr;
        destroyHeld(object);
    }
    if (older != nullptr) {
        ObjectHolder* node = older;
        older = nullptr;
        delete node;  // releases the node's own chain, newest first
    }
}
