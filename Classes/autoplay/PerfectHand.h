#pragma once

#include "autoplay/Hand.h"

/// Aims at the target's centre the frame it becomes the target and casts the moment a spell helps.
class PerfectHand : public Hand {
public:
    std::optional<engine::Vec2> aim(Enemy* target, double now) override;
    bool castNow(unsigned spell, bool helps, double now) override;
    engine::Vec2 land(engine::Vec2 point) override { return point; }
    void reset() override {}
};
