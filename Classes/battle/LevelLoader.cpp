/*
 * Turns the stored stage number into a full list of waves, then releases them group by group on
 * the battle's timers. Boss variants are derived once from the enemy kinds; load() shuffles copies
 * of the stage's share, builds its enemies and progress bar, and releases the first group. From
 * there loadInWave() and loadWave() hand over to each other until the wave index passes the last
 * wave. They share one static instance, whose m_battle and m_currentWave tell them whether
 * anything is left to release. Without initialize() first, load() does nothing.
 */
#include "battle/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/BattleContext.h"
#include "battle/EnemyLoader.h"
#include "battle/LayerTag.h"
#include "battle/Wall.h"
#include "db/DBManager.h"
#include "magic/MagicManager.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceId.h"
#include "utils/Bar.h"
#include "utils/SpriteBar.h"

engine::Ref<LevelLoader> LevelLoader::mLevelLoader;

namespace {

const char* const kLoadWaveKey = "loadWave";
const char* const kLoadInWaveKey = "loadInWave";
constexpr float kBossScale = 1.5f;
constexpr float kGroupSpacing = 1.2f; // widths of its last enemy a group walks before the next
constexpr float kWaveDelay = 5;
// Enemies sharing a lane and a stop point stand this many design points apart, in a cycle of
// kLaneOffsetSteps places, so that they can be counted and picked.
constexpr float kLaneOffset = 9;
constexpr int kLaneOffsetSteps = 4;

float tallestStanding(const LevelLoader::Kinds& kinds)
{
    // An empty list gives 0, so lanes laid for it use the full height of the field.
    float tallest = 0;
    for (const EnemyData& kind : kinds) tallest = std::max(tallest, Enemy::standingHeight(kind));
    return tallest;
}

std::int64_t storedStage()
{
    const std::optional<DBStatus> status = DBManager::fetchStatus();
    // Missing progress or a level below 1 counts as stage 1. Prefetching and loading both read the
    // stage here, so they pick the same kinds.
    return status ? std::max<std::int64_t>(status->getLevel(), 1) : 1;
}

// A stage sends the first kinds of the list, six more than its number.
std::size_t kindsInStage(std::int64_t stage, const LevelLoader::Kinds& kinds)
{
    // Stage 1 sends 7 kinds and stage 4 sends 10, as long as the list has that many; otherwise the
    // whole list is sent.
    return std::min<std::size_t>(std::size_t(stage) + 6, kinds.size());
}

} // namespace

void LevelLoader::initialize()
{
    // A repeated call keeps the existing instance, with its kinds and any stage in play.
    if (mLevelLoader) return;
    mLevelLoader = engine::createAutoreleased<LevelLoader>();
}

void LevelLoader::shutdown()
{
    if (!mLevelLoader) return;
    mLevelLoader->clearWaves();
    mLevelLoader = nullptr;
}

bool LevelLoader::init()
{
    engine::Ref<EnemyLoader> loader = EnemyLoader::create();
    const Kinds& kinds = loader->parse();
    return init(kinds, loader->getBossEnemyData());
}

bool LevelLoader::init(const Kinds& kinds, const EnemyData* boss)
{
    // The kinds are copied and the boss template is only read during this call, so the loader that
    // supplied them may go afterwards.
    m_kinds = kinds;
    m_waves.clear();
    m_normalLanes.clear();
    m_bossKinds.clear();
    m_bossLanes.clear();
    initBossesEnemyData(boss);
    return true;
}

void LevelLoader::initBossesEnemyData(const EnemyData* boss)
{
    // A second run would append a duplicate set, so a filled list is left alone. Without a
    // template the list stays empty and no stage gets a boss wave.
    if (!m_bossKinds.empty() || !boss) return;
    // Each variant is a copy, so the ordinary kind keeps its size: a width of 80 becomes 120 only
    // here. Variants keep the order of m_kinds, so the first n of both lists are the same kinds.
    for (EnemyData variant : m_kinds) {
        variant.setIsBoss(true);
        variant.setWidth(variant.getWidth() * kBossScale);
        variant.setHeight(variant.getHeight() * kBossScale);
        variant.setMoveTime(boss->getMoveTime());
        variant.setDistance(boss->getDistance());
        variant.setEnergy(boss->getEnergy());
        variant.setFireDelay(boss->getFireDelay());
        variant.setCoins(boss->getCoins());
        BulletData* bullet = variant.getBulletData();
        const BulletData* bossBullet = boss->getBulletData();
        if (bullet && bossBullet) {
            bullet->setWidth(bullet->getWidth() * kBossScale);
            bullet->setHeight(bullet->getHeight() * kBossScale);
            bullet->setDamage(bossBullet->getDamage());
            bullet->setMoveTime(bossBullet->getMoveTime());
        }
        m_bossKinds.push_back(std::move(variant));
    }
}

float LevelLoader::waveDelay(int turretSpeed)
{
    // At speed 0 the full 5 seconds remain; otherwise the skill's percentage is taken off.
    return kWaveDelay * (1 - Enemy::calcMoveDelta(turretSpeed) * float(turretSpeed) / 100);
}

void LevelLoader::prefetchPictures()
{
    if (!mLevelLoader) return;
    const Kinds& kinds = mLevelLoader->m_kinds;
    const std::size_t n = kindsInStage(storedStage(), kinds);
    for (std::size_t i = 0; i < n; ++i) Enemy::prefetchPictures(kinds[i]);
}

void LevelLoader::load(BattleContext* battle, Enemy::TurretFigures turret)
{
    LevelLoader* self = mLevelLoader;
    if (!self) return;
    const std::int64_t stage = storedStage();
    // The battle and turret figures must be set before any enemy is built, and the count starts at
    // zero because initEnemies() adds to it.
    self->m_battle = battle;
    self->m_turret = turret;
    self->m_totalEnemies = 0;
    self->m_waveIndex = 0;
    self->m_groupIndex = 0;
    self->clearWaves();
    self->layLanes(battle->getBattleArea());
    const std::optional<DBSkill> speedSkill = DBManager::fetchSkillById(SkillTurretSpeed);
    self->m_waveDelay = waveDelay(speedSkill ? speedSkill->getValue() : 0);

    const std::size_t n = kindsInStage(stage, self->m_kinds);
    Kinds kinds(self->m_kinds.begin(), self->m_kinds.begin() + std::ptrdiff_t(n));
    Kinds bosses(self->m_bossKinds.begin(), self->m_bossKinds.begin() + std::ptrdiff_t(std::min(n, self->m_bossKinds.size())));
    // Only the copies are shuffled. The member lists must keep their order, since each stage takes
    // its kinds from the front.
    GlobalUtility::shuffle(&kinds);
    GlobalUtility::shuffle(&bosses);

    self->initEnemies(int(n), enemiesPerWave(stage), kNormalLaneCount, &self->m_normalLanes, kinds);
    // Bosses are appended after the ordinary waves, so they come last. One random variant fills
    // the whole wave: stage 3 gets one of it, stage 18 gets two.
    if (const int count = bossCount(stage); count > 0 && !bosses.empty()) {
        self->initEnemies(1, count, kBossLaneCount, &self->m_bossLanes, {bosses.front()});
    }
    self->initStatusBar();

    // A wave timer still pending on this host would start a wave of the new stage too early.
    battle->timerHost()->unschedule(kLoadWaveKey);
    if (self->m_waves.empty()) return; // no kinds: nothing to release
    self->showProgress();
    self->m_currentWave = &self->m_waves[0];
    loadInWave();
}

std::vector<int> LevelLoader::lanesIn(const engine::Rect& field, int count, float standingHeight)
{
    std::vector<int> lanes;
    // With a field 500 high, an enemy 100 tall and 5 lanes, the span is 400 and the lanes lie 0,
    // 100, 200, 300 and 400 above the field's bottom. An enemy taller than the field puts every
    // lane at the bottom.
    const float span = std::max(field.size.height - standingHeight, 0.f);
    const float step = count > 1 ? span / float(count - 1) : 0;
    for (int i = 0; i < count; ++i) lanes.push_back(int(field.origin.y + float(i) * step));
    return lanes;
}

// Laid afresh for every stage: the free field follows the window and the HUD.
void LevelLoader::layLanes(const engine::Rect& field)
{
    m_normalLanes = lanesIn(field, kNormalLaneCount, tallestStanding(m_kinds));
    m_bossLanes = lanesIn(field, kBossLaneCount, tallestStanding(m_bossKinds));
    m_laneUse.clear();
}

float LevelLoader::nextLaneOffset(int lane, float targetX)
{
    // A new lane and stop pair starts at 0, so successive enemies there get 0, 9, 18, 27 and then
    // 0 again, in design points.
    int& used = m_laneUse[{lane, int(targetX)}];
    return GlobalUtility::applyDimension(kLaneOffset) * float(used++ % kLaneOffsetSteps);
}

void LevelLoader::unload()
{
    if (!mLevelLoader) return;
    mLevelLoader->clearWaves();
    // With no battle set, a wave or group timer that still fires returns without touching the old
    // scene.
    mLevelLoader->m_battle = nullptr;
}

void LevelLoader::clearWaves()
{
    for (Wave& wave : m_waves) {
        for (Group& group : wave) {
            // Enemies that were never released are cleaned up too, before their references go.
            for (const engine::Ref<Enemy>& enemy : group) enemy->cleanup();
        }
    }
    m_waves.clear();
    // This points into m_waves, so it must not outlive the list's contents.
    m_currentWave = nullptr;
}

void LevelLoader::initEnemies(int waveCount, int perWave, int laneCount, std::vector<int>* lanes, const Kinds& kinds)
{
    const engine::Rect area = m_battle->getBattleArea();
    const int usableLanes = std::min(laneCount, int(lanes->size()));
    for (int w = 0; w < waveCount && w < int(kinds.size()); ++w) {
        const EnemyData& kind = kinds[std::size_t(w)];
        // A kind that stops far right still stands wholly on screen, offsets included.
        const float lastStop = area.origin.x + area.size.width - GlobalUtility::applyDimension(kind.getWidth()) -
                               GlobalUtility::applyDimension(kLaneOffset) * float(kLaneOffsetSteps - 1);
        // The distance is a fraction of the field's width. For a field from 100 to 900, distance
        // 0.95 gives 860, but a 90 wide enemy is held at 900 - 90 - 27 = 783, at one unit per
        // design point.
        const float targetX = std::min(area.origin.x + area.size.width * kind.getDistance(), lastStop);
        Wave wave;
        Group group;
        int lane = 0;
        for (int i = 0; i < perWave; ++i) {
            // Shuffling only at the start of a group keeps its enemies in different places of the
            // lane list, while the next group gets a new order.
            if (lane == 0) GlobalUtility::shuffle(lanes);
            const int laneY = (*lanes)[std::size_t(lane)];
            group.emplace_back(Enemy::create(m_battle, float(laneY), targetX, kind, m_turret, nextLaneOffset(laneY, targetX)));
            ++m_totalEnemies;
            // A full group closes here: 7 enemies over 5 lanes make a group of 5, and the
            // remaining 2 are added after the loop.
            if (lane == usableLanes - 1) {
                wave.push_back(std::move(group));
                group.clear();
                lane = 0;
            } else {
                ++lane;
            }
        }
        if (!group.empty()) wave.push_back(std::move(group));
        m_waves.push_back(std::move(wave));
    }
}

void LevelLoader::initStatusBar()
{
    const float gap = GlobalUtility::applyDimension(20);
    Wall* wall = m_battle->getWall();
    Bar* wallBar = wall ? wall->getEnergyBar() : nullptr;
    Bar* magicBar = MagicManager::getEnergyBar();
    const float left = wallBar ? wallBar->getPosition().x + wallBar->getContentSize().width + gap : gap;
    const float right = magicBar ? magicBar->getPosition().x : GlobalUtility::screenWidth();
    // The absolute value keeps the width from going negative when the two gauges leave no room
    // between them.
    const float width = std::fabs(right - gap - left);
    m_statusBar = SpriteBar::create(ResourceStatusBarTank, BarGreen, {width, m_battle->getEnergyBarHeight()},
                                    {8, 123, 44, 255}, {0, 0, 0, 130});
    if (!m_statusBar) return;
    m_statusBar->setPosition(left, m_battle->getEnergyBarY());
    m_battle->addChildByTag(LayerStatus, m_statusBar);
}

void LevelLoader::showProgress()
{
    if (!m_statusBar || m_waves.empty()) return;
    const float count = float(m_waves.size());
    // Shows the share of waves still to come after the current one: with 8 waves, 7/8 during the
    // first and 0 during the last.
    m_statusBar->updateBar((count - 1 - float(m_waveIndex)) / count);
}

void LevelLoader::loadWave()
{
    LevelLoader* self = mLevelLoader;
    if (!self || !self->m_battle) return;
    self->m_battle->timerHost()->unschedule(kLoadWaveKey);
    self->showProgress();
    self->m_currentWave = &self->m_waves[std::size_t(self->m_waveIndex)];
    loadInWave();
}

void LevelLoader::loadInWave()
{
    LevelLoader* self = mLevelLoader;
    if (!self || !self->m_battle || !self->m_currentWave) return;
    engine::Node* timers = self->m_battle->timerHost();
    const Wave& wave = *self->m_currentWave;
    Enemy* last = nullptr;
    for (const engine::Ref<Enemy>& enemy : wave[std::size_t(self->m_groupIndex)]) {
        enemy->runAction();
        self->m_battle->addEnemy(enemy);
        last = enemy;
    }
    ++self->m_groupIndex;

    if (self->m_groupIndex < int(wave.size()) && last) {
        // The lane offset is taken out so that the spacing doesn't depend on where in the offset
        // cycle the last enemy stands.
        const float walk = GlobalUtility::screenWidth() - (last->getTargetPosition().x - last->getLaneOffset());
        const float speed = walk / last->getMoveTime();
        // A walk of 800 in 10 seconds is 80 per second, so an enemy 100 wide needs 1.25 seconds to
        // clear its own width, and the next group follows after 1.5.
        const float delay = last->getContentSize().width / speed * kGroupSpacing;
        // A walk of zero length would make the delay infinite or undefined; that case and a
        // negative delay both become 0.
        timers->schedule(kLoadInWaveKey, [](float) { loadInWave(); }, std::isfinite(delay) ? std::max(delay, 0.f) : 0);
        return;
    }
    timers->unschedule(kLoadInWaveKey);
    ++self->m_waveIndex;
    self->m_groupIndex = 0;
    if (self->m_waveIndex >= int(self->m_waves.size())) {
        // After the last group of the last wave nothing more is scheduled, and the null pointer
        // makes further calls return at once.
        self->m_currentWave = nullptr;
        return;
    }
    timers->schedule(kLoadWaveKey, [](float) { loadWave(); }, self->m_waveDelay);
}

int LevelLoader::totalEnemies()
{
    // Counted while the stage is built, so it doesn't fall as enemies are released or when the
    // stage is unloaded.
    return mLevelLoader ? mLevelLoader->m_totalEnemies : 0;
}
