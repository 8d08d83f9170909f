#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
class SpriteFrame;
} // namespace engine

/// A one-shot frame animation centred on the point it is placed at; it leaves its layer at
/// its last frame.
class Explosion : public engine::Layer {
public:
    /// 3 by 3 frames of 0.04 s; `size` is the side of the square in pixels.
    static Explosion* create(int resourceId, float size);
    static Explosion* create(int resourceId, float size, float delay, int columns, int rows);
    bool init(int resourceId, float size, float delay, int columns, int rows);

    virtual float getDelayAnimationTime() const;
    virtual void setDelayAnimationTime(float delay);
    virtual const std::function<void()>& getCallbackAction() const;
    virtual void setCallbackAction(std::function<void()> callback);

    /// Puts the explosion's centre at `position`.
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;
    /// Plays once, then removes itself. Position and add it to a layer first.
    void runAction();
    using engine::Node::runAction;
    void completeAction();
    void cleanup() override;

    /// Seconds the whole animation lasts.
    float getDuration() const;

private:
    engine::Sprite* m_sprite = nullptr; // child of the explosion
    std::vector<engine::Ref<engine::SpriteFrame>> m_frames;
    float m_delayAnimationTime = 0;
    int m_frameCount = 0;
    std::function<void()> m_callbackAction;
};
