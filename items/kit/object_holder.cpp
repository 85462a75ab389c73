/*
 * Keeps each held pointer with its typed deleter, first inline, then in a heap spill array that
 * doubles.
 */
#include "items/kit/object_holder.h"

#include <new>

void ObjectHolder::push(void* object, Deleter destroy) {
    if (count_ >= inlineCapacity + spillCapacity_) {
        // Spill capacity counts only heap entries: 48, then 96, 192.
        std::size_t capacity = spillCapacity_ == 0 ? inlineCapacity : spillCapacity_ * 2;
        std::unique_ptr<Held[]> grown(new (std::nothrow) Held[capacity]);
        if (!grown) {
            destroy(object);  // never leak what we were handed
            throw std::bad_alloc();
        }
        for (std::size_t i = 0; i < count_ - inlineCapacity; ++i) grown[i] = spill_[i];
        spill_ = std::move(grown);
        spillCapacity_ = capacity;
    }
    at(count_) = Held{object, destroy};
    ++count_;
}

void ObjectHolder::releaseAll() {
    while (count_ > 0) {
        // The count drops before destroy runs, so an entry whose destroy throws is never destroyed
        // again.
        Held held = at(count_ - 1);
        --count_;
        held.destroy(held.object);
    }
}
