#include "menus/BottomGameMenu.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "shell/ScoreUtility.h"

BottomGameMenu* BottomGameMenu::create(engine::Node* parent)
{
    return engine::createAutoreleased<BottomGameMenu>(parent);
}

bool BottomGameMenu::init(engine::Node* parent)
{
    if (!BottomMenu::init(parent)) return false;
    if (!ScoreUtility::isLeaderboardAvailable()) return true;
    engine::MenuItem* leaderboard =
        linkItem("leaderboard.png", selectorOf(&BottomGameMenu::showLeaderboard));
    engine::MenuItem* shareLinkTwo = getShareLinkTwo();
    leaderboard->setPosition(shareLinkTwo->getPosition().x + shareLinkTwo->getContentSize().width +
                                 0.5f * getMargin(),
                             shareLinkTwo->getPosition().y);
    getMenu()->addChild(leaderboard);
    return true;
}

void BottomGameMenu::showLeaderboard(engine::Object*) { ScoreUtility::showLeaderboard(); }
