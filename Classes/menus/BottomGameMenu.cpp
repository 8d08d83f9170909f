/*
 * Extends the common bar with a button that opens the leaderboard.
 */
#include "menus/BottomGameMenu.h"

#include "shell/ScoreUtility.h"

BottomGameMenu* BottomGameMenu::create(engine::Node* parent)
{
    return engine::createAutoreleased<BottomGameMenu>(parent);
}

bool BottomGameMenu::init(engine::Node* parent)
{
    if (!BottomMenu::init(parent)) return false;
    // A host without a leaderboard still gets a complete common bar, so this counts as success.
    if (!ScoreUtility::isLeaderboardAvailable()) return true;
    addLinkItem("leaderboard.png", selectorOf(&BottomGameMenu::showLeaderboard));
    return true;
}

void BottomGameMenu::showLeaderboard(engine::Object*) { ScoreUtility::showLeaderboard(); }
