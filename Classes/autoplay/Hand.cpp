/*
 * Adds half the content size to the position, the picture's lower-left corner.
 */
#include "autoplay/Hand.h"

#include "battle/Enemy.h"

engine::Vec2 Hand::centreOf(const Enemy* enemy)
{
    const engine::Size size = enemy->getContentSize();
    return enemy->getPosition() + engine::Vec2(size.width / 2, size.height / 2);
}
