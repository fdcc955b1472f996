#include "engine/Ref.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
Ref::Ref() = default;
Ref::~Ref() = default;

void Ref::retain()
{
    ++referenceCount_;
}

void Ref::release()
{
    if (referenceCount_ == 0)
    {
        // Over-release: a bug in the caller; say so rather than free twice.
        log("ref: release of an object with no references left");
        return;
    }
    if (--referenceCount_ == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    objects_.push_back(object);
}

void AutoreleasePool::clear()
{
    if (clearing_)
        return;
    clearing_ = true;
    // Objects autoreleased by destructors run during this clear wait for the next.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* obj : batch) obj->release();
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}
}  // namespace engine
