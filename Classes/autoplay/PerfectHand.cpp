/*
 * Answers from the current frame alone, keeping no state between calls.
 */
#include "autoplay/PerfectHand.h"

std::optional<engine::Vec2> PerfectHand::aim(Enemy* target, double)
{
    if (!target) return std::nullopt;
    return centreOf(target);
}

bool PerfectHand::castNow(unsigned, bool helps, double)
{
    return helps;
}
