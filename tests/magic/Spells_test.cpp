/*
 * Casts spells in a real battle by touch and checks their cost, reach, damage and duration. The
 * fixture sets the skill values, start() runs the battle until the buttons are ready, and cast()
 * drags from a button to the target. Enemies placed by hand stand still, so distances are known
 * exactly. A test that needs its own skill values sets them before start().
 */
#include <gtest/gtest.h>

#include "battle/BattleWorld.h"
#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "magic/MagicManager.h"
#include "magic/MagicMenuItem.h"
#include "magic/MagicShield.h"
#include "magic/MagicStop.h"
#include "magic/MagicStrike.h"
#include "support/BattleFixture.h"

namespace {

class SpellsTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        engine::Director::instance().setDrawingEnabled(false); // rules only: nothing is looked at
        setSkillValue(SkillMagicEnergy, 300);
        // Each delay is set to its skill's limit, which the waits of 3.2 s in this file are meant
        // to outlast; a cast made before the sweep ends would meet a dark button.
        for (DBSkillId id : {SkillStrikeDelay, SkillStopDelay, SkillShieldDelay}) {
            setSkillValue(id, DBManager::fetchSkillById(id)->getLimitValue());
        }
    }

    GameScene* start()
    {
        GameScene* scene = startBattle();
        stepSeconds(3.2f); // every button's first sweep
        return scene;
    }

    engine::Vec2 centreOf(MagicButtonId id) const
    {
        const engine::Rect r = MagicManager::getMagicMenuItem(MagicManager::magicById(id))->rect();
        return {r.midX(), r.midY()};
    }

    // The spell is aimed by where the finger lifts, so the press on the button and the release at
    // the target are separate points. The shield needs no target and is released on its own
    // button.
    void cast(MagicButtonId id, engine::Vec2 releaseAt)
    {
        touchBegin(centreOf(id));
        touchMove(releaseAt);
        touchEnd(releaseAt);
    }

    /// An enemy of kind `kind` standing still at `position`, on the battlefield.
    Enemy* placeEnemy(GameScene* scene, const EnemyData& kind, engine::Vec2 position)
    {
        BattleWorld* world = scene->getWorld();
        // create() takes y before x. The enemy's actions are started and stopped at once, then the
        // position is set again, so it stays put while the spell's time is stepped.
        Enemy* enemy = Enemy::create(world, position.y, position.x, kind, world->turretFigures());
        enemy->runAction();
        enemy->stopAllActions();
        enemy->setPosition(position);
        EnemyContainer::add(enemy);
        return enemy;
    }

    /// The middle of the enemy's left edge: inside every spell's circle centred there.
    static engine::Vec2 leftEdge(const Enemy* enemy)
    {
        return {enemy->getPosition().x, enemy->getPosition().y + enemy->getContentSize().height / 2};
    }

    static std::size_t childrenOf(GameScene* scene, int tag) { return scene->getLayer(tag)->getChildrenCount(); }
};

} // namespace

TEST_F(SpellsTest, StrikeOnEmptyGroundStillCostsAndExplodes)
{
    GameScene* scene = start();
    const float energy = MagicManager::getEnergy();
    const std::size_t explosions = childrenOf(scene, LayerExplosion);
    // By the wall: the first enemies are still walking in from the right.
    cast(MagicButtonStrike, {scene->getBattleArea().origin.x + 45, 280});
    EXPECT_FLOAT_EQ(MagicManager::getEnergy(), energy - 30);
    EXPECT_EQ(childrenOf(scene, LayerExplosion), explosions + 1);
}

TEST_F(SpellsTest, StrikeDestroysEveryEnemyInItsCircleAndSparesTheOthers)
{
    setSkillValue(SkillStrikeDamage, 10000);
    GameScene* scene = start();
    const EnemyData& kind = LevelLoader::mLevelLoader->getKinds()[0];
    // The strike lands on the left edge of this enemy. The second stands half a width to the left
    // and 10 higher, the tough one 30 lower, and the far one 150 to the right and 140 higher,
    // outside the circle.
    Enemy* near = placeEnemy(scene, kind, {300, 120});
    Enemy* nearToo = placeEnemy(scene, kind, {300 - kind.getWidth() / 2, 130});
    Enemy* far = placeEnemy(scene, kind, {450, 260});
    EnemyData toughKind = kind;
    toughKind.setEnergy(100000);
    Enemy* tough = placeEnemy(scene, toughKind, {300, 90});
    const float toughEnergy = tough->getEnergyLeft();
    const int kills = scene->getKills();
    cast(MagicButtonStrike, leftEdge(near));
    EXPECT_FLOAT_EQ(tough->getEnergyLeft(), toughEnergy - 10000) << "survivors in range take the damage too";
    const auto& all = EnemyContainer::all();
    // The dead enemies' pointers are just compared with the list, not followed, as the objects may
    // be gone by now.
    EXPECT_EQ(std::find(all.begin(), all.end(), near), all.end());
    EXPECT_EQ(std::find(all.begin(), all.end(), nearToo), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), far), all.end());
    EXPECT_EQ(scene->getKills(), kills + 2);
}

TEST_F(SpellsTest, StopFreezesBossesForASecondAndOthersForTheStopTime)
{
    GameScene* scene = start();
    auto* stop = static_cast<MagicStop*>(MagicManager::magicById(MagicButtonStop));
    // The check at 1.05 s needs the ordinary enemy to be still frozen by then, so a shorter stop
    // time would make the test meaningless.
    ASSERT_GT(stop->getStopTime(), 1.5f);
    Enemy* ordinary = placeEnemy(scene, LevelLoader::mLevelLoader->getKinds()[0], {300, 120});
    Enemy* boss = placeEnemy(scene, LevelLoader::mLevelLoader->getBossKinds()[0], {300 + stop->getRadius() / 2, 120});
    cast(MagicButtonStop, leftEdge(ordinary));
    EXPECT_TRUE(ordinary->isFrozen());
    EXPECT_TRUE(boss->isFrozen());
    stepSeconds(1.05f);
    EXPECT_FALSE(boss->isFrozen());
    EXPECT_TRUE(ordinary->isFrozen());
    // Brings the total to 1.05 + stop time - 1, which is 0.05 s past the end of the freeze.
    stepSeconds(stop->getStopTime() - 1);
    EXPECT_FALSE(ordinary->isFrozen());
}

TEST_F(SpellsTest, ShieldCastAgainWhileUpLastsAFullTimeFromTheSecondCast)
{
    setSkillValue(SkillShieldTime, 6);
    GameScene* scene = start();
    auto* shield = static_cast<MagicShield*>(MagicManager::magicById(MagicButtonShield));
    cast(MagicButtonShield, centreOf(MagicButtonShield));
    stepFrames(1);
    ASSERT_TRUE(shield->getInAction());
    EXPECT_EQ(shield->getShieldSprite()->getParent(), scene->getLayer(LayerShield));

    stepSeconds(3.2f); // the button's cooldown
    cast(MagicButtonShield, centreOf(MagicButtonShield));
    // With a shield time of 6 s and casts at about 0 and 3.2 s, this is about 8.7 s: the first
    // cast would have ended at 6, the second runs to 9.2. The next step reaches 9.3.
    stepSeconds(5.5f); // past the first cast's end
    EXPECT_TRUE(shield->getInAction());
    stepSeconds(0.6f);
    EXPECT_FALSE(shield->getInAction());
    EXPECT_EQ(childrenOf(scene, LayerShield), 0u);
}
