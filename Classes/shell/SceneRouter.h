#pragma once

#include <functional>
#include <vector>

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
    /// The screens a player can go to from `from`, the likeliest first: their pictures are
    /// readied in that order while `from` shows.
    static void setNextScreens(SceneId from, std::vector<SceneId> next);
    /// Replaces the running scene with a new one for `id`, and prefetches the pictures of the
    /// screens next to it; nothing when none can be made.
    static void go(SceneId id);
    /// Prefetches the pictures of the screens next to `shown`, those the player may go to.
    static void prefetchFrom(SceneId shown);
    /// Forgets every factory and every screen's next ones.
    static void clear();
};
