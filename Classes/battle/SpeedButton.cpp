#include "battle/SpeedButton.h"

#include <string>

#include "engine/scene/Label.h"
#include "shell/FontUtility.h"
#include "shell/GameSpeed.h"
#include "utils/Rectangle.h"

namespace {

const engine::Color4B kStone{40, 44, 56, 210};
const engine::Color4B kTrim{214, 170, 74, 255}; // the panels' gold
constexpr float kTextShare = 0.45f;             // of the button's height

} // namespace

SpeedButton* SpeedButton::create(const engine::Size& size)
{
    return engine::createAutoreleased<SpeedButton>(size);
}

bool SpeedButton::init(const engine::Size& size)
{
    if (!Button::init(this, selectorOf(&SpeedButton::cycle), size)) return false;
    const engine::Rect box({0, 0}, size);
    addChild(Rectangle::create(box, kStone, true));
    addChild(Rectangle::create(box, kTrim, false));
    m_label = FontUtility::create("", size.height * kTextShare);
    if (!m_label) return false;
    m_label->setAnchorPoint({0.5f, 0.5f});
    m_label->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_label->setOutline(1);
    addChild(m_label);
    activate();
    showSpeed();
    return true;
}

void SpeedButton::cycle(engine::Object*)
{
    GameSpeed::next();
    showSpeed();
}

void SpeedButton::showSpeed()
{
    m_label->setString(std::to_string(GameSpeed::current()) + "x");
}
