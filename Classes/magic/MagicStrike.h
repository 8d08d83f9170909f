#pragma once

#include "magic/Magic.h"

/// Damages every enemy whose box its circle touches.
class MagicStrike : public Magic {
public:
    static MagicStrike* create(SpellField* field);
    using Magic::init;
    bool init(SpellField* field, int aimResource);

    void doAction() override;
    virtual float getDamage() const { return m_damage; }
    virtual void setDamage(float damage) { m_damage = damage; }

private:
    float m_damage = 0;
};
