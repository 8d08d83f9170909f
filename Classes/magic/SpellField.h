#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
} // namespace engine

class Button;
class Magic;

/// What the spells and their manager see of the battle they are cast in.
class SpellField {
public:
    /// Layers of the battle a spell draws on.
    virtual void addAim(engine::Node* aim) = 0;
    virtual void addEffect(engine::Node* explosion) = 0;
    virtual void addShield(engine::Node* shield) = 0;
    /// The status band, where the buttons and the energy gauge sit.
    virtual void addStatus(engine::Node* node) = 0;
    /// Makes `button` take touches before the battle does.
    virtual void registerTouchArea(Button* button) = 0;
    /// The node the spells' timers and timed sequences run on; they end with the stage.
    virtual engine::Node* timerHost() const = 0;
    virtual float getEnergyBarHeight() const = 0;
    virtual float getEnergyBarY() const = 0;

    /// The spell being aimed (owned by the magic manager); null when none.
    virtual Magic* getMagic() const = 0;
    virtual void setMagic(Magic* magic) = 0;

    /// Bottom-left corner of the shield in front of the wall.
    virtual engine::Vec2 getShieldPosition() const = 0;
    /// A shielded wall ignores the enemies' hits.
    virtual void setWallShielded(bool shielded) = 0;
    /// Damages every enemy whose box the circle reaches; the destroyed ones explode and leave.
    virtual void strikeEnemies(engine::Vec2 center, float radius, float damage) = 0;
    /// Freezes every enemy whose box the circle reaches: bosses for `bossSeconds`, others for
    /// `seconds`.
    virtual void freezeEnemies(engine::Vec2 center, float radius, float seconds, float bossSeconds) = 0;

protected:
    ~SpellField() = default;
};
