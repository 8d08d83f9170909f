#pragma once

#include "engine/core/Ref.h"
#include "magic/Magic.h"
#include "shell/SpriteUtility.h"

namespace engine {
class Action;
} // namespace engine

/// An animated barrier in front of the wall for the shield time; enemy bullets reaching the
/// wall while it is up do no damage.
class MagicShield : public Magic {
public:
    static MagicShield* create(SpellField* field);
    /// The size its sheet of frames is drawn at; the sheet is kept at that size.
    static engine::Size drawnSheetSize();
    bool init(SpellField* field);

    void doAction() override;
    virtual float getShieldTime() const { return m_shieldTime; }
    virtual void setShieldTime(float seconds) { m_shieldTime = seconds; }
    virtual bool getInAction() const { return m_inAction; }
    void cleanup() override;

    /// Puts the barrier up (called back by the running sequence).
    void showAnimation();
    /// Takes the barrier down.
    void hideAnimation();

    engine::Sprite* getShieldSprite() const { return m_shieldSprite.get(); }
    engine::Size getShieldSize() const { return m_shieldSize; }
    engine::Vec2 getShieldPosition() const { return m_shieldPosition; }

private:
    engine::Ref<engine::Sprite> m_shieldSprite; // in the shield layer while up
    SpriteUtility::Frames m_frames;
    // Kept, not borrowed: a finished sequence is dropped by the action manager, and the next
    // cast still asks it whether it is done.
    engine::Ref<engine::Action> m_runningSequence;
    engine::Size m_shieldSize;
    engine::Vec2 m_shieldPosition;
    float m_shieldTime = 0;
    bool m_inAction = false;
};
