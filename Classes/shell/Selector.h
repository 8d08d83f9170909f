#pragma once

#include "engine/core/Object.h"

/// A callback method of a target object, taking the sender; null is the empty callback.
/// Make one from any method of an engine object's subclass with `selectorOf`:
///
///     button->setTarget(this);
///     button->setSelector(selectorOf(&GameScene::pause));   // void GameScene::pause(engine::Object*)
///
/// The method is called on the target as that subclass, so the target must really be one.
using Selector = void (engine::Object::*)(engine::Object* sender);

template <typename T>
constexpr Selector selectorOf(void (T::*method)(engine::Object*))
{
    return static_cast<Selector>(method);
}

/// Calls `selector` on `target` with `sender`; nothing when either is missing.
inline void callSelector(engine::Object* target, Selector selector, engine::Object* sender)
{
    if (target && selector) (target->*selector)(sender);
}
