#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// Intrusively reference-counted base of every engine object.
/// A new object holds one reference owned by its creator; `autorelease()` hands that
/// reference to the pool, which the director drains at the end of every frame.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Releases the object at the next drain of the autorelease pool.
    Object* autorelease();
    /// Keeps the object to the next drain even when its owners let it go first: for a node
    /// that a callback of its own removes.
    void keepToFrameEnd();
    unsigned refCount() const { return m_refCount; }

    /// Unique id of the object, stable for its life (used as a key by the scheduler).
    std::uint64_t objectId() const { return m_id; }

private:
    unsigned m_refCount = 1;
    std::uint64_t m_id = nextId();
    static std::uint64_t nextId();
};

/// The autorelease pool: one per process, drained by the director after each frame.
class AutoreleasePool {
public:
    static void add(Object* object);
    /// Releases every object added since the last drain (objects autoreleased while
    /// draining are released in the same drain).
    static void drain();
    static std::size_t pendingCount();
};

/// Makes `T` with `new`, calls `init(args...)`, and returns it autoreleased; null when init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
