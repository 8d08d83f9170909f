/*
 * Keeps the wall's energy and shows each loss on the energy bar, with a flash and a shake of the
 * picture. Enemy bullets enter through receiveBullet, which either shows a burst on the shield or
 * passes the damage on to makeDamage. When the energy reaches 0, makeDamage reports the fall to
 * the battle and starts a timed row of explosions that ends with the game over menu. The flash,
 * the shake and that row all run as actions on the wall's sprite, so stopping its actions would
 * cut them off.
 */
#include "battle/Wall.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/Bullet.h"
#include "battle/LayerTag.h"
#include "db/DBManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"
#include "shell/AdsUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/HealthStrip.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "utils/Bar.h"
#include "utils/Explosion.h"

namespace {

constexpr short kFlashTint = 230;
constexpr float kFlashTime = 0.3f;
constexpr float kShakeDesign = 2;     // points each way
constexpr float kShakeTime = 0.04f;   // per swing
constexpr float kShieldFrameDelay = 0.03f;
constexpr int kExplosions = 5;
constexpr float kExplosionInterval = 0.2f;
constexpr float kPanelDelay = 0.3f;
constexpr engine::Color4B kBarColor{206, 166, 4, 255};
constexpr engine::Color4B kBarBackColor{0, 0, 0, 150};

} // namespace

Wall* Wall::create(BattleContext* battle, float x)
{
    return engine::createAutoreleased<Wall>(battle, x);
}

engine::Size Wall::drawnSize()
{
    const engine::Size registered = ResourceContainer::resourceById(ResourceWall)->getSize();
    return GlobalUtility::resize(registered, {registered.width, GlobalUtility::screenHeight()});
}

bool Wall::init(BattleContext* battle, float x)
{
    m_battle = battle;
    const std::optional<DBSkill> skill = DBManager::fetchSkillById(SkillWall);
    // Without a skill record the wall starts at 0, and the first hit that counts brings it down.
    m_energy = skill ? float(skill->getValue()) : 0;
    m_energyLeft = m_energy;
    m_explosions.clear();

    ResourceItem* item = ResourceContainer::resourceById(ResourceWall);
    m_contentSize = drawnSize();
    m_position = {x, 0};
    m_sprite = engine::Sprite::createWithTexture(engine::TextureCache::instance().addImage(item->getName(), m_contentSize));
    SpriteUtility::sizeSprite(m_sprite, m_contentSize);
    m_sprite->setPosition(m_position);
    battle->addChildByTag(LayerWall, m_sprite);
    m_bodyColor = m_sprite->getColor();
    if (isOpaque()) m_sprite->setBlendMode(engine::BlendMode::Opaque);

    m_energyBar = Bar::create(BarYellow, {GlobalUtility::applyDimension(100), battle->getEnergyBarHeight()},
                              kBarColor, HealthStrip::lostColor(kBarBackColor));
    m_energyBar->setPosition(GlobalUtility::applyDimension(10), battle->getEnergyBarY());
    battle->addChildByTag(LayerStatus, m_energyBar);
    return true;
}

float Wall::getEnergy() const { return m_energy; }
void Wall::setEnergy(float energy) { m_energy = energy; }
float Wall::getEnergyLeft() const { return m_energyLeft; }
// Changes the number alone; the bar follows at the next makeDamage.
void Wall::setEnergyLeft(float energyLeft) { m_energyLeft = energyLeft; }
engine::Vec2 Wall::getPosition() const { return m_position; }
void Wall::setPosition(engine::Vec2 position) { m_position = position; }
engine::Size Wall::getContentSize() const { return m_contentSize; }
void Wall::setContentSize(engine::Size size) { m_contentSize = size; }
Bar* Wall::getEnergyBar() const { return m_energyBar; }

void Wall::receiveBullet(Bullet* bullet)
{
    if (!m_shielded) {
        makeDamage(bullet->getDamage());
        return;
    }
    const engine::Vec2 position = bullet->getPosition();
    const engine::Size size = bullet->getContentSize();
    Explosion* explosion = Explosion::create(ResourceExplosionShield, size.width, kShieldFrameDelay, 3, 3);
    // A bullet of 20 by 10 at (100, 200) puts the burst at (90, 205).
    explosion->setPosition(engine::Vec2(position.x - 0.5f * size.width, position.y + 0.5f * size.height));
    m_battle->addChildByTag(LayerExplosion, explosion);
    explosion->runAction();
    SoundManager::playSound(SoundShieldHit);
}

void Wall::makeDamage(float damage)
{
    // The energy stays at 0 after the fall, so a later hit getting past this check would report
    // the fall and start the explosions again.
    if (!m_battle->isPlaying()) return;
    // A hit during a running flash still costs energy but adds no second flash or shake: TintBy is
    // relative, so overlapping flashes would add up.
    if (!m_flashSequence && SettingsManager::prefsOrDefault(PrefHitFeedback)) {
        shake();
        // The pointer doubles as the "flash is running" mark and only the last step clears it. If
        // the sequence were stopped early, no later hit would flash.
        m_flashSequence = m_sprite->runAction(engine::Sequence::create({
            engine::TintBy::create(0, kFlashTint, kFlashTint, kFlashTint),
            engine::DelayTime::create(kFlashTime),
            engine::TintTo::create(0, m_bodyColor.r, m_bodyColor.g, m_bodyColor.b),
            engine::CallFunc::create([this] { colorCompleteAction(); }, this),
        }));
    }
    // With 200 energy and 150 left, a hit of 30 leaves 120 and the bar shows 0.6; a hit larger
    // than the rest stops at 0.
    m_energyLeft = std::max(m_energyLeft - damage, 0.0f);
    // High-contrast strips may have been chosen in the settings since the stage began.
    m_energyBar->setBackColor(HealthStrip::lostColor(kBarBackColor));
    // A wall without energy (a skill value of 0) shows an empty bar rather than a ratio of 0 / 0.
    m_energyBar->updateBar(m_energy > 0 ? m_energyLeft / m_energy : 0);
    if (m_energyLeft > 0) return;
    // The battle learns of the fall at once, while the menu waits for the explosions.
    m_battle->wallFell();
    animateExplosions();
}

bool Wall::isOpaque() const
{
    const engine::Texture2D* picture = m_sprite->getTexture();
    return picture && picture->isOpaque();
}

float Wall::shakeStep()
{
    return GlobalUtility::applyDimension(kShakeDesign);
}

// The picture only: the wall's place, which enemies and bullets read, stays.
void Wall::shake()
{
    const float step = shakeStep();
    m_sprite->runAction(engine::Sequence::create({
        engine::MoveTo::create(kShakeTime, m_position + engine::Vec2(step, 0)),
        engine::MoveTo::create(kShakeTime, m_position - engine::Vec2(step, 0)),
        engine::MoveTo::create(kShakeTime, m_position),
    }));
}

void Wall::colorCompleteAction()
{
    m_flashSequence = nullptr;
}

// Five bursts from the bottom of the wall up, 0.2 s apart, then the level failed panel.
void Wall::animateExplosions()
{
    const float x = m_position.x;
    const float w = m_contentSize.width;
    const float step = m_contentSize.height / kExplosions;
    // Half a step centres each burst in its fifth of the wall: a height of 500 gives 50, 150, 250,
    // 350 and 450.
    float height = step * 0.5f;
    std::vector<engine::FiniteTimeAction*> sequence;
    for (int i = 0; i < kExplosions; ++i) {
        Explosion* explosion = Explosion::create(ResourceExplosion, w);
        // A burst is in no layer until its turn comes, so this list keeps it alive until then.
        m_explosions.emplace_back(explosion);
        explosion->setPosition(engine::Vec2(x + 0.4f * w, height));
        sequence.push_back(engine::CallFuncN::create(
            [this, explosion](engine::Node* sender) { showExplosion(sender, explosion); }, explosion));
        sequence.push_back(engine::DelayTime::create(kExplosionInterval));
        height += step;
    }
    // The menu comes 5 * 0.2 + 0.3 = 1.3 s after the first burst.
    sequence.push_back(engine::DelayTime::create(kPanelDelay));
    sequence.push_back(engine::CallFunc::create([this] { completeExplosins(); }, this));
    m_sprite->runAction(engine::Sequence::create(sequence));
}

void Wall::showExplosion(engine::Node*, Explosion* explosion)
{
    // Holds the burst while its entry is erased, and serves as the value to look for.
    engine::Ref<Explosion> shown(explosion);
    m_battle->addChildByTag(LayerExplosion, explosion);
    explosion->runAction();
    std::erase(m_explosions, shown);
    SoundManager::playSound(SoundEnemyExplode);
}

void Wall::completeExplosins()
{
    MenuManager::showMenu(MenuGameOver);
    AdsUtility::showInterstitials();
}

void Wall::cleanup()
{
    // Lets go of bursts whose turn had not come when the stage is torn down.
    m_explosions.clear();
}
