/*
 * Damages the wall of an empty battle and checks its energy, its bar, its colour and the state of
 * the game. The fixture gives the wall 500 energy through its skill, so each expected value
 * follows from the hits made. The later tests step single frames to pin the order and timing of
 * the collapse, and compare screenshots to show that a shaking wall uncovers nothing.
 */
#include <set>

#include "Battlefield.h"

#include "battle/Wall.h"
#include "engine/PictureFile.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "shell/GlobalUtility.h"
#include "shell/SpriteUtility.h"
#include "utils/Bar.h"
#include "utils/Rectangle.h"

class WallTest : public BattlefieldTest {
protected:
    // The skill is set before a test starts its battle, and the new wall then reports 500 as its
    // energy.
    void SetUp() override
    {
        BattlefieldTest::SetUp();
        setSkillValue(SkillWall, 500);
    }

    // The filled part of the bar from 0 to 1: with 420 of 500 left it is 0.84.
    float barFraction(Wall* wall) const
    {
        Bar* bar = wall->getEnergyBar();
        return bar->getFill()->getRect().size.width / bar->getFullWidth();
    }
};

TEST_F(WallTest, EnergyNeverGoesBelowZero)
{
    GameScene* battle = startEmptyBattle();
    Wall* wall = battle->getWall();
    EXPECT_FLOAT_EQ(wall->getEnergy(), 500);
    wall->makeDamage(80);
    EXPECT_FLOAT_EQ(wall->getEnergyLeft(), 420);
    EXPECT_FLOAT_EQ(barFraction(wall), 420.f / 500);
    EXPECT_EQ(battle->getGameStatus(), GameStatusPlaying);
    // 500 against the 420 left would give -80; the energy stops at 0 and so does the bar.
    wall->makeDamage(500);
    EXPECT_FLOAT_EQ(wall->getEnergyLeft(), 0);
    EXPECT_FLOAT_EQ(barFraction(wall), 0);
    EXPECT_EQ(battle->getGameStatus(), GameStatusLost);
}

TEST_F(WallTest, HitEqualToTheEnergyLeftLosesTheStage)
{
    GameScene* battle = startEmptyBattle();
    battle->getWall()->makeDamage(500);
    EXPECT_EQ(battle->getGameStatus(), GameStatusLost);
}

TEST_F(WallTest, HitsAfterTheEndChangeNothing)
{
    GameScene* battle = startEmptyBattle();
    Wall* wall = battle->getWall();
    battle->gameComplete(GameStatusWon);
    const engine::Color3B color = wall->getSprite()->getColor();
    wall->makeDamage(100);
    // A flash would show after one frame, so the colour is compared only after stepping.
    stepFrames(1);
    EXPECT_FLOAT_EQ(wall->getEnergyLeft(), 500);
    EXPECT_FLOAT_EQ(barFraction(wall), 1);
    EXPECT_EQ(wall->getSprite()->getColor(), color);
}

TEST_F(WallTest, TwoHitsWithinAFlashFlashOnce)
{
    Wall* wall = startEmptyBattle()->getWall();
    const engine::Color3B color = wall->getSprite()->getColor();
    wall->makeDamage(1);
    stepFrames(1);
    const engine::Color3B flashed = wall->getSprite()->getColor();
    EXPECT_NE(flashed, color);
    stepSeconds(0.1f);
    // This hit lands while the wall still has its flash colour. If the wall took that colour for
    // its normal one, it would keep it for good; the last check, about 0.27 s after this hit,
    // wants the colour from before the first.
    wall->makeDamage(1);
    stepFrames(1);
    EXPECT_EQ(wall->getSprite()->getColor(), flashed);
    stepSeconds(0.25f);
    EXPECT_EQ(wall->getSprite()->getColor(), color);
}

TEST_F(WallTest, FallsInFiveBurstsFromTheBottomUpThenShowsTheFailedPanel)
{
    GameScene* battle = startEmptyBattle();
    Wall* wall = battle->getWall();
    wall->makeDamage(500);
    std::vector<int> burstFrames;
    std::vector<float> burstHeights;
    // Holding references keeps removed explosions alive. Otherwise a later one could get the
    // address of a freed one and be taken for already seen.
    std::set<engine::Ref<engine::Node>> seen;
    int panelFrame = -1;
    for (int frame = 1; frame <= 90; ++frame) {
        stepFrames(1);
        for (const auto& explosion : battle->getLayer(LayerExplosion)->getChildren()) {
            if (!seen.insert(explosion).second) continue;
            burstFrames.push_back(frame);
            burstHeights.push_back(explosion->getPosition().y + explosion->getContentSize().height * 0.5f);
        }
        if (panelFrame < 0 && !MenuContainer::isEmpty()) panelFrame = frame;
    }
    // Bursts come 12 frames, 0.2 s, apart, and the panel 30 frames after the last. The centres lie
    // at 10, 30, 50, 70 and 90 percent of the wall's height.
    EXPECT_EQ(burstFrames, (std::vector<int>{1, 12, 24, 36, 48}));
    const float step = wall->getContentSize().height / 5;
    for (std::size_t i = 0; i < burstHeights.size(); ++i)
        EXPECT_NEAR(burstHeights[i], step * (i + 0.5f), 1e-3) << i;
    EXPECT_EQ(panelFrame, 78);
    EXPECT_EQ(MenuContainer::ids(), std::vector<unsigned>{MenuGameOver});
}

// The background leaves out what the opaque wall hides. Shaken either way, the wall still
// covers all of it: each frame of a shake looks as it does with the whole background below.
TEST_F(WallTest, ShakingWallShowsNoGapInTheBackground)
{
    GameScene* battle = startEmptyBattle();
    Wall* wall = battle->getWall();
    ASSERT_TRUE(wall->getSprite()->getTexture()->isOpaque());
    const engine::Size screen = GlobalUtility::screenSize();
    engine::Sprite* whole = engine::Sprite::createWithTexture(
        engine::TextureCache::instance().addImage("game_background.png", screen));
    whole->setBlendMode(engine::BlendMode::Opaque);
    SpriteUtility::sizeSprite(whole, screen);
    // Drawn below everything at a higher order, the full picture shows through wherever the split
    // background leaves a hole.
    battle->addChild(whole, -1);
    const auto shot = [&](bool withWhole) {
        whole->setVisible(withWhole);
        engine::Director::instance().stepFrame(0); // the same moment drawn again
        const auto path = dataDir() / "wall.png";
        EXPECT_TRUE(screenshot(path.string()));
        // Both shots use the same file, so each is read back before the next overwrites it.
        return picture_file::read(path);
    };
    wall->shake();
    for (int frame = 0; frame < 12; ++frame) {
        stepFrames(1);
        const auto split = shot(false), below = shot(true);
        ASSERT_EQ(split.data.size(), below.data.size());
        EXPECT_TRUE(split.data == below.data) << "frame " << frame << " of the shake";
    }
}
