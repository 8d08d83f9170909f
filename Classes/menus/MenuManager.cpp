/*
 * Runs the battle panels as a stack. The static calls forward to a single manager, which puts the
 * shade and one panel at a time on the bound battle's layer, while `MenuContainer` remembers the
 * ids of the covered ones. A manager must exist before a battle can be bound, and a battle must be
 * bound before `show` has a layer to draw on. Panels are taken off and put back rather than
 * rebuilt, until a new manager replaces them.
 */
#include "menus/MenuManager.h"

#include <vector>

#include "engine/scene/Layer.h"
#include "menus/CompleteMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuItemToggle.h"
#include "menus/PauseMenu.h"
#include "shell/GlobalUtility.h"
#include "utils/Rectangle.h"

namespace {
constexpr engine::Color4B kShadeColor{0, 0, 0, 127};
constexpr int kShadeTag = 0;
constexpr int kPanelTag = 1;
} // namespace

engine::Ref<MenuManager> MenuManager::mMenuManager;
engine::Ref<BottomSceneMenu> MenuManager::mBottomSceneMenu;

void MenuManager::initialize()
{
    MenuContainer::reset();
    mMenuManager = engine::createAutoreleased<MenuManager>();
}

void MenuManager::initialize(const PanelBinding& binding)
{
    MenuContainer::reset();
    // A binding without a battle ends in a fresh manager that is bound to nothing.
    if (binding.battle && mMenuManager) {
        mMenuManager->bind(binding);
    } else {
        initialize();
    }
}

void MenuManager::shutdown()
{
    MenuContainer::reset();
    mMenuManager = nullptr;
    mBottomSceneMenu = nullptr;
}

void MenuManager::showMenu(unsigned id)
{
    if (mMenuManager) mMenuManager->show(id);
}

void MenuManager::hideMenu()
{
    if (mMenuManager) mMenuManager->hide();
}

void MenuManager::relabel()
{
    if (!mMenuManager) return;
    // Both the binding and the ids are copied first: `initialize()` replaces the manager that
    // holds the one and clears the stack that holds the other.
    const PanelBinding binding = mMenuManager->m_binding;
    const std::vector<unsigned> shown = MenuContainer::ids();
    // The battle's layer would otherwise keep the old shade and panel as children after their
    // manager is replaced.
    mMenuManager->detach();
    initialize();
    if (!binding.battle) return;
    mMenuManager->bind(binding);
    // The battle is still frozen under them: freezing it again only adds to what the thaw resumes.
    for (unsigned id : shown) mMenuManager->show(id);
    if (binding.relabel) binding.relabel();
}

BottomSceneMenu* MenuManager::bottomMenu() { return mBottomSceneMenu; }
MenuManager* MenuManager::instance() { return mMenuManager; }

MenuScene* MenuManager::menuById(unsigned id) const
{
    auto found = m_menus.find(id);
    return found == m_menus.end() ? nullptr : found->second.get();
}

engine::Node* MenuManager::getShade() const { return m_shade; }

MenuManager::~MenuManager() = default;

bool MenuManager::init()
{
    m_shade = Rectangle::create(
        {0, 0, GlobalUtility::screenWidth(), GlobalUtility::screenHeight()}, kShadeColor);
    // The bar comes before the panels: their layout starts above its sound toggle.
    mBottomSceneMenu = BottomSceneMenu::create(m_shade);
    if (mBottomSceneMenu) {
        const MenuItemToggle* sound = mBottomSceneMenu->getSoundMenuItem();
        MenuScene::setFloor(sound->getPosition().y + sound->getContentSize().height);
    }
    const std::pair<unsigned, MenuScene*> panels[] = {
        {MenuPause, PauseMenu::create()},
        {MenuComplete, CompleteMenu::create()},
        {MenuGameOver, GameOverMenu::create()},
    };
    for (const auto& [id, panel] : panels) {
        // A panel that could not be made stays out of the map, so `show` returns for its id before
        // it touches the stack.
        if (!panel) continue;
        // The callbacks capture no manager and go through the static calls, so they act on
        // whichever one is current.
        panel->setClose([] { hideMenu(); });
        panel->setRelabel([] { relabel(); });
        m_menus[id] = panel;
    }
    return true;
}

void MenuManager::bind(const PanelBinding& binding)
{
    // What an earlier battle left on screen must not keep the shade out of the new one.
    detach();
    m_binding = binding;
    m_gameLayer = binding.battle;
    m_panelLayer = binding.panelLayer;
    // Besides passing the battle on, this clears the frozen flag the panels share.
    for (const auto& [id, panel] : m_menus) panel->updateScene(binding);
}

void MenuManager::detach()
{
    // The nodes only leave their parent; `m_shade` and `m_menus` still hold them for the next
    // `show`.
    m_shade->removeFromParentAndCleanup(false);
    for (const auto& [id, panel] : m_menus) panel->removeFromParentAndCleanup(false);
}

void MenuManager::show(unsigned id)
{
    if (mBottomSceneMenu) mBottomSceneMenu->update();
    MenuScene* panel = menuById(id);
    engine::Node* container = m_panelLayer;
    if (!panel || !container) return;
    panel->show();
    // With panels stacked the shade is already on the layer and stays, at order 0 under the
    // panel's 1.
    if (!m_shade->getParent()) container->addChild(m_shade, 0, kShadeTag);
    // The panel shown so far only leaves the screen; the battle stays frozen under the new one.
    if (engine::Node* shown = container->getChildByTag(kPanelTag))
        shown->removeFromParentAndCleanup(false);
    container->addChild(panel, 1, kPanelTag);
    MenuContainer::push(id);
}

void MenuManager::hide()
{
    // The id must be off the stack before `panel->hide()`, which thaws the battle only if the
    // stack is empty.
    const std::optional<unsigned> id = MenuContainer::pop();
    if (!id) return;
    if (MenuScene* panel = menuById(*id)) {
        panel->hide();
        panel->removeFromParentAndCleanup(false);
    }
    if (MenuContainer::isEmpty()) {
        m_shade->removeFromParentAndCleanup(false);
        return;
    }
    // `show` pushes the id itself, so it is popped first or it would be stacked twice. From ids 0
    // and 1, closing pops 1, then pops 0 and pushes it again, which leaves just 0.
    show(*MenuContainer::pop());
}
