#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "battle/Enemy.h"
#include "battle/EnemyData.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class BattleContext;
class SpriteBar;

/// What a stage throws at the player and when: the enemies of every wave built at stage start
/// (one kind per wave, groups of at most one enemy per lane, a boss wave on every third stage),
/// the stage progress bar, and the timers that release the groups. One instance for the run.
class LevelLoader : public engine::Object {
public:
    /// Enemies released at the same moment, each in its own lane.
    using Group = std::vector<engine::Ref<Enemy>>;
    /// The groups of one kind, in release order.
    using Wave = std::vector<Group>;
    using Kinds = std::vector<EnemyData>;

    static constexpr int kNormalLaneCount = 5;
    static constexpr int kBossLaneCount = 3;

    static engine::Ref<LevelLoader> mLevelLoader; // made at launch, kept to the end

    /// Makes the instance from the packaged enemy definitions unless it exists; throws
    /// `StartupError` when they cannot be used.
    static void initialize();
    /// Forgets the instance (tests start afresh with it).
    static void shutdown();
    bool init();
    /// From given kinds and boss template instead of the packaged file.
    bool init(const Kinds& kinds, const EnemyData* boss);
    /// Builds the boss variant of every kind once: its kind's looks half as large again, the
    /// template's numbers.
    void initBossesEnemyData(const EnemyData* boss);

    /// Builds the stage stored in the progress against the stage's turret and releases its
    /// first group. Call after the wall, the magic energy gauge and the turret exist.
    static void load(BattleContext* battle, Enemy::TurretFigures turret);
    /// Starts decoding the pictures of the kinds the stored stage sends, so that building it
    /// does not wait for them.
    static void prefetchPictures();
    /// Lets the stage's waves go; at its tear-down.
    static void unload();
    /// `count` lanes (bottom edges) spread evenly over `field`, the highest so that an enemy
    /// standing `standingHeight` tall still ends inside it.
    static std::vector<int> lanesIn(const engine::Rect& field, int count, float standingHeight);
    /// Appends `waveCount` waves of `perWave` enemies, kind w for wave w, grouped by lane.
    void initEnemies(int waveCount, int perWave, int laneCount, std::vector<int>* lanes, const Kinds& kinds);
    /// The stage progress bar between the wall's gauge and the magic gauge.
    void initStatusBar();
    /// Starts the next wave (a timer of the scene).
    static void loadWave();
    /// Releases the next group of the current wave and schedules what follows.
    static void loadInWave();
    /// Enemies built for the stage, bosses included.
    static int totalEnemies();

    /// Enemies per ordinary wave at stage `stage`: 2 at stage 1, one more every two stages,
    /// 30 at most.
    static int enemiesPerWave(std::int64_t stage) { return int(std::clamp((double(stage) + 4) * 0.5, 1.0, 30.0)); }
    /// Bosses of the boss wave of every third stage (1 to 3); 0 for the other stages.
    static int bossCount(std::int64_t stage) { return stage % 3 != 0 ? 0 : int(std::clamp(double(stage) * 0.12, 1.0, 3.0)); }
    /// Seconds between a wave's last group and the next wave, for a turret speed value.
    static float waveDelay(int turretSpeed);

    const Kinds& getKinds() const { return m_kinds; }
    const Kinds& getBossKinds() const { return m_bossKinds; }
    const std::vector<Wave>& getWaves() const { return m_waves; }
    const std::vector<int>& getNormalLanes() const { return m_normalLanes; }
    const std::vector<int>& getBossLanes() const { return m_bossLanes; }
    SpriteBar* getStatusBar() const { return m_statusBar; }
    int getWaveIndex() const { return m_waveIndex; }
    int getGroupIndex() const { return m_groupIndex; }

private:
    void clearWaves();
    void layLanes(const engine::Rect& field);
    /// How far along its lane the next enemy stopping at `targetX` in lane `lane` stands.
    float nextLaneOffset(int lane, float targetX);
    void showProgress();

    Kinds m_kinds;
    Kinds m_bossKinds;
    std::vector<Wave> m_waves;
    const Wave* m_currentWave = nullptr; // one of m_waves
    std::vector<int> m_normalLanes;
    std::vector<int> m_bossLanes;
    std::map<std::pair<int, int>, int> m_laneUse; // enemies placed per lane and stop point
    SpriteBar* m_statusBar = nullptr; // in the scene's status layer
    int m_totalEnemies = 0;
    float m_waveDelay = 0; // read at the stage's start, so no timer asks the database
    int m_waveIndex = 0;
    int m_groupIndex = 0;
    BattleContext* m_battle = nullptr; // the stage being played; null between stages
    Enemy::TurretFigures m_turret;
};
