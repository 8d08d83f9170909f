/*
 * Keeps a table of picture names and design sizes in which the id is the index. `initialize` fills
 * it through `addItem`, and `resourceById` hands out plain pointers while the table holds the
 * references. After `shutdown` the table is empty and can be filled again.
 */
#include "shell/ResourceContainer.h"

std::vector<engine::Ref<ResourceItem>> ResourceContainer::mResources;

void ResourceContainer::shutdown()
{
    mResources.clear();
}

void ResourceContainer::initialize()
{
    // Any entry counts as filled, so an item added by hand beforehand makes this return without
    // adding the rest.
    if (!mResources.empty()) return;
    addItem(ResourceMainMenu, "main_menu.plist", {200, 50});
    addItem(ResourceMainMenuBackground, "main_menu_background.png");
    addItem(ResourceSound, "sound.png", {75, 40});
    addItem(ResourceButtons, "buttons.plist", {70, 31});
    addItem(ResourceMenuBackground, "menu_background.plist");
    addItem(ResourceExplosion, "explosion.png");
    addItem(ResourceExplosion2, "explosion_2.png");
    addItem(ResourceExplosionIce, "explosion_ice.png");
    addItem(ResourceExplosionShield, "explosion_shield.png");
    addItem(ResourceMagicButtons, "magic_buttons.plist", {50, 50});
    addItem(ResourceMagicAimStrike, "magic_aim_strike.png", {120, 120});
    addItem(ResourceMagicAimStop, "magic_aim_stop.png", {120, 120});
    addItem(ResourceMagicEffectStop, "magic_effect_stop.png");
    addItem(ResourceMagicShield, "magic_shield.png", {100, 400});
    addItem(ResourceWall, "wall.png", {85, 480});
    addItem(ResourceBars, "bars.plist");
    addItem(ResourceUpgradeMenuItems, "upgrade_menu_items.plist", {45, 45});
    addItem(ResourceUpgradeMenuLines, "upgrade_menu_lines.plist");
    addItem(ResourceCoin, "coin.png", {20, 20});
    addItem(ResourcePause, "pause.png", {45, 45});
    addItem(ResourceStatusBarTank, "status_bar_tank.png", {40, 20});
    addItem(ResourceSkillsLine, "skills_line.png", {107, 7});
    addItem(ResourceSpeed, "speed.png", {45, 45});
}

void ResourceContainer::addItem(int id, const char* name, const engine::Size& size)
{
    // Ids may come in any order: id 5 in an empty table grows it to 6 slots, leaving 0 to 4 null.
    // Adding an id again replaces its item.
    if (mResources.size() <= static_cast<std::size_t>(id)) mResources.resize(id + 1);
    mResources[id] = ResourceItem::create(name, size);
}

void ResourceContainer::addItem(int id, const char* name)
{
    addItem(id, name, {});
}

ResourceItem* ResourceContainer::resourceById(int id)
{
    // The sign is tested first, since a negative id cast to std::size_t would become a huge
    // number. An id inside the table whose slot was never filled also gives null.
    bool known = id >= 0 && static_cast<std::size_t>(id) < mResources.size();
    return known ? mResources[id].get() : nullptr;
}
