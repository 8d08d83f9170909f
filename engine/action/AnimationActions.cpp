/*
 * Plays a list of sprite frames as a timed action. The frame list and delay fix the duration when
 * the action is set up; each step then maps progress to a frame index and touches the sprite only
 * when that index changes. On a node that is not a sprite, time passes with no visible effect.
 */
#include "engine/action/AnimationActions.h"

#include "engine/core/Object.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit)
{
    return createAutoreleased<Animation>(frames, delayPerUnit);
}

// Null frames are left out and take no time, because Animate counts only the stored ones.
bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit)
{
    for (SpriteFrame* frame : frames)
        if (frame) m_frames.emplace_back(frame);
    m_delay = delayPerUnit;
    return true;
}

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation) return false;
    m_animation = animation;
    return initWithDuration(animation->getDelayPerUnit() * static_cast<float>(animation->getFrames().size()));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_lastIndex = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    m_original = sprite && m_animation->getRestoreOriginalFrame() ? sprite->displayFrame() : nullptr;
}

void Animate::stop()
{
    // Only a finished animation goes back; a stopped one stays on the frame shown.
    if (m_original && isDone())
        if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setDisplayFrame(m_original);
    m_original = nullptr;
    // Comes last, because the sprite above is found through m_target.
    ActionInterval::stop();
}

void Animate::update(float t)
{
    const auto& frames = m_animation->getFrames();
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (frames.empty() || !sprite) return;
    int last = static_cast<int>(frames.size()) - 1;
    // The cap matters at t 1, where 3 frames would give index 3, one past the last.
    int index = std::min(static_cast<int>(t * static_cast<float>(frames.size())), last);
    if (index == m_lastIndex) return;
    m_lastIndex = index;
    sprite->setDisplayFrame(frames[index]);
}

} // namespace engine
