#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "db/DBSkillId.h"
#include "shell/SoundId.h"

class Explosion;
class SpellField;

/// What every spell has: a circle (centre, radius), an energy cost, the time delay its button
/// derives its cooldown from, and the aim picture the finger drags over the battlefield.
class Magic : public engine::Object {
public:
    /// A spell without aim (the shield).
    bool init(SpellField* field);
    /// A spell whose aim is the picture of resource `aimResource`, at its design size.
    bool init(SpellField* field, int aimResource);

    /// The spell's effect; the magic manager has paid for it.
    virtual void doAction() = 0;
    virtual engine::Vec2 getCenter() const { return m_center; }
    virtual void setCenter(engine::Vec2 center) { m_center = center; }
    virtual float getRadius() const { return m_radius; }
    virtual void setRadius(float radius) { m_radius = radius; }
    virtual float getEnergyCost() const { return m_energyCost; }
    virtual void setEnergyCost(float cost) { m_energyCost = cost; }
    /// Seconds from which the button's cooldown sweep is derived.
    virtual float getTimeDelay() const { return m_timeDelay; }
    virtual void setTimeDelay(float seconds) { m_timeDelay = seconds; }
    /// Releases what the spell holds.
    virtual void cleanup();

    /// Shows the aim on the aim layer and makes this the scene's current spell.
    void addAim();
    /// Makes this the scene's current spell, without aim.
    void runMagic();
    /// Centres the aim on `point`; nothing without aim.
    void updateAimPosition(engine::Vec2 point);
    engine::Vec2 centerAim() const;
    /// Takes the aim to where the finger was lifted, the centre of the cast that follows; the
    /// aim is kept for the next cast.
    void removeAim();
    /// Takes the aim away without casting or paying.
    void cancelMagic();

    /// True when the circle reaches an edge of `box`: only the four edges are tested, so a
    /// circle wholly inside the box misses it.
    static bool intersectsBox(engine::Vec2 center, float radius, const engine::Rect& box)
    {
        const float x = box.origin.x, y = box.origin.y;
        const float w = box.size.width, h = box.size.height;
        const engine::Vec2 corners[] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
        for (int i = 0; i < 4; ++i) {
            if (intersectsCircleLine(center, radius, corners[i], corners[(i + 1) % 4])) return true;
        }
        return false;
    }

    /// True when the segment a-b comes strictly nearer than `radius` to `center`: a tangent
    /// segment does not touch.
    static bool intersectsCircleLine(engine::Vec2 center, float radius, engine::Vec2 a, engine::Vec2 b)
    {
        const engine::Vec2 f = a - center;
        const engine::Vec2 d = b - a;
        const float qa = d.x * d.x + d.y * d.y;
        const float qb = 2 * (f.x * d.x + f.y * d.y);
        const float qc = f.x * f.x + f.y * f.y - radius * radius;
        if (qb > 0) return qc < 0;                  // pointing away: only the start can be inside
        if (2 * qa <= -qb) return qa + qb + qc < 0; // the end point is the nearest
        return 4 * qa * qc - qb * qb < 0;           // a point between the ends is the nearest
    }

    engine::Sprite* getAim() const { return m_aim.get(); }

    /// The stored value of a skill; 0 when its record cannot be read.
    static float skillValue(DBSkillId id);
    /// A skill turned into seconds, (limit - value + step) * x * 0.01; 0 when unreadable.
    static float skillLimit(DBSkillId id, float x);

protected:
    /// Plays `explosion` over the spell's circle in the field, with `sound`.
    void explode(Explosion* explosion, SoundId sound);

    SpellField* m_field = nullptr; // the stage's world outlives the magic manager that owns spells
    engine::Ref<engine::Sprite> m_aim;
    engine::Vec2 m_center;
    float m_radius = 0;
    float m_energyCost = 0;
    float m_timeDelay = 0;
};
