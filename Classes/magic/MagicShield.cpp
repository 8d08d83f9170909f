/*
 * Covers the wall with an animated barrier for the shield time. init() reads the skill values and
 * cuts the sheet into frames; doAction() then runs a timed sequence on the field's timer node that
 * calls showAnimation(), waits and calls hideAnimation(). The m_inAction flag, the field's wall
 * flag and the sprite change together in these calls, so a change to one belongs with the others.
 */
#include "magic/MagicShield.h"

#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/TextureCache.h"
#include "magic/SpellField.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SoundManager.h"

namespace {

constexpr float kFrameTime = 0.05f;
constexpr int kFrameColumns = 9;

// One frame as drawn: as high as the screen.
engine::Size shieldSize()
{
    const engine::Size registered = ResourceContainer::resourceById(ResourceMagicShield)->getSize();
    return GlobalUtility::resize(registered, {registered.width, GlobalUtility::screenHeight()});
}

} // namespace

engine::Size MagicShield::drawnSheetSize()
{
    // The nine frames lie side by side in one row: a frame 40 wide makes a sheet 360 wide.
    const engine::Size frame = shieldSize();
    return {frame.width * kFrameColumns, frame.height};
}

MagicShield* MagicShield::create(SpellField* field)
{
    return engine::createAutoreleased<MagicShield>(field);
}

bool MagicShield::init(SpellField* field)
{
    if (!Magic::init(field)) return false;
    setShieldTime(skillValue(SkillShieldTime));
    setEnergyCost(30);
    setTimeDelay(skillLimit(SkillShieldDelay, 10));

    ResourceItem* item = ResourceContainer::resourceById(ResourceMagicShield);
    m_frames = SpriteUtility::initSpriteFrames(
        engine::TextureCache::instance().addImage(item->getName(), drawnSheetSize()), kFrameColumns, 1);
    m_shieldSize = shieldSize();
    m_shieldPosition = field->getShieldPosition();
    return true;
}

void MagicShield::doAction()
{
    engine::Node* timers = m_field->timerHost();
    // A cast while the barrier is up restarts its time. With 5 seconds and a second cast at 3, the
    // old sequence would otherwise hide the new barrier at 5 instead of 8.
    if (m_runningSequence && !m_runningSequence->isDone()) timers->stopAction(m_runningSequence);
    m_runningSequence = timers->runAction(engine::Sequence::create({
        engine::CallFunc::create([this] { showAnimation(); }, this),
        engine::DelayTime::create(getShieldTime()),
        engine::CallFunc::create([this] { hideAnimation(); }, this),
    }));
    SoundManager::playSound(SoundShieldOn);
}

void MagicShield::showAnimation()
{
    m_inAction = true;
    m_field->setWallShielded(true);
    // Stopping a sequence skips its hideAnimation(), so on a recast the earlier sprite can still
    // be here.
    if (m_shieldSprite) m_shieldSprite->removeFromParentAndCleanup(true);
    m_shieldSprite = nullptr;
    // Without frames the wall is still shielded, just with no picture.
    if (m_frames.empty()) return;
    m_shieldSprite = engine::Sprite::createWithSpriteFrame(m_frames.front());
    SpriteUtility::sizeSprite(m_shieldSprite, m_shieldSize);
    m_shieldSprite->setPosition(m_shieldPosition);
    m_field->addShield(m_shieldSprite);
    std::vector<engine::SpriteFrame*> frames;
    for (const auto& frame : m_frames) frames.push_back(frame);
    m_shieldSprite->runAction(
        engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, kFrameTime))));
}

void MagicShield::hideAnimation()
{
    m_inAction = false;
    m_field->setWallShielded(false);
    if (m_shieldSprite) m_shieldSprite->removeFromParentAndCleanup(true);
    m_shieldSprite = nullptr;
    m_runningSequence = nullptr;
}

void MagicShield::cleanup()
{
    Magic::cleanup();
    if (m_shieldSprite) m_shieldSprite->removeFromParentAndCleanup(true);
    m_shieldSprite = nullptr;
    m_inAction = false;
    // The field holds this flag, so a cleanup in mid-shield has to clear it or the wall would stay
    // shielded.
    m_field->setWallShielded(false);
    m_frames.clear();
    m_runningSequence = nullptr;
}
