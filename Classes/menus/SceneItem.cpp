/*
 * Carries what is needed to build one button, and the button once it is built, between the code
 * that describes a row and the code that makes it. It only stores values and calls nothing.
 */
#include "menus/SceneItem.h"

SceneItem* SceneItem::create(std::uint32_t id, const char* buttonName, Selector selector)
{
    return engine::createAutoreleased<SceneItem>(id, buttonName, selector);
}

bool SceneItem::init(std::uint32_t id, const char* buttonName, Selector selector)
{
    m_id = id;
    m_buttonName = buttonName;
    m_selector = selector;
    // The word key is no argument here: it stays null until setWordKey() is called.
    m_button = nullptr;
    return true;
}

std::uint32_t SceneItem::getId() const { return m_id; }
void SceneItem::setId(std::uint32_t id) { m_id = id; }
const char* SceneItem::getButtonName() const { return m_buttonName; }
void SceneItem::setButtonName(const char* buttonName) { m_buttonName = buttonName; }
const char* SceneItem::getWordKey() const { return m_wordKey; }
void SceneItem::setWordKey(const char* wordKey) { m_wordKey = wordKey; }
Selector SceneItem::getSelector() const { return m_selector; }
void SceneItem::setSelector(Selector selector) { m_selector = selector; }
Button* SceneItem::getButton() const { return m_button; }
void SceneItem::setButton(Button* button) { m_button = button; }
