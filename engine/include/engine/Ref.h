#pragma once
// Reference counting for engine objects.
//
// Ownership rules:
// - Every Ref starts with a reference count of 1, owned by whoever created it.
// - `create()` functions hand that first reference to the autorelease pool
//   (`autorelease()`): the object lives until the end of the current frame unless
//   someone retains it (a parent node, an action manager, a cache ...).
// - A parent node retains each child in addChild and releases it on removal.
// - An object made with plain `new` keeps its creator's reference. The sequence
//       Node* n = new Node(); n->init(); parent->addChild(n);   // count 2
//       parent->removeAllChildren();                            // count 1
//       delete n;                                               // owner frees it
//   is therefore safe: removal never frees a node its owner still holds, and the
//   owner's `delete` is the last word. Deleting a node that is still attached
//   detaches it from its parent first (the parent forgets it without a release).
// - release() deletes the object when the count reaches 0.
//
// The create pattern used by every engine and game class:
//     static T* create() { T* p = new (std::nothrow) T(); if (p && p->init()) { p->autorelease();
//     return p; }
//                          delete p; return nullptr; }
// ENGINE_CREATE_FUNC(T) writes it.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {
class Ref
{
public:
    void retain();
    void release();
    // Hands one reference to the current autorelease pool; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

    virtual ~Ref();

protected:
    Ref();
    Ref(const Ref&) : Ref() {}
    Ref& operator=(const Ref&) { return *this; }

private:
    unsigned referenceCount_ = 1;
};

// The pool of objects to release at the end of the frame. One pool per process,
// used from the engine thread only.
class AutoreleasePool
{
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object added so far (objects added while clearing are kept
    // for the next clear).
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

// Points `slot` at `value`: the new object is retained before the old one is
// released, so assigning an object that only the slot keeps alive is safe.
template <typename T>
void assignRetained(T*& slot, T* value)
{
    if (slot == value)
        return;
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}

template <typename T>
T* createHelper(T* p)
{
    if (p && p->init())
    {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}
}  // namespace engine

#define ENGINE_CREATE_FUNC(T)                                  \
    static T* create()                                         \
    {                                                          \
        return ::engine::createHelper(new (std::nothrow) T()); \
    }
