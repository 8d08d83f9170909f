#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

/// A frame cut into nine parts: corners keep their size, edges and centre stretch to the
/// content size. The cut lies at a third of each side unless cap insets are given.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    /// A null frame makes an empty sprite, never a failure.
    bool init(SpriteFrame* frame);

    /// Insets in pixels of the frame: left, top, right, bottom widths of the fixed borders.
    void setCapInsets(float left, float top, float right, float bottom);
    /// Same as `setContentSize`.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    Ref<SpriteFrame> m_frame;
    float m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

} // namespace engine
