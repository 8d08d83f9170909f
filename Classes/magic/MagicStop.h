#pragma once

#include "magic/Magic.h"

/// Freezes every enemy whose box its circle touches: bosses for a second, others for the
/// stop time.
class MagicStop : public Magic {
public:
    /// Seconds a boss stays frozen whatever the stop time.
    static constexpr float kBossStopTime = 1.0f;

    static MagicStop* create(SpellField* field);
    using Magic::init;
    bool init(SpellField* field, int aimResource);

    void doAction() override;
    /// Seconds an ordinary enemy stays frozen.
    virtual float getStopTime() const { return m_stopTime; }
    virtual void setStopTime(float seconds) { m_stopTime = seconds; }

private:
    float m_stopTime = 0;
};
