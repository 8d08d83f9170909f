/*
 * Counts references to engine objects and holds the pool of releases put off until the next drain.
 * Each pool entry stands for one reference, so an object added twice is released twice.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
std::vector<Object*>& pool()
{
    static std::vector<Object*> objects;
    return objects;
}
} // namespace

Object::~Object() = default;

std::uint64_t Object::nextId()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

void Object::retain()
{
    assert(m_refCount > 0);
    ++m_refCount;
}

void Object::release()
{
    assert(m_refCount > 0);
    if (--m_refCount == 0)
        delete this;
}

Object* Object::autorelease()
{
    AutoreleasePool::add(this);
    return this;
}

void Object::keepToFrameEnd()
{
    // The extra reference is the one the pool later drops, leaving the owners' count unchanged.
    retain();
    autorelease();
}

void AutoreleasePool::add(Object* object)
{
    pool().push_back(object);
}

void AutoreleasePool::drain()
{
    // Releasing may autorelease further objects; take them in the same drain.
    while (!pool().empty()) {
        std::vector<Object*> batch;
        // Releasing can append to the pool, which would invalidate a loop running over it
        // directly.
        batch.swap(pool());
        for (Object* object : batch)
            object->release();
    }
}

std::size_t AutoreleasePool::pendingCount()
{
    return pool().size();
}

} // namespace engine
