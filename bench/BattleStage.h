#pragma once

// A battle in a fixed state for the benchmarks: the same stored progress, the same random
// seed and the same walk-in every time, so two runs measure the same frames.

class GameScene;

namespace battle_stage {

constexpr float kFrame = 1.0f / 60;

/// Starts `stage` afresh with the finger held on the field: the waves walk in for
/// `walkInSeconds` of game time, not drawn. The turret does no damage and the wall is mended
/// every frame, so the crowd stays alive and the stage cannot end.
GameScene* startStage(int stage, float walkInSeconds);

/// One frame of the started stage; the wall is mended after it.
void stepFrame();

int enemiesAlive();

} // namespace battle_stage
