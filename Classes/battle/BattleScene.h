#pragma once

namespace engine {
class Scene;
} // namespace engine

/// The battle as the composition root routes to it, without naming the scene's class.
namespace BattleScene {
/// A new engine scene holding a battle as its only child; starts the battle music.
engine::Scene* make();
/// Starts decoding the pictures every battle shows, so that entering one only hands them on.
void prefetchPictures();
} // namespace BattleScene
