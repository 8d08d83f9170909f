#include <filesystem>
#include <string>

#include "MenuTest.h"

#include "battle/GameScene.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"

namespace {

// Pictures of the title screen and of each panel over a battle, for looking at by eye; they
// land in the build folder.
class PanelScreenshotTest : public MenuTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    engine::Size surfaceSize() const override { return GetParam(); }

    void shoot(const std::string& name)
    {
        stepFrames(2);
        const std::filesystem::path file = screensFolder(STONEWATCH_SCREENSHOT_DIR) / screenFile(name, GetParam());
        EXPECT_TRUE(screenshot(file.string())) << file;
    }
};

TEST_P(PanelScreenshotTest, TitleAndPanels)
{
    runLayer(engine::createAutoreleased<MainMenuScene>());
    shoot("title");

    runScene(GameScene::scene());
    stepSeconds(4); // the first enemies walk in
    auto* battle = dynamic_cast<GameScene*>(runningLayer());
    ASSERT_NE(battle, nullptr);
    battle->setKills(12);
    battle->setLife(85);
    battle->setLevelScore(40);
    const char* names[] = {"pause", "complete", "failed"};
    for (unsigned id : {MenuPause, MenuComplete, MenuGameOver}) {
        MenuManager::showMenu(id);
        shoot(names[id]);
        MenuManager::hideMenu();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelScreenshotTest,
                         ::testing::Values(engine::Size{1280, 720}, engine::Size{800, 480}, engine::Size{1920, 1080}));

} // namespace
