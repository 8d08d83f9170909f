/*
 * Keeps one program-wide stack of ids, its top at the vector's back; a repeated id is pushed as it
 * comes, without a check.
 */
#include "menus/MenuContainer.h"

std::vector<unsigned> MenuContainer::mMenus;

void MenuContainer::push(unsigned id) { mMenus.push_back(id); }

std::optional<unsigned> MenuContainer::pop()
{
    if (mMenus.empty()) return std::nullopt;
    unsigned id = mMenus.back();
    mMenus.pop_back();
    return id;
}

bool MenuContainer::isEmpty() { return mMenus.empty(); }
void MenuContainer::reset() { mMenus.clear(); }
const std::vector<unsigned>& MenuContainer::ids() { return mMenus; }
