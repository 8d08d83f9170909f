/*
 * Keeps the state of one stage (its enemies, turret bullets, kills, coins and outcome) and passes
 * the actors' requests on to the scene's layers and the screen. Damage works in two steps: hits
 * gather the destroyed enemies in a list, then settling shows their explosions and takes them out.
 * While a `Walk` is alive, changes to the enemy and bullet lists are queued, and they take effect
 * when the outermost one ends. The saved status read at the start is changed and written back
 * once, when the stage completes.
 */
#include "battle/BattleWorld.h"

#include <algorithm>

#include "battle/Bullet.h"
#include "battle/LayerTag.h"
#include "battle/Turret.h"
#include "battle/Wall.h"
#include "db/DBManager.h"
#include "db/ProgressLimits.h"
#include "magic/Magic.h"
#include "magic/MagicManager.h"
#include "shell/GlobalUtility.h"
#include "shell/Scene.h"

BattleWorld* BattleWorld::mCurrent = nullptr;

namespace {

template <typename T>
bool contains(const std::vector<engine::Ref<T>>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

bool BattleWorld::init(Scene* scene, BattleScreen* screen)
{
    m_scene = scene;
    m_screen = screen;
    // Read once: the stage's end writes this snapshot back without asking the database again.
    m_status = DBManager::fetchStatus();
    // Without a readable status the stage counts as 0 and nothing is saved at its end.
    m_stage = m_status ? m_status->getLevel() : 0;
    m_energyBarHeight = GlobalUtility::applyDimension(10);
    m_energyBarY = GlobalUtility::applyDimension(5);
    mCurrent = this;
    return true;
}

BattleWorld::BattleWorld() = default;

BattleWorld::~BattleWorld()
{
    // A newer world may have taken the place already, and it must stay current.
    if (mCurrent == this) mCurrent = nullptr;
}

BattleWorld* BattleWorld::current() { return mCurrent; }

void BattleWorld::startSpells()
{
    m_spells = MagicManager::initialize(this);
}

void BattleWorld::clearSpellsAndLists()
{
    MagicManager::cleanup();
    m_spells = nullptr;
    m_magic = nullptr;
    m_enemies.clear();
    m_turretBullets.clear();
    // The queued changes go as well; otherwise a later walk's end would put objects of the ended
    // stage back into the lists.
    m_enemyChanges.clear();
    m_bulletChanges.clear();
    m_destroyed.clear();
}

void BattleWorld::tearDown()
{
    // From here on the methods that use the wall or turret take their null branch: default
    // figures, a shield position at the origin, no shielding.
    if (m_wall) m_wall->cleanup();
    m_wall = nullptr;
    if (m_turret) m_turret->cleanup();
    m_turret = nullptr;
    if (mCurrent == this) mCurrent = nullptr;
}

void BattleWorld::setWall(Wall* wall) { m_wall = wall; }
void BattleWorld::setTurret(Turret* turret) { m_turret = turret; }

Enemy::TurretFigures BattleWorld::turretFigures() const
{
    if (!m_turret) return {};
    return {m_turret->getDamage(), m_turret->getSpeedValue()};
}

BattleWorld::Walk::~Walk()
{
    // Walks may nest, so only the last one to end applies the queue: with two open, the inner end
    // takes the count from 2 to 1 and changes nothing.
    if (--m_world.m_walks == 0) m_world.applyChanges();
}

// Edits the list at once, or queues the edit while a walk is open, since adding or erasing then
// would invalidate the iterators of the loop in progress.
template <typename T>
void BattleWorld::change(std::vector<engine::Ref<T>>& list, std::vector<Change<T>>& pending, bool add, T* item)
{
    if (m_walks > 0) {
        pending.push_back({add, item});
        return;
    }
    if (add) {
        list.emplace_back(item);
    } else {
        // Erasing an item that is not in the list does nothing, so removing it twice does no harm.
        std::erase(list, engine::Ref<T>(item));
    }
}

void BattleWorld::applyChanges()
{
    // Each queue is moved out before it is replayed, so a change queued meanwhile goes into a
    // fresh vector, not the one being looped over. Replay keeps the order: an enemy added and then
    // removed during one walk ends up out of the list.
    const std::vector<Change<Enemy>> enemies = std::exchange(m_enemyChanges, {});
    for (const Change<Enemy>& c : enemies) change(m_enemies, m_enemyChanges, c.add, c.item.get());
    const std::vector<Change<Bullet>> bullets = std::exchange(m_bulletChanges, {});
    for (const Change<Bullet>& c : bullets) change(m_turretBullets, m_bulletChanges, c.add, c.item.get());
}

void BattleWorld::addEnemy(Enemy* enemy) { change(m_enemies, m_enemyChanges, true, enemy); }
void BattleWorld::removeEnemy(Enemy* enemy) { change(m_enemies, m_enemyChanges, false, enemy); }

void BattleWorld::addTurretBullet(Bullet* bullet) { change(m_turretBullets, m_bulletChanges, true, bullet); }

void BattleWorld::removeTurretBullet(Bullet* bullet)
{
    engine::Ref<Bullet> keep(bullet); // the list may hold the last reference
    change(m_turretBullets, m_bulletChanges, false, bullet);
    bullet->removeFromParentAndCleanup(true);
}

void BattleWorld::hitEnemy(Enemy* enemy, float damage)
{
    // A destroyed enemy stays in the enemy list until the walk ends; this check keeps a second hit
    // from destroying it twice.
    if (isDestroyed(enemy)) return;
    if (enemy->makeDamage(damage)) m_destroyed.emplace_back(enemy);
}

bool BattleWorld::isDestroyed(const Enemy* enemy) const
{
    return contains(m_destroyed, enemy);
}

void BattleWorld::settleHits()
{
    // Emptying the list first means that each destroyed enemy is settled once.
    for (const engine::Ref<Enemy>& enemy : std::exchange(m_destroyed, {})) {
        enemy->showExplosion();
        removeEnemy(enemy);
    }
}

void BattleWorld::checkTurretBulletEnemy()
{
    const Walk walk(*this); // damage may end the stage; removals wait for the walk's end
    std::vector<engine::Ref<Bullet>> hitBullets;
    for (const engine::Ref<Bullet>& bullet : m_turretBullets) {
        for (const engine::Ref<Enemy>& enemy : m_enemies) {
            // A bullet passes over enemies destroyed earlier in this walk, so it can still hit
            // another one behind them. It stops at the first match in list order and damages one
            // enemy only.
            if (isDestroyed(enemy) || !bullet->collidesWith(enemy)) continue;
            hitEnemy(enemy, bullet->getDamage());
            hitBullets.push_back(bullet);
            break;
        }
    }
    // The bullets leave their layer here, but the list still holds them until the walk closes on
    // return.
    for (const engine::Ref<Bullet>& bullet : hitBullets) removeTurretBullet(bullet);
    settleHits();
}

void BattleWorld::strikeEnemies(engine::Vec2 center, float radius, float damage)
{
    const Walk walk(*this); // every enemy in range is hit before any of them leaves the list
    for (const engine::Ref<Enemy>& enemy : m_enemies) {
        if (Magic::intersectsBox(center, radius, {enemy->getPosition(), enemy->getContentSize()}))
            hitEnemy(enemy, damage);
    }
    settleHits();
}

void BattleWorld::freezeEnemies(engine::Vec2 center, float radius, float seconds, float bossSeconds)
{
    const Walk walk(*this);
    for (const engine::Ref<Enemy>& enemy : m_enemies) {
        if (Magic::intersectsBox(center, radius, {enemy->getPosition(), enemy->getContentSize()}))
            enemy->pauseActions(enemy->isBoss() ? bossSeconds : seconds);
    }
}

bool BattleWorld::countKill(int coins)
{
    // Kills after the stage's end (bullets still in flight while the wall falls) count nothing:
    // the stage's coins were saved already.
    if (!isPlaying()) return false;
    ++m_kills;
    // The bonus is an integer division, larger for cheap enemies: in stage 12 a kill worth 5 earns
    // 5 + 2 = 7, and one worth 1 earns 13. A kill worth 0 skips the division and earns nothing.
    m_levelScore = ProgressLimits::addCapped(m_levelScore, coins + (coins == 0 ? 0 : m_stage / coins), ProgressLimits::kMaxCoins);
    return true;
}

void BattleWorld::complete(GameStatus status)
{
    if (!isPlaying()) return; // a stage ends once
    m_gameStatus = status;
    const float energy = m_wall ? m_wall->getEnergy() : 0;
    // Percent of the wall's energy left, cut to a whole number: 43 of 60 gives 71. No wall, or one
    // with no energy, gives 0.
    m_life = energy > 0 ? static_cast<int>(m_wall->getEnergyLeft() / energy * 100) : 0;
    m_totalScore = ProgressLimits::addCapped(m_status ? m_status->getCoins() : 0, m_levelScore, ProgressLimits::kMaxCoins);
    if (!m_status) return; // the database has already reported why it cannot be read
    // A lost stage still pays its coins, but only a win moves the level on, and not beyond the
    // last stage.
    if (m_gameStatus == GameStatusWon) m_status->setLevel(std::min(m_stage + 1, ProgressLimits::kMaxStage));
    m_status->setCoins(m_totalScore);
    DBManager::saveStatus(*m_status);
}

void BattleWorld::addChildByTag(int tag, engine::Node* node)
{
    // Without a layer of that tag the node is not added anywhere.
    if (engine::Node* layer = m_scene->getChildByTag(tag)) layer->addChild(node);
}

void BattleWorld::addChildByTag(int tag, int subTag, engine::Node* node)
{
    engine::Node* layer = m_scene->getChildByTag(tag);
    if (engine::Node* subLayer = layer ? layer->getChildByTag(subTag) : nullptr) subLayer->addChild(node);
}

engine::Node* BattleWorld::timerHost() const { return m_scene; }

engine::Rect BattleWorld::getBattleArea() const { return m_screen->getBattleArea(); }

void BattleWorld::enemyKilled(int coins) { m_screen->updateStatistics(coins); }
void BattleWorld::wallFell() { m_screen->gameComplete(GameStatusLost); }

void BattleWorld::addAim(engine::Node* aim) { addChildByTag(LayerAim, aim); }
void BattleWorld::addEffect(engine::Node* explosion) { addChildByTag(LayerExplosion, explosion); }
void BattleWorld::addShield(engine::Node* shield) { addChildByTag(LayerShield, shield); }
void BattleWorld::addStatus(engine::Node* node) { addChildByTag(LayerStatus, node); }
void BattleWorld::registerTouchArea(Button* button) { m_scene->registerTouchArea(button); }

engine::Vec2 BattleWorld::getShieldPosition() const
{
    if (!m_wall) return {};
    // A tenth of the wall's width in from its x: a wall at 100 that is 50 wide puts the shield at
    // 105.
    return {m_wall->getPosition().x + m_wall->getContentSize().width * 0.1f, m_wall->getPosition().y};
}

void BattleWorld::setWallShielded(bool shielded)
{
    if (m_wall) m_wall->setShielded(shielded);
}
