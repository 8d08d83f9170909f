// The built-in player through whole stages, in process: from the title screen of a fresh
// data folder through battles, panels and the skills scene, as the host drives it.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autoplay/AutoPlayer.h"
#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "battle/GameScene.h"
#include "battle/Turret.h"
#include "db/DBManager.h"
#include "db/SqlStatement.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "magic/MagicButtonId.h"
#include "magic/MagicEnergySprite.h"
#include "magic/MagicManager.h"
#include "magic/MagicMenuItem.h"
#include "magic/MagicShield.h"
#include "menus/MenuContainer.h"
#include "shell/GlobalUtility.h"
#include "shell/LaunchFixture.h"
#include "support/BattleFixture.h"
#include "upgrade/SkillRules.h"
#include "upgrade/SkillsScene.h"
#include "upgrade/TurretsScene.h"

namespace {

// Enough game time for every stage played here; a player that stalls fails instead of hanging.
constexpr int kFrameLimit = 60 * 60 * 10;

engine::Node* runningScreen()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    return running && !running->getChildren().empty() ? running->getChildren().front().get() : nullptr;
}

/// The price of the cheapest upgrade the shop would sell now; 0 when none is left.
int cheapestUpgrade()
{
    int cheapest = 0;
    for (const DBSkill& skill : DBManager::fetchSkillItems()) {
        const std::optional<DBSkill> required = skill.getDependId() >= 0
                                                    ? DBManager::fetchSkillById(static_cast<DBSkillId>(skill.getDependId()))
                                                    : std::nullopt;
        if (SkillRules::isAtMaximum(skill) || SkillRules::isBlocked(skill, required)) continue;
        if (cheapest == 0 || skill.getCoins() < cheapest) cheapest = skill.getCoins();
    }
    return cheapest;
}

int skillLevels()
{
    const auto skills = DBManager::fetchSkillItems();
    return std::accumulate(skills.begin(), skills.end(), 0,
                           [](int sum, const DBSkill& skill) { return sum + skill.getLevel(); });
}

class AutoPlayTest : public LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        engine::Director::instance().setDrawingEnabled(false);
    }

    /// Runs frames as the host does until the player ends the director; `onFrame` looks at
    /// each frame before the player does.
    template <typename Look>
    void playUntilTheEnd(AutoPlayer& player, Look onFrame)
    {
        for (int frame = 0; frame < kFrameLimit && !engine::Director::instance().isEnding(); ++frame) {
            onFrame();
            player.beforeFrame();
            app.step();
        }
        ASSERT_TRUE(engine::Director::instance().isEnding()) << "the player stalled";
    }

    std::vector<std::string> m_lines;
    AutoPlayer::Report m_report = [this](const std::string& line) { m_lines.push_back(line); };
};

TEST_F(AutoPlayTest, WinsTheFirstStagesAndSpendsTheCoinsBetweenThem)
{
    AutoPlayer player(3, m_report);
    std::vector<int> unspentAtBattle; // the balance left when each later battle begins
    const engine::Node* seen = nullptr;
    playUntilTheEnd(player, [&] {
        engine::Node* screen = runningScreen();
        if (screen == seen) return;
        seen = screen;
        std::optional<DBStatus> status = DBManager::fetchStatus();
        if (dynamic_cast<GameScene*>(screen) && status->getLevel() > 1)
            unspentAtBattle.push_back(cheapestUpgrade() - status->getCoins());
    });

    const auto& results = player.results();
    ASSERT_EQ(results.size(), 3u);
    int earned = 0;
    const std::regex line(R"(stage \d+ won in \d+\.\d s, coins \d+, wall \d+%)");
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(m_lines[i]);
        EXPECT_EQ(results[i].stage, int(i) + 1);
        EXPECT_TRUE(results[i].won);
        EXPECT_GT(results[i].coins, 0);
        EXPECT_GT(results[i].seconds, 5);
        EXPECT_TRUE(std::regex_match(m_lines[i], line));
        earned += results[i].coins;
    }
    // Before stages 2 and 3 the player bought until nothing was affordable.
    ASSERT_EQ(unspentAtBattle.size(), 2u);
    for (int left : unspentAtBattle) EXPECT_GT(left, 0);
    std::optional<DBStatus> status = DBManager::fetchStatus();
    EXPECT_EQ(status->getLevel(), 4);
    EXPECT_GT(skillLevels(), 0);
    EXPECT_LT(status->getCoins(), earned);
}

TEST_F(AutoPlayTest, ALostStageIsReportedAndPlayedAgainFromTheSkills)
{
    std::optional<DBStatus> status = DBManager::fetchStatus();
    status->setLevel(12);
    DBManager::saveStatus(*status);
    std::optional<DBSkill> wall = DBManager::fetchSkillById(SkillWall);
    wall->setValue(20);
    DBManager::saveSkill(*wall);

    AutoPlayer player(2, m_report);
    bool visitedSkills = false;
    playUntilTheEnd(player, [&] { visitedSkills |= dynamic_cast<SkillsScene*>(runningScreen()) != nullptr; });

    ASSERT_EQ(player.results().size(), 2u);
    for (const AutoPlayer::StageResult& result : player.results()) {
        EXPECT_EQ(result.stage, 12);
        EXPECT_FALSE(result.won);
        EXPECT_EQ(result.wall, 0);
    }
    EXPECT_EQ(m_lines.front().rfind("stage 12 lost in ", 0), 0u) << m_lines.front();
    EXPECT_TRUE(visitedSkills);
    EXPECT_EQ(DBManager::fetchStatus()->getLevel(), 12);
}

// With coins enough, after the first stage the player goes from the skills to the turrets, buys the strongest turret
// it can pay for (scrolling the row to it when it is off-screen), equips it, goes back and
// plays the stage with it.
struct TurretCase {
    const char* name;
    int coins;
    int turretId; // the one it should end with
};

void PrintTo(const TurretCase& c, std::ostream* out) { *out << c.name; }

class AutoPlayTurretTest : public AutoPlayTest, public testing::WithParamInterface<TurretCase> {};

TEST_P(AutoPlayTurretTest, BuysAndEquipsTheStrongestAffordableTurretAndPlaysWithIt)
{
    const TurretCase& c = GetParam();
    std::optional<DBStatus> status = DBManager::fetchStatus();
    status->setCoins(c.coins);
    DBManager::saveStatus(*status);
    int price = 0, factor = 0;
    for (const DBTurret& turret : DBManager::fetchTurretItems())
        if (turret.getId() == c.turretId) {
            price = turret.getCoins();
            factor = turret.getAbilityFactor();
        }
    ASSERT_GT(price, 0);

    AutoPlayer player(2, m_report);
    bool visitedTurrets = false;
    float battleDamage = 0;
    playUntilTheEnd(player, [&] {
        engine::Node* screen = runningScreen();
        visitedTurrets |= dynamic_cast<TurretsScene*>(screen) != nullptr;
        if (auto* battle = dynamic_cast<GameScene*>(screen); battle && battle->getTurret())
            battleDamage = battle->getTurret()->getDamage();
    });

    EXPECT_TRUE(visitedTurrets);
    for (const DBTurret& turret : DBManager::fetchTurretItems()) {
        SCOPED_TRACE(turret.getId());
        EXPECT_EQ(turret.getEquipped() == 1, turret.getId() == c.turretId);
        // Bought: the one taken and the one there from the start, nothing between them.
        EXPECT_EQ(turret.getActive() == 1, turret.getId() == c.turretId || turret.getId() == 0);
    }
    EXPECT_FLOAT_EQ(battleDamage, float(factor * DBManager::fetchSkillById(SkillTurretDamage)->getValue()));
    ASSERT_EQ(player.results().size(), 2u);
    const int earned = player.results()[0].coins + player.results()[1].coins;
    EXPECT_LE(DBManager::fetchStatus()->getCoins(), c.coins - price + earned);
}

INSTANTIATE_TEST_SUITE_P(Coins, AutoPlayTurretTest,
                         testing::Values(TurretCase{"NextTurret", 2000, 1},
                                         TurretCase{"LastTurretOffScreen", 60000, 5}),
                         [](const testing::TestParamInfo<TurretCase>& info) { return info.param.name; });

class AutoPlayBattleTest : public BattleTest {};

// The finger rests on the enemy nearest the wall and follows it; where a button covers the
// enemy, it rests on the line of fire short of the button, so no button is pressed.
TEST_F(AutoPlayBattleTest, AimsAtTheEnemyNearestTheWallWithoutPressingAButton)
{
    GameScene* battle = startBattle();
    engine::Director::instance().setDrawingEnabled(false);
    stepSeconds(3); // the first group is out
    ASSERT_GE(EnemyContainer::all().size(), 2u);
    // Two enemies stand where each case puts them; the others wait out of sight.
    Enemy* nearest = EnemyContainer::all()[0];
    Enemy* farther = EnemyContainer::all()[1];
    for (const engine::Ref<Enemy>& enemy : EnemyContainer::all()) enemy->stopAllActions();
    battle->getTurret()->setDamage(0); // the hits must not end them
    auto outOfSight = [] {
        for (const engine::Ref<Enemy>& enemy : EnemyContainer::all())
            enemy->setPosition({GlobalUtility::screenWidth() + 100, enemy->getPosition().y});
    };
    outOfSight();

    engine::Rect pause;
    for (const engine::Ref<engine::Node>& child : battle->getLayer(LayerMenu)->getChildren())
        if (auto* button = dynamic_cast<Button*>(child.get())) pause = button->rect();
    ASSERT_GT(pause.size.width, 0);
    const engine::Rect strike = MagicManager::getMagicMenuItem(MagicManager::magicById(MagicButtonStrike))->rect();
    const engine::Vec2 pivot = battle->getTurret()->getSprite()->getPosition();

    struct Case {
        const char* where;
        engine::Vec2 centre;
    };
    const Case cases[] = {
        {"mid-field", {GlobalUtility::screenWidth() * 0.5f, GlobalUtility::screenHeight() * 0.5f}},
        {"under the pause button", {pause.midX(), pause.midY()}},
        {"under the strike button", {strike.midX(), strike.midY()}},
        {"near the wall", {GlobalUtility::screenWidth() * 0.3f, GlobalUtility::screenHeight() * 0.7f}},
    };
    AutoPlayer player;
    auto play = [&player, this](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            player.beforeFrame();
            stepFrames(1);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        outOfSight();
        play(30); // nothing in sight: the finger lifts, and comes down again on the enemy
        const engine::Size size = nearest->getContentSize();
        nearest->setPosition(c.centre - engine::Vec2(size.width / 2, size.height / 2));
        farther->setPosition(nearest->getPosition() + engine::Vec2(size.width * 2, 0));
        play(30);
        EXPECT_TRUE(MenuContainer::isEmpty());
        EXPECT_TRUE(battle->getTurret()->getIsInAction());
        const engine::Vec2 aim = battle->getTurret()->getAimPoint() - pivot;
        const engine::Vec2 toEnemy = c.centre - pivot;
        EXPECT_NEAR(std::atan2(aim.y, aim.x), std::atan2(toEnemy.y, toEnemy.x), 1e-3);
    }
}

// With energy, a quick refill and short recharges, each spell's touch path is taken: every button is pressed
// once ready (its refill sweep starts again), a group freezes and the shield goes up.
TEST_F(AutoPlayBattleTest, CastsEverySpellThroughItsButton)
{
    setStoredStage(9);
    for (DBSkillId id : {SkillStrikeDelay, SkillStopDelay, SkillShieldDelay, SkillMagicRefill})
        setSkillValue(id, DBManager::fetchSkillById(id)->getLimitValue());
    setSkillValue(SkillMagicEnergy, 180);
    GameScene* battle = startBattle();
    engine::Director::instance().setDrawingEnabled(false);

    AutoPlayer player;
    const MagicButtonId spells[] = {MagicButtonStrike, MagicButtonStop, MagicButtonShield};
    bool ready[3] = {}, cast[3] = {};
    bool froze = false, shielded = false;
    auto* shield = static_cast<MagicShield*>(MagicManager::magicById(MagicButtonShield));
    for (int frame = 0; frame < 60 * 60 && battle->getGameStatus() == GameStatusPlaying; ++frame) {
        player.beforeFrame();
        stepFrames(1);
        for (int i = 0; i < 3; ++i) {
            MagicMenuItem* button = MagicManager::getMagicMenuItem(MagicManager::magicById(spells[i]));
            ready[i] |= button->isEnabled();
            cast[i] |= ready[i] && button->getEnergySprite()->getInProgress();
        }
        froze |= std::any_of(EnemyContainer::all().begin(), EnemyContainer::all().end(),
                             [](const engine::Ref<Enemy>& enemy) { return enemy->isFrozen(); });
        shielded |= shield->getInAction();
        if (froze && shielded && std::all_of(std::begin(cast), std::end(cast), [](bool c) { return c; })) break;
    }
    EXPECT_TRUE(cast[0]) << "strike";
    EXPECT_TRUE(cast[1]) << "stop";
    EXPECT_TRUE(cast[2]) << "shield";
    EXPECT_TRUE(froze);
    EXPECT_TRUE(shielded);
}

} // namespace

// A battle frame never waits on the disk: once the stage has started, nothing asks the
// database until the stage ends (and saves), through waves, shots, kills and spells.
TEST_F(AutoPlayBattleTest, PlaysAWholeStageWithoutAStatementOnTheDatabase)
{
    setStoredStage(9);
    setSkillValue(SkillMagicEnergy, 180);
    GameScene* battle = startBattle();
    engine::Director::instance().setDrawingEnabled(false);
    const unsigned long long atStart = SqlStatement::statementsRun();

    AutoPlayer player;
    int frames = 0;
    unsigned long long whilePlaying = atStart;
    for (; frames < 60 * 60 * 5 && battle->getGameStatus() == GameStatusPlaying; ++frames) {
        whilePlaying = SqlStatement::statementsRun();
        player.beforeFrame();
        stepFrames(1);
    }
    ASSERT_NE(battle->getGameStatus(), GameStatusPlaying) << "the stage did not end";
    EXPECT_GT(battle->getKills(), 10);
    EXPECT_EQ(whilePlaying, atStart);
    EXPECT_GT(SqlStatement::statementsRun(), whilePlaying) << "the stage's end saves the progress";
}
