#pragma once

#include <functional>

namespace engine {
class Scene;
} // namespace engine

/// The screens the game moves between.
enum class SceneId { Title, Skills, Turrets, Battle };

/// Scene navigation in one place: a scene asks for the next one by its id and never names
/// another scene's class. The composition root fills the table at start-up.
class SceneRouter {
public:
    using Factory = std::function<engine::Scene*()>;
    using Prefetch = std::function<void()>;

    /// `prefetch`, when given, starts decoding the pictures of the scene, so that making it
    /// later does not wait for them.
    static void setFactory(SceneId id, Factory factory, Prefetch prefetch = {});
    /// A new scene for `id`; null when no factory is set.
    static engine::Scene* make(SceneId id);
    /// Replaces the running scene with a new one for `id`, and prefetches the other scenes';
    /// nothing when none can be made.
    static void go(SceneId id);
    /// Prefetches the pictures of every scene but `shown`: those the player may go to next.
    static void prefetchFrom(SceneId shown);
    /// Forgets every factory.
    static void clear();
};
