/*
 * Builds the hand for a player kind; only the human one uses the seed.
 */
#include "autoplay/HandFactory.h"

#include "autoplay/HumanHand.h"
#include "autoplay/PerfectHand.h"

std::unique_ptr<Hand> HandFactory::make(PlayerKind kind, std::uint32_t seed)
{
    if (kind == PlayerKind::Human) return std::make_unique<HumanHand>(seed);
    return std::make_unique<PerfectHand>();
}
