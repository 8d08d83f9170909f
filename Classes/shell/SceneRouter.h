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

    static void setFactory(SceneId id, Factory factory);
    /// A new scene for `id`; null when no factory is set.
    static engine::Scene* make(SceneId id);
    /// Replaces the running scene with a new one for `id`; nothing when none can be made.
    static void go(SceneId id);
    /// Forgets every factory.
    static void clear();
};
