#pragma once

#include "magic/Magic.h"

/// Damages every enemy whose box its circle touches.
class MagicStrike : public Magic {
public:
    static MagicStrike* create(GameScene* scene);
    using Magic::init;
    bool init(GameScene* scene, int aimResource);

    bool doAction() override;
    virtual float getDamage() const { return m_damage; }
    virtual void setDamage(float damage) { m_damage = damage; }

private:
    float m_damage = 0;
};
