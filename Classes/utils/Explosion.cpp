/*
 * Cuts a picture into a grid of frames, plays them once on a child sprite and then takes itself
 * off its parent. init prepares the frames and the size, which setPosition needs for centring, and
 * runAction starts a sequence whose last step removes the node and then calls the callback. The
 * delay and the callback can be changed in between: the delay is read when runAction starts, the
 * callback when the animation ends.
 */
#include "utils/Explosion.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "shell/ResourceContainer.h"
#include "shell/SpriteUtility.h"

namespace {

constexpr float kDefaultDelay = 0.04f;
constexpr int kDefaultGrid = 3;

} // namespace

Explosion* Explosion::create(int resourceId, float size)
{
    return create(resourceId, size, kDefaultDelay, kDefaultGrid, kDefaultGrid);
}

Explosion* Explosion::create(int resourceId, float size, float delay, int columns, int rows)
{
    return engine::createAutoreleased<Explosion>(resourceId, size, delay, columns, rows);
}

bool Explosion::init(int resourceId, float size, float delay, int columns, int rows)
{
    if (!engine::Layer::init()) return false;
    m_delayAnimationTime = delay;
    setAnchorPoint({0, 0});

    const char* file = ResourceContainer::resourceById(resourceId)->getName();
    if (engine::Texture2D* texture = engine::TextureCache::instance().addImage(file))
        m_frames = SpriteUtility::initSpriteFrames(texture, columns, rows);

    // A missing picture leaves an invisible explosion that still takes its time.
    if (m_frames.empty()) {
        m_sprite = engine::createAutoreleased<engine::Sprite>();
        m_sprite->setAnchorPoint({0, 0});
        m_sprite->setContentSize({size, size});
    } else {
        m_sprite = engine::Sprite::createWithSpriteFrame(m_frames.front());
        SpriteUtility::sizeSprite(m_sprite, {size, size});
    }
    m_sprite->setPosition(0, 0);
    addChild(m_sprite);
    // The layer takes the sprite's size because setPosition centres by it; without it the
    // picture's corner would sit on the point.
    setContentSize(m_sprite->getContentSize());
    // Counted from the grid and not from the loaded frames, so a missing picture keeps the same
    // duration: 3 by 3 at 0.04 s makes 0.36 s.
    m_frameCount = columns * rows;
    return true;
}

float Explosion::getDelayAnimationTime() const { return m_delayAnimationTime; }
void Explosion::setDelayAnimationTime(float delay) { m_delayAnimationTime = delay; }
const std::function<void()>& Explosion::getCallbackAction() const { return m_callbackAction; }
void Explosion::setCallbackAction(std::function<void()> callback) { m_callbackAction = std::move(callback); }

void Explosion::setPosition(const engine::Vec2& position)
{
    const engine::Size size = getContentSize();
    // The anchor is the bottom-left corner, so half the size is taken off: a 60 by 60 explosion
    // placed at (100, 80) has its corner at (70, 50).
    engine::Layer::setPosition({position.x - size.width * 0.5f, position.y - size.height * 0.5f});
}

float Explosion::getDuration() const
{
    return m_frameCount * m_delayAnimationTime;
}

void Explosion::runAction()
{
    engine::FiniteTimeAction* play = nullptr;
    if (m_frames.empty()) {
        play = engine::DelayTime::create(getDuration());
    } else {
        std::vector<engine::SpriteFrame*> frames;
        for (const auto& frame : m_frames) frames.push_back(frame);
        play = engine::Animate::create(engine::Animation::create(frames, m_delayAnimationTime));
    }
    auto finish = [this] {
        Explosion* self = this; // the closure goes with the stopped action
        // Leaving the parent may drop the last reference to the explosion, so this one holds it
        // until the callback has returned.
        engine::Ref<Explosion> keep(self);
        // Copied before the removal, so that calling it does not depend on what the removal does
        // to the explosion. It runs last, when the node has already left its parent.
        std::function<void()> callback = self->m_callbackAction;
        self->completeAction();
        if (callback) callback();
    };
    m_sprite->runAction(engine::Sequence::create({play, engine::CallFunc::create(finish)}));
}

void Explosion::completeAction()
{
    removeFromParentAndCleanup(true);
}

void Explosion::cleanup()
{
    // Releases the frames with the node; a runAction after this would take the delay branch and
    // show no animation.
    m_frames.clear();
    engine::Layer::cleanup();
}
