#include "autoplay/Hand.h"

#include "autoplay/HumanHand.h"
#include "autoplay/PerfectHand.h"
#include "battle/Enemy.h"

std::unique_ptr<Hand> Hand::make(PlayerKind kind, std::uint32_t seed)
{
    if (kind == PlayerKind::Human) return std::make_unique<HumanHand>(seed);
    return std::make_unique<PerfectHand>();
}

engine::Vec2 Hand::centreOf(const Enemy* enemy)
{
    const engine::Size size = enemy->getContentSize();
    return enemy->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
}
