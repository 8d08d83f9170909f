#include "menus/MenuItemToggle.h"

MenuItemToggle* MenuItemToggle::createWithTarget(engine::Object* target,
                                                 Selector selector,
                                                 engine::MenuItem* first, engine::MenuItem* second)
{
    if (!first || !second) return nullptr;
    auto callback = [target, selector](engine::Object* sender) {
        callSelector(target, selector, sender);
    };
    auto* toggle = new MenuItemToggle();
    if (!toggle->init(callback, {first, second})) {
        toggle->release();
        return nullptr;
    }
    toggle->autorelease();
    return toggle;
}
