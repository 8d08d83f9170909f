/*
 * Wraps a target and a selector in the callback form that the engine's toggle takes.
 */
#include "menus/MenuItemToggle.h"

#include <vector>

MenuItemToggle* MenuItemToggle::createWithTarget(engine::Object* target,
                                                 Selector selector,
                                                 engine::MenuItem* first, engine::MenuItem* second)
{
    if (!first || !second) return nullptr;
    // The target is captured as a plain pointer, which keeps nothing alive, so it must outlive the
    // last activation.
    auto callback = [target, selector](engine::Object* sender) {
        callSelector(target, selector, sender);
    };
    return engine::createAutoreleased<MenuItemToggle>(callback, std::vector<engine::MenuItem*>{first, second});
}
