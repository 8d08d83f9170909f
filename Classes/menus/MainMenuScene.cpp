#include "menus/MainMenuScene.h"

#include "menus/SettingsPanel.h"

#include <algorithm>

#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "shell/AdsUtility.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SceneRouter.h"
#include "shell/SettingsManager.h"
#include "shell/SoundId.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "shell/URLUtility.h"

namespace {
// The column of title buttons is centred this many button heights above the bottom edge.
constexpr float kColumnHeightInButtons = 1.8f;
// The line under the painted name: its middle and height as shares of the screen, cold cyan.
constexpr engine::Vec2 kTaglineMiddle{0.55f, 0.675f};
constexpr float kTaglineHeight = 15.0f / 360.0f;
constexpr engine::Color3B kTaglineColor{200, 246, 255};

// The link a title button opens, by button id; null for a button that opens none.
const char* linkOfButton(std::uint32_t id)
{
    switch (id) {
    case 1: return "rateIt";
    case 2: return "moreGames";
    default: return nullptr;
    }
}

// The title buttons without those whose link the host does not offer.
MenuLayer::MenuItems shownButtons(const MenuLayer::MenuItems& buttons)
{
    MenuLayer::MenuItems shown;
    for (const auto& button : buttons) {
        const char* link = linkOfButton(button->getId());
        if (!link || URLUtility::isAvailable(link)) shown.push_back(button);
    }
    return shown;
}
} // namespace

MenuLayer::MenuItems MainMenuScene::mButtons;

engine::Scene* MainMenuScene::scene()
{
    SoundManager::playMusic(SoundMusicMenu);
    engine::Scene* scene = engine::Scene::create();
    if (auto* layer = engine::createAutoreleased<MainMenuScene>()) scene->addChild(layer);
    return scene;
}

bool MainMenuScene::init()
{
    if (!MenuLayer::init()) return false;
    setKeypadEnabled(true);

    // Kept at the size it is drawn: the file is made for the largest screens.
    engine::Sprite* background = engine::Sprite::createWithTexture(engine::TextureCache::instance().addImage(
        ResourceContainer::resourceById(ResourceMainMenuBackground)->getName(), GlobalUtility::screenSize()));
    SpriteUtility::sizeSprite(background, GlobalUtility::screenSize());
    addChild(background, 0);
    addTagline();

    if (mButtons.empty()) {
        mButtons = {
            MenuItem::create(0, "menu_start.png", "menu_start_selected.png",
                             selectorOf(&MainMenuScene::startGame)),
            MenuItem::create(1, "menu_rate.png", "menu_rate_selected.png",
                             selectorOf(&MainMenuScene::rate)),
            MenuItem::create(2, "menu_more_games.png", "menu_more_games_selected.png",
                             selectorOf(&MainMenuScene::moreGames)),
        };
    }
    // Under the column, so that the column stands where it always did.
    static const MenuItems settings = {
        MenuItem::create(3, "menu_start.png", "menu_start_selected.png", selectorOf(&MainMenuScene::settings)),
    };
    settings.front()->setWordKey("button.settings");
    ResourceItem* sheet = ResourceContainer::resourceById(ResourceMainMenu);
    m_menu = initMenu(sheet->getName(), shownButtons(mButtons), sheet->getSize());
    if (m_menu) {
        m_menu->alignItemsVerticallyWithPadding(GlobalUtility::applyDimension(0));
        const float buttonHeight = m_menu->getChildren().front()->getContentSize().height;
        m_menu->setPosition(m_menu->getPosition().x, kColumnHeightInButtons * buttonHeight);
        addChild(m_menu, 1);
        if ((m_settingsMenu = initMenu(sheet->getName(), settings, sheet->getSize()))) {
            const float columnBottom = m_menu->getPosition().y + m_menu->getChildren().back()->getPosition().y;
            m_settingsMenu->setPosition(m_menu->getPosition().x, columnBottom - buttonHeight);
            addChild(m_settingsMenu, 1);
        }
    }

    m_bottomMenu = BottomGameMenu::create(this);
    return true;
}

void MainMenuScene::addTagline()
{
    const engine::Size screen = GlobalUtility::screenSize();
    engine::Label* tagline = FontUtility::create("title.tagline", kTaglineHeight * screen.height);
    if (!tagline) return;
    tagline->setOutline(std::max(1, int(0.1f * tagline->getFontSize())));
    tagline->setFontColor(kTaglineColor);
    tagline->setAnchorPoint({0.5f, 0.5f});
    tagline->setPosition(kTaglineMiddle.x * screen.width, kTaglineMiddle.y * screen.height);
    addChild(tagline, 0);
}

void MainMenuScene::startGame(engine::Object*)
{
    // The first battle itself marks the first play as done, once it has read it for its hints.
    if (SettingsManager::prefsById(PrefFirstPlay)) {
        SceneRouter::go(SceneId::Battle);
        return;
    }
    SceneRouter::go(SceneId::Skills);
}

void MainMenuScene::rate(engine::Object*) { URLUtility::rateIt(); }
// The title's words were drawn in the old language: it is made again.
void MainMenuScene::settings(engine::Object*) { SettingsPanel::open([] { SceneRouter::go(SceneId::Title); }); }
void MainMenuScene::moreGames(engine::Object*) { URLUtility::moreGames(); }

void MainMenuScene::keyBackClicked() { engine::Director::instance().end(); }

void MainMenuScene::onEnterTransitionDidFinish()
{
    MenuLayer::onEnterTransitionDidFinish();
    AdsUtility::hideBanner();
}

void MainMenuScene::cleanup()
{
    m_bottomMenu.reset();
    MenuLayer::cleanup();
}
