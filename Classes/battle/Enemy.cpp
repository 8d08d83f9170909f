/*
 * Runs an enemy from its wait beyond the right edge to its end: it walks to its target, fires at
 * the wall in a loop, and takes damage until its energy is gone. The node, its shadow and its
 * energy bar sit separately in the enemy layer, so each step of the walk, a freeze or the removal
 * has to treat all three. m_moving tells the walk from the firing loop and decides how a freeze
 * halts and resumes the enemy. Destruction takes two calls: makeDamage reports it and pays the
 * coins, and showExplosion takes the pieces off the field.
 */
#include "battle/Enemy.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "battle/BattleContext.h"
#include "battle/Bullet.h"
#include "battle/EnemyData.h"
#include "battle/LayerTag.h"
#include "battle/Wall.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "shell/GlobalUtility.h"
#include "shell/HealthStrip.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "utils/Explosion.h"
#include "utils/Rectangle.h"

namespace {

constexpr engine::Color4B kBarBackColor{120, 180, 0, 255};
constexpr engine::Color4B kBarFrontColor{0, 255, 0, 255};
constexpr short kFlashTint = 230;
constexpr float kFlashTime = 0.3f;
constexpr float kBarShowTime = 1.0f;
constexpr float kFreezeFrameDelay = 0.1f;
// One walking frame per this share of the screen width walked.
constexpr float kWalkFrameShare = 0.015f;
// The energy bar floats this share of the body's height above its foot, this many design
// points thick.
constexpr float kBarHeightShare = 1.1f;
constexpr float kBarThickness = 3;
// The wind-up before a shot: the body squats wide, then springs back as the shot leaves.
constexpr float kTellScaleX = 1.12f;
constexpr float kTellScaleY = 0.84f;
constexpr float kTellRelease = 0.08f;

engine::Animation* animationOf(const std::vector<engine::Ref<engine::SpriteFrame>>& frames, float delay)
{
    return engine::Animation::create(std::vector<engine::SpriteFrame*>(frames.begin(), frames.end()), delay);
}

engine::Action* tagged(engine::Action* action, int tag)
{
    action->setTag(tag);
    return action;
}

} // namespace

Enemy* Enemy::create(BattleContext* battle, float laneY, float targetX, const EnemyData& data, TurretFigures turret,
                     float laneOffset)
{
    return engine::createAutoreleased<Enemy>(battle, laneY, targetX, data, turret, laneOffset);
}

float Enemy::standingHeight(const EnemyData& data)
{
    // Must match the bar placed in init: with a scaled height of 60 and a thickness of 3, the bar
    // spans 66 to 69 above the foot, so the result is 69.
    return GlobalUtility::applyDimension(data.getHeight()) * kBarHeightShare + GlobalUtility::applyDimension(kBarThickness);
}

bool Enemy::init(BattleContext* battle, float laneY, float targetX, const EnemyData& data, TurretFigures turret,
                 float laneOffset)
{
    if (!engine::Node::init()) return false;
    m_battle = battle;
    m_turretSpeed = turret.speedValue;
    m_moving = false;
    m_laneOffset = laneOffset;
    const float screenWidth = GlobalUtility::screenWidth();
    setPosition(screenWidth + laneOffset, laneY); // waiting just beyond the right edge
    // The lane offset shifts start and target alike, so it changes neither the distance walked nor
    // the time.
    m_targetPosition = {targetX + laneOffset, laneY};
    m_data = data;
    const engine::Size designSize(data.getWidth(), data.getHeight());

    // No enemy falls to a single turret bullet.
    m_energy = (data.getEnergy() + battle->getStage()) * 3;
    // Equality counts too, since a hit that leaves 0 destroys. Energy 10 on stage 2 gives 36;
    // against a turret damage of 40 it is raised to 42, and one such hit leaves 2.
    if (m_energy <= turret.damage) m_energy = turret.damage * 1.05f;
    m_energyLeft = m_energy;

    if (engine::Texture2D* texture = engine::TextureCache::instance().addImage(picturePath("body.png")))
        m_bodyFrames = SpriteUtility::initSpriteFrames(texture, 1, 2);
    // Lets cleanup release the data and frames a single time.
    m_holdsFrames = true;
    // Loaded with the stage rather than at the first shot, which would be a slow frame.
    if (data.getBulletData()) engine::TextureCache::instance().addImage(picturePath("bullet.png"));

    if (!m_bodyFrames.empty()) {
        m_body = engine::Sprite::createWithSpriteFrame(m_bodyFrames.front());
        m_body->setFlipX(true);
        SpriteUtility::sizeSpriteProp(m_body, designSize);
        setAnchorPoint(m_body->getAnchorPoint());
        setContentSize(m_body->getContentSize());
        m_body->setPosition(0, 0);
        addChild(m_body);
        m_bodyColor = m_body->getColor();

        m_shadow = engine::Sprite::create(picturePath("shadow.png"));
        m_shadow->setFlipX(true);
        SpriteUtility::sizeSpriteProp(m_shadow, designSize);
        const engine::Size shadow = m_shadow->getContentSize();
        const engine::Vec2 offset(0.1f * shadow.width, -0.1f * shadow.height);
        // The shadow is no child of the enemy, so it takes layer coordinates and a target of its
        // own, moved by the same offset. A shadow of 50 by 60 lies 5 to the right and 6 down.
        m_shadow->setPosition(getPosition() + offset);
        // Shadow and bar join the layer here, while the body waits for runAction.
        battle->addChildByTag(LayerEnemy, EnemyLayerShadow, m_shadow);
        m_shadowTarget = m_targetPosition + offset;

        const engine::Size size = getContentSize();
        const engine::Rect barRect(0, kBarHeightShare * size.height, size.width, GlobalUtility::applyDimension(kBarThickness));
        m_energyBar = engine::Node::create();
        m_barBack = Rectangle::create(barRect, HealthStrip::lostColor(kBarBackColor));
        m_barFront = Rectangle::create(barRect, kBarFrontColor);
        m_energyBar->addChild(m_barBack);
        m_energyBar->addChild(m_barFront);
        m_energyBar->setVisible(false);
        m_energyBar->setPosition(getPosition());
        battle->addChildByTag(LayerEnemy, EnemyLayerBar, m_energyBar);
    }

    // Needs m_turretSpeed and m_targetPosition, both set above.
    m_moveTime = calculateMoveTime(getPosition(), m_targetPosition, data.getMoveTime());
    // The time to walk one frame's share at the average speed. On a screen 1000 wide a frame
    // covers 15; walking 800 in 8 seconds is 100 a second, so each frame shows for 0.15 seconds.
    m_frameDelay = (screenWidth * kWalkFrameShare) / (std::fabs(screenWidth - targetX) / m_moveTime);

    const char* freezeFile = ResourceContainer::resourceById(ResourceMagicEffectStop)->getName();
    if (engine::Texture2D* texture = engine::TextureCache::instance().addImage(freezeFile))
        m_freezeFrames = SpriteUtility::initSpriteFrames(texture, 4, 1);
    return true;
}

engine::Vec2 Enemy::getTargetPosition() const { return m_targetPosition; }
void Enemy::setTargetPosition(engine::Vec2 target) { m_targetPosition = target; }
float Enemy::getEnergy() const { return m_energy; }
void Enemy::setEnergy(float energy) { m_energy = energy; }
float Enemy::getMoveTime() const { return m_moveTime; }
void Enemy::setMoveTime(float moveTime) { m_moveTime = moveTime; }
const std::function<void()>& Enemy::getCallbackAction() const { return m_callbackAction; }
void Enemy::setCallbackAction(std::function<void()> callback) { m_callbackAction = std::move(callback); }

std::string Enemy::picturePath(const EnemyData& data, const char* file)
{
    return "enemy/" + data.getName() + "/" + file;
}

void Enemy::prefetchPictures(const EnemyData& data)
{
    engine::TextureCache& cache = engine::TextureCache::instance();
    // The same files that init loads; a picture added there belongs here too, or it is first
    // loaded when the enemy is built.
    for (const char* file : {"body.png", "shadow.png"}) cache.prefetch(picturePath(data, file));
    if (data.getBulletData()) cache.prefetch(picturePath(data, "bullet.png"));
}

float Enemy::calcMoveDelta(int speedValue)
{
    // The share grows in steps, so the walk quickens abruptly at 80 and at 100.
    if (speedValue > 99) return 0.55f;
    if (speedValue >= 80) return 0.45f;
    return 0.1f;
}

float Enemy::walkSpeedUp(int speedValue)
{
    // The inverse of the factor calculateMoveTime applies: speed 50 gives about 1.05, 80 gives
    // 1.56 and 100 gives 2.22. It holds for speeds up to 181; beyond that the divisor is no longer
    // positive.
    return 1 / (1 - calcMoveDelta(speedValue) * float(speedValue) / 100);
}

float Enemy::calculateMoveTime(engine::Vec2 from, engine::Vec2 to, float moveTime) const
{
    const int v = m_turretSpeed;
    // Only the horizontal distance counts, and moveTime is the time for a whole screen width. With
    // a width of 1000, a moveTime of 10 and 500 to go, t is 5 seconds; a turret speed of 80 takes
    // off 5 * 0.45 * 0.8 = 1.8, leaving 3.2.
    const float t = std::fabs(from.x - to.x) / (GlobalUtility::screenWidth() / moveTime);
    return t - t * calcMoveDelta(v) * v / 100;
}

void Enemy::runAction()
{
    m_battle->addChildByTag(LayerEnemy, EnemyLayerBody, this);
    m_moving = true;
    initActions();
}

// Also resumes a walk after a freeze: every time is that of the distance left.
void Enemy::initActions()
{
    // Node, shadow and bar each get their own move. They have the same distance left and so the
    // same time, which keeps them together. All carry kWalkTag, by which stopWalking finds them.
    createMoveAction();
    const float walk = m_data->getMoveTime();
    if (m_body)
        m_body->runAction(tagged(engine::RepeatForever::create(engine::Animate::create(animationOf(m_bodyFrames, m_frameDelay))), kWalkTag));
    if (m_shadow)
        m_shadow->runAction(tagged(engine::MoveTo::create(calculateMoveTime(m_shadow->getPosition(), m_shadowTarget, walk), m_shadowTarget), kWalkTag));
    if (m_energyBar)
        m_energyBar->runAction(tagged(engine::MoveTo::create(calculateMoveTime(m_energyBar->getPosition(), m_targetPosition, walk), m_targetPosition), kWalkTag));
}

void Enemy::createMoveAction()
{
    // Two sequences run side by side, the cue for the wind-up and the walk itself. A walk resumed
    // with less than kTellTime to go starts its wind-up at once, the delay being held at 0.
    const float walkTime = calculateMoveTime(getPosition(), m_targetPosition, m_data->getMoveTime());
    // The first shot leaves on arrival, so its wind-up starts before.
    engine::Node::runAction(tagged(engine::Sequence::create({
        engine::DelayTime::create(std::max(walkTime - kTellTime, 0.f)),
        engine::CallFunc::create([this] { showTell(); }, this),
    }), kTellCueTag));
    std::vector<engine::FiniteTimeAction*> steps{
        engine::MoveTo::create(walkTime, m_targetPosition),
        engine::CallFunc::create([this] { completeAction(); }, this),
    };
    // Joined to the walk as it is built, so a callback set later is not heard unless the walk is
    // rebuilt after a freeze.
    if (m_callbackAction) steps.push_back(engine::CallFunc::create(m_callbackAction, this));
    engine::Node::runAction(tagged(engine::Sequence::create(steps), kWalkTag));
}

void Enemy::stopWalking()
{
    stopActionByTag(kWalkTag);
    stopActionByTag(kTellCueTag);
    stopActionByTag(kTellTag);
    // The wind-up may have been cut off mid-squat, which would leave the body distorted.
    setScale(1);
    const std::initializer_list<engine::Node*> parts{m_body, m_shadow, m_energyBar};
    for (engine::Node* part : parts)
        if (part) part->stopActionByTag(kWalkTag);
}

void Enemy::completeAction()
{
    if (m_body) m_body->stopActionByTag(kWalkTag); // the walk stops on the frame shown
    // From here a freeze pauses the node instead of stopping the walk.
    m_moving = false;
    // The wind-up fills the end of each interval, so the shots keep their times.
    const float interval = m_data->getFireDelay();
    // At most half the interval, so the delay before the wind-up cannot turn negative: with an
    // interval of 0.2 the wind-up is cued no more than 0.1 before the shot. The two delays always
    // add up to the interval.
    const float tell = std::min(kTellTime, interval * 0.5f);
    engine::Node::runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([this] { fire(); }, this),
        engine::DelayTime::create(interval - tell),
        engine::CallFunc::create([this] { showTell(); }, this),
        engine::DelayTime::create(tell),
    })));
}

void Enemy::showTell()
{
    // Two wind-ups at once would pull the scale in different directions.
    stopActionByTag(kTellTag);
    engine::Node::runAction(tagged(engine::Sequence::create({
        engine::ScaleTo::create(kTellTime - kTellRelease, kTellScaleX, kTellScaleY),
        engine::ScaleTo::create(kTellRelease, 1),
    }), kTellTag));
}

void Enemy::fire()
{
    Wall* wall = m_battle->getWall();
    const BulletData* data = m_data->getBulletData();
    // Without a wall or a bullet kind the shot is skipped, but the loop goes on and asks again
    // next time.
    if (!wall || !data) return;
    const engine::Vec2 position = getPosition();
    const engine::Size size = getContentSize();
    const engine::Vec2 start(position.x + 0.2f * size.width, position.y + 0.5f * size.height);
    // The target takes the height of the start, so the bullet flies level.
    const engine::Vec2 target(wall->getPosition().x + 0.7f * wall->getContentSize().width, start.y);
    // Timed from where the enemy would stand without its lane offset: the offset changes no hit.
    const float flightTime = std::fabs(start.x - m_laneOffset - target.x) / (GlobalUtility::screenWidth() / data->getMoveTime());

    Bullet* bullet = Bullet::create(picturePath("bullet.png"), {data->getWidth(), data->getHeight()}, start, target,
                                    flightTime, true);
    // Its left edge stops at 70 % of the wall's width.
    bullet->setTargetPosition({target.x + 0.5f * bullet->getContentSize().width, target.y});
    // Every enemy bullet grows by a hundredth of the wall's full energy.
    bullet->setDamage(data->getDamage() + wall->getEnergy() * 0.01f);
    m_battle->addChildByTag(LayerEnemyBullet, bullet);
    bullet->setMoveTime(flightTime);
    // The bullet keeps its enemy alive until it lands, even if the enemy is destroyed first.
    engine::Ref<Enemy> self(this);
    bullet->setCallbackAction([self](Bullet* landed) { self->bulletCallback(landed); });
    // Target and time are read here, so both must be final by now; the callback is looked up only
    // on arrival.
    bullet->runAction();
    SoundManager::playSound(SoundEnemyShot);
}

void Enemy::bulletCallback(Bullet* bullet)
{
    // The wall is asked for again because it may have gone while the bullet was in flight.
    if (Wall* wall = m_battle->getWall()) wall->receiveBullet(bullet);
}

bool Enemy::makeDamage(float damage)
{
    // Returns true only for the hit that destroys the enemy. The node stays in its layer until
    // showExplosion is called.
    if (m_energyLeft <= 0) return false; // destroyed already: it explodes and pays once
    m_energyLeft -= damage;
    if (m_energyLeft > 0) {
        showEnergyBar();
        startFlash();
        return false;
    }
    m_energyLeft = 0;
    // A kind of energy 0 would divide by zero: it pays nothing.
    const float kindEnergy = m_data->getEnergy();
    // Half the kind's coins, scaled by how far the energy was raised, fraction dropped. Kind
    // energy 10, coins 5 and full energy 36 pay 3.6 * 5 * 0.5 = 9; raised to 42, the sum is 10.5
    // and pays 10.
    const int coins = kindEnergy > 0 ? static_cast<int>(m_energy / kindEnergy * m_data->getCoins() * 0.5f) : 0;
    m_battle->enemyKilled(coins);
    SoundManager::playSound(SoundEnemyExplode);
    return true;
}

void Enemy::showEnergyBar()
{
    if (!m_energyBar) return;
    // The Hide of an earlier hit's sequence would otherwise cut this display short.
    if (m_barShowSequence) m_energyBar->stopAction(m_barShowSequence);
    // High-contrast strips may have been chosen in the settings since the stage began.
    m_barBack->setColor(HealthStrip::lostColor(kBarBackColor));
    const engine::Rect back = m_barBack->getRect();
    // The front shrinks towards its left edge in proportion to the energy: 21 left of 42 on a bar
    // 60 wide gives 30. The bar starts at x = 0, so the subtraction leaves the full width.
    m_barFront->setRect({back.origin.x, back.origin.y, m_energyLeft / m_energy * std::fabs(back.size.width - back.origin.x),
                         back.size.height});
    m_barShowSequence = m_energyBar->runAction(engine::Sequence::create({
        engine::Show::create(),
        engine::DelayTime::create(kBarShowTime),
        engine::Hide::create(),
        engine::CallFunc::create([this] { energyCompleteAction(); }, this),
    }));
}

// A hit during a flash only forgets it; the next hit starts a new one.
void Enemy::startFlash()
{
    if (!m_body || !SettingsManager::prefsOrDefault(PrefHitFeedback)) return;
    if (m_flashSequence) {
        m_flashSequence = nullptr;
        return;
    }
    // The tint is undone by going to the colour stored in init, an absolute value, so the body
    // ends on its own colour.
    m_flashSequence = m_body->runAction(engine::Sequence::create({
        engine::TintBy::create(0, kFlashTint, kFlashTint, kFlashTint),
        engine::DelayTime::create(kFlashTime),
        engine::TintTo::create(0, m_bodyColor.r, m_bodyColor.g, m_bodyColor.b),
        engine::CallFunc::create([this] { colorCompleteAction(); }, this),
    }));
}

void Enemy::energyCompleteAction()
{
    // The sequence is over, so the next hit must not try to stop it.
    m_barShowSequence = nullptr;
}

void Enemy::colorCompleteAction()
{
    m_flashSequence = nullptr;
}

void Enemy::pauseActions(float duration)
{
    // The countdown runs on the timer host because a paused enemy could not wake itself. A new
    // freeze replaces the old countdown rather than adding to it: 3 seconds, renewed after 2, end
    // at 5.
    if (m_freezeSequence) m_battle->timerHost()->stopAction(m_freezeSequence);
    m_freezeSequence = m_battle->timerHost()->runAction(engine::Sequence::create({
        engine::CallFunc::create([this] { pauseSchedulerAndActions(); }, this),
        engine::DelayTime::create(duration),
        engine::CallFunc::create([this] { resumeSchedulerAndActions(); }, this),
    }));
}

void Enemy::pauseSchedulerAndActions()
{
    // Pausing the node would not reach the shadow and the bar, which move by themselves, so a walk
    // is stopped piece by piece. m_moving stays true through this.
    if (m_moving)
        stopWalking(); // the walk halts where it is; a bar on display stays for the rest of its second
    else
        engine::Node::pauseSchedulerAndActions(); // the firing loop halts mid-interval
    addFreezeSprite();
}

void Enemy::resumeSchedulerAndActions()
{
    // Takes the same branch as the pause did: m_moving is cleared at the end of the walk sequence,
    // and that sequence is stopped during a freeze.
    if (m_moving)
        initActions();
    else
        engine::Node::resumeSchedulerAndActions();
    removeFreezeSprite();
    m_freezeSequence = nullptr;
}

// A square as high as the enemy, centred across it, resting on its base.
void Enemy::addFreezeSprite()
{
    // A renewed freeze comes through here again and would otherwise stack a second sprite.
    removeFreezeSprite();
    if (m_freezeFrames.empty()) return;
    const engine::Vec2 position = getPosition();
    const engine::Size size = getContentSize();
    m_freezeSprite = engine::Sprite::createWithSpriteFrame(m_freezeFrames.front());
    SpriteUtility::sizeSprite(m_freezeSprite, {size.height, size.height});
    // For a body 40 wide and 60 high the shift is -10, so the square reaches 10 past the body on
    // either side.
    m_freezeSprite->setPosition(position.x + (size.width - size.height) * 0.5f, position.y);
    m_battle->addChildByTag(LayerEnemy, EnemyLayerFreeze, m_freezeSprite);
    m_freezeSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animationOf(m_freezeFrames, kFreezeFrameDelay))));
}

void Enemy::removeFreezeSprite()
{
    if (!m_freezeSprite) return;
    m_freezeSprite->removeFromParentAndCleanup(true);
    m_freezeSprite = nullptr;
}

void Enemy::showExplosion()
{
    engine::Ref<Enemy> keep(this); // the enemy list may hold the last reference
    // The countdown's closures hold a bare pointer to this enemy and run on another node, so
    // removing the enemy would not end them.
    if (m_freezeSequence) m_battle->timerHost()->stopAction(m_freezeSequence);
    m_freezeSequence = nullptr;
    const engine::Vec2 position = getPosition();
    const engine::Size size = getContentSize();
    // Leaving the layer runs cleanup, which drops m_data and the frames; nothing below may read
    // them.
    removeFromParentAndCleanup(true);
    if (m_energyBar) m_energyBar->removeFromParentAndCleanup(true);
    if (m_shadow) m_shadow->removeFromParentAndCleanup(true);
    removeFreezeSprite();

    // Half as wide again as the enemy and centred on its body: a width of 40 gives an explosion of
    // 60.
    Explosion* explosion = Explosion::create(ResourceExplosion, 1.5f * size.width);
    explosion->setPosition(engine::Vec2(position.x + 0.5f * size.width, position.y + 0.5f * size.height));
    m_battle->addChildByTag(LayerExplosion, explosion);
    explosion->runAction();
}

bool Enemy::isBoss() const
{
    // After cleanup the data is gone and the answer is false.
    return m_data && m_data->getIsBoss();
}

// Runs once however often the enemy is cleaned: leaving its layer, and the stage's end.
void Enemy::cleanup()
{
    // Walking, firing and the coin sum all read m_data, so none of them may run after this. An
    // enemy kept alive by a bullet still in flight is fine, as bulletCallback uses only m_battle.
    if (m_holdsFrames) {
        m_holdsFrames = false;
        m_data.reset();
        m_freezeFrames.clear();
        m_bodyFrames.clear();
    }
    engine::Node::cleanup();
}
