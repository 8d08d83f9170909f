#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "battle/BattleContext.h"
#include "battle/Enemy.h"
#include "battle/GameStatus.h"
#include "battle/BattleScreen.h"
#include "db/DBStatus.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "magic/SpellField.h"

class Bullet;
class MagicManager;
class Scene;
class Turret;
class Wall;

/// One stage's state: the wall, the turret, the enemies on the field, the turret bullets in
/// flight, the spells and the counters. Owned by the battle scene from the stage's start to
/// its tear-down; additions to and removals from the lists made while they are walked wait
/// for the walk's end. Actors reach it as a `BattleContext`, spells as a `SpellField`.
class BattleWorld : public engine::Object, public BattleContext, public SpellField {
public:
    /// A world for the stage stored in the progress, made the current one. `scene` holds the
    /// battle's layers (tag = `LayerTag`) and hears of kills and the stage's end.
    template <typename BattleScene>
    static BattleWorld* create(BattleScene* scene)
    {
        return engine::createAutoreleased<BattleWorld>(static_cast<Scene*>(scene), static_cast<BattleScreen*>(scene));
    }
    bool init(Scene* scene, BattleScreen* screen);
    BattleWorld();
    ~BattleWorld() override;

    /// The world of the stage in play; null between stages. The class-wide operations of the
    /// game's lists (`EnemyContainer`, `TurretBulletContainer`) forward to it.
    static BattleWorld* current();

    /// Puts the stage's spells up; after the wall, before their buttons.
    void startSpells();
    /// Ends the spells and empties the lists: the first half of the stage's tear-down.
    void clearSpellsAndLists();
    /// Lets the wall and the turret go and stops being the current world.
    void tearDown();

    void setWall(Wall* wall);
    Turret* getTurret() const { return m_turret; }
    void setTurret(Turret* turret);
    /// The turret's figures the stage's enemies are built against.
    Enemy::TurretFigures turretFigures() const;

    void addEnemy(Enemy* enemy) override;
    void removeEnemy(Enemy* enemy);
    const std::vector<engine::Ref<Enemy>>& getEnemies() const { return m_enemies; }
    const std::vector<engine::Ref<Bullet>>& getTurretBullets() const { return m_turretBullets; }

    /// The per-frame hit test: each turret bullet damages the first enemy it touches.
    void checkTurretBulletEnemy();

    GameStatus getGameStatus() const { return m_gameStatus; }
    void setGameStatus(GameStatus status) { m_gameStatus = status; }
    void setStage(std::int64_t stage) { m_stage = stage; }
    int getKills() const { return m_kills; }
    void setKills(int kills) { m_kills = kills; }
    std::int64_t getLevelScore() const { return m_levelScore; }
    void setLevelScore(std::int64_t levelScore) { m_levelScore = levelScore; }
    /// Wall energy left at the end of the stage, in percent.
    int getLife() const { return m_life; }
    void setLife(int life) { m_life = life; }
    std::int64_t getTotalScore() const { return m_totalScore; }
    void setTotalScore(std::int64_t totalScore) { m_totalScore = totalScore; }
    /// Counts one kill worth `coins`; true when it was the stage's last enemy.
    bool countKill(int coins);
    /// Records the stage's end and saves the progress; only the first ending counts.
    void complete(GameStatus status);

    // BattleContext
    void addChildByTag(int tag, engine::Node* node) override;
    void addChildByTag(int tag, int subTag, engine::Node* node) override;
    engine::Node* timerHost() const override;
    Wall* getWall() const override { return m_wall; }
    engine::Rect getBattleArea() const override;
    std::int64_t getStage() const override { return m_stage; }
    bool isPlaying() const override { return m_gameStatus == GameStatusPlaying; }
    float getEnergyBarHeight() const override { return m_energyBarHeight; }
    float getEnergyBarY() const override { return m_energyBarY; }
    void enemyKilled(int coins) override;
    void wallFell() override;
    void addTurretBullet(Bullet* bullet) override;
    void removeTurretBullet(Bullet* bullet) override;

    // SpellField
    void addAim(engine::Node* aim) override;
    void addEffect(engine::Node* explosion) override;
    void addShield(engine::Node* shield) override;
    void addStatus(engine::Node* node) override;
    void registerTouchArea(Button* button) override;
    Magic* getMagic() const override { return m_magic; }
    void setMagic(Magic* magic) override { m_magic = magic; }
    engine::Vec2 getShieldPosition() const override;
    void setWallShielded(bool shielded) override;
    void strikeEnemies(engine::Vec2 center, float radius, float damage) override;
    void freezeEnemies(engine::Vec2 center, float radius, float seconds, float bossSeconds) override;

private:
    /// Holds list changes back while a walk over the lists runs; the last walk to end
    /// applies them in the order they came.
    class Walk {
    public:
        explicit Walk(BattleWorld& world) : m_world(world) { ++m_world.m_walks; }
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        BattleWorld& m_world;
    };
    template <typename T>
    struct Change {
        bool add;
        engine::Ref<T> item;
    };

    /// The one damage path of bullets and spells: the hit lands unless an earlier hit of the
    /// same round destroyed the enemy.
    void hitEnemy(Enemy* enemy, float damage);
    bool isDestroyed(const Enemy* enemy) const;
    /// Ends a round of hits: the destroyed enemies explode and leave the field, in order.
    void settleHits();
    void applyChanges();
    template <typename T>
    void change(std::vector<engine::Ref<T>>& list, std::vector<Change<T>>& pending, bool add, T* item);

    Scene* m_scene = nullptr;        // the battle scene owns the world
    BattleScreen* m_screen = nullptr; // the same scene
    engine::Ref<Wall> m_wall;
    engine::Ref<Turret> m_turret;
    engine::Ref<MagicManager> m_spells;
    Magic* m_magic = nullptr; // borrowed from the magic manager
    std::vector<engine::Ref<Enemy>> m_enemies;
    std::vector<engine::Ref<Bullet>> m_turretBullets;
    std::vector<Change<Enemy>> m_enemyChanges;
    std::vector<Change<Bullet>> m_bulletChanges;
    std::vector<engine::Ref<Enemy>> m_destroyed; // by the round of hits in progress
    int m_walks = 0;

    std::optional<DBStatus> m_status; // the progress as the stage started
    float m_energyBarHeight = 0;
    float m_energyBarY = 0;
    GameStatus m_gameStatus = GameStatusPlaying;
    std::int64_t m_stage = 0;
    int m_kills = 0;
    std::int64_t m_levelScore = 0;
    int m_life = 0;
    std::int64_t m_totalScore = 0;

    static BattleWorld* mCurrent;
};
