/*
 * Adds the name of a pressed-look frame to the data of the base descriptor.
 */
#include "menus/MenuItem.h"

MenuItem* MenuItem::create(std::uint32_t id, const char* buttonName,
                           const char* buttonSelectedName, Selector selector)
{
    return engine::createAutoreleased<MenuItem>(id, buttonName, buttonSelectedName, selector);
}

bool MenuItem::init(std::uint32_t id, const char* buttonName, const char* buttonSelectedName,
                    Selector selector)
{
    // Only the pointer is kept, not a copy of the text, so the string must outlive the descriptor;
    // a literal does.
    m_buttonSelectedName = buttonSelectedName;
    return SceneItem::init(id, buttonName, selector);
}

const char* MenuItem::getButtonSelectedName() const { return m_buttonSelectedName; }
void MenuItem::setButtonSelectedName(const char* buttonSelectedName)
{
    m_buttonSelectedName = buttonSelectedName;
}
