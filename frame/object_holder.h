// ObjectHolder: owns what one calculation receives from the host (values,
// blocks, runtimes) and the temporaries it makes for the support library.
//
// The holder is a chain: the holder itself keeps the newest object, and each
// older one sits in a heap node behind it. releaseAll deletes newest first,
// exactly once; the destructor calls it, so an exception leaving the
// calculation releases everything too.
#pragma once

class ObjectHolder {
public:
    ObjectHolder() = default;
    ~ObjectHolder() { releaseAll(); }
    ObjectHolder(const ObjectHolder&) = delete;
    ObjectHolder& operator=(const ObjectHolder&) = delete;

    // Takes ownership of `object` (deleted through its own destructor) and
    // returns it. A null object is not held.
    template <class T>
    T* hold(T* object) {
        if (object != nullptr) push(object, [](void* p) { delete static_cast<T*>(p); });
        return object;
    }

    void releaseAll();

private:
    using Deleter = void (*)(void*);
    void push(void* object, Deleter destroy);

    ObjectHolder* older = nullptr;
    void* held = nullptr;
    Deleter destroyHeld = nullptr;
};
