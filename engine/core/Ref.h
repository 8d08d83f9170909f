/*
 * Ties one reference of a counted object to the life of a handle. Copies retain, moves pass the
 * reference on without touching the count, and raw pointers are retained as well, so a creator's
 * own reference still has to be released or autoreleased.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

/// Owning handle to a reference-counted object: retains on store, releases on reset.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object) { if (m_ptr) m_ptr->retain(); }
    Ref(const Ref& other) : Ref(other.m_ptr) {}
    Ref(Ref&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}
    ~Ref() { reset(); }

    Ref& operator=(const Ref& other) { reset(other.m_ptr); return *this; }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other) {
            // Both handles are settled before the release, as it may run a destructor that reaches
            // them.
            T* old = std::exchange(m_ptr, std::exchange(other.m_ptr, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    Ref& operator=(T* object) { reset(object); return *this; }

    /// Stores `object` (retained) and releases what was held before.
    void reset(T* object = nullptr)
    {
        // Retain comes first: storing the object already held, with a count of 1, would otherwise
        // delete it.
        if (object) object->retain();
        T* old = std::exchange(m_ptr, object);
        if (old) old->release();
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    operator T*() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    T* m_ptr = nullptr;
};

} // namespace engine
