#pragma once

#include <vector>

#include "engine/action/IntervalActions.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame;

/// Frames of an animation and the seconds each is shown.
class Animation : public Object {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    const std::vector<Ref<SpriteFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    /// When true, the frame shown before the animation is shown again at its end.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
private:
    std::vector<Ref<SpriteFrame>> m_frames;
    float m_delay = 0;
    bool m_restore = false;
};

/// Shows the frames of an animation on a sprite, once; lasts frames × delay.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
private:
    Ref<Animation> m_animation;
    Ref<SpriteFrame> m_original;
    int m_lastIndex = -1;
};

} // namespace engine
