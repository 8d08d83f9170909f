#include "battle/GameScene.h"

#include "battle/BattleWorld.h"
#include "battle/CollisionDetector.h"
#include "battle/LevelLoader.h"
#include "battle/Turret.h"
#include "battle/Wall.h"
#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "magic/GameSceneMagicMenu.h"
#include "magic/Magic.h"
#include "magic/MagicManager.h"
#include "magic/MagicMenuItem.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"
#include "shell/AdsUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/ScoreUtility.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "shell/TiledSpriteButton.h"
#include "upgrade/SkillsScene.h"

namespace {

constexpr int kLayerCount = LayerMenu + 1;
constexpr int kEnemySubLayerCount = EnemyLayerBar + 1;
constexpr float kWinDelay = 1.0f;

} // namespace

engine::Scene* GameScene::scene()
{
    SoundManager::playMusic(SoundMusicGame);
    engine::Scene* scene = engine::Scene::create();
    if (GameScene* layer = create()) scene->addChild(layer);
    return scene;
}

GameScene* GameScene::create()
{
    GameScene* scene = engine::createAutoreleased<GameScene>();
    if (scene) scene->startLevel();
    return scene;
}

GameScene::~GameScene() = default;

bool GameScene::init()
{
    if (!Scene::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    return true;
}

Magic* GameScene::getMagic() const { return m_world ? m_world->getMagic() : nullptr; }
void GameScene::setMagic(Magic* magic) { if (m_world) m_world->setMagic(magic); }
Wall* GameScene::getWall() const { return m_world ? m_world->getWall() : nullptr; }
Turret* GameScene::getTurret() const { return m_world ? m_world->getTurret() : nullptr; }
float GameScene::getEnergyBarHeight() const { return m_world ? m_world->getEnergyBarHeight() : 0; }
float GameScene::getEnergyBarY() const { return m_world ? m_world->getEnergyBarY() : 0; }
GameStatus GameScene::getGameStatus() const { return m_world ? m_world->getGameStatus() : GameStatusPlaying; }
void GameScene::setGameStatus(GameStatus status) { if (m_world) m_world->setGameStatus(status); }
bool GameScene::getActive() const { return m_active; }
void GameScene::setActive(bool active) { m_active = active; }
int GameScene::getStage() const { return m_world ? m_world->getStage() : 0; }
void GameScene::setStage(int stage) { if (m_world) m_world->setStage(stage); }
int GameScene::getKills() const { return m_world ? m_world->getKills() : 0; }
void GameScene::setKills(int kills) { if (m_world) m_world->setKills(kills); }
int GameScene::getLevelScore() const { return m_world ? m_world->getLevelScore() : 0; }
void GameScene::setLevelScore(int levelScore) { if (m_world) m_world->setLevelScore(levelScore); }
int GameScene::getLife() const { return m_world ? m_world->getLife() : 0; }
void GameScene::setLife(int life) { if (m_world) m_world->setLife(life); }
int GameScene::getTotalScore() const { return m_world ? m_world->getTotalScore() : 0; }
void GameScene::setTotalScore(int totalScore) { if (m_world) m_world->setTotalScore(totalScore); }

// The order matters: the battle area depends on the wall, and enemies read the turret.
void GameScene::startLevel()
{
    AdsUtility::initInterstitials();
    initComponentsGameScene();

    m_world = BattleWorld::create(this);
    m_world->setWall(Wall::create(m_world, GlobalUtility::applyDimensionWidth(55)));
    MenuManager::initialize(this);
    m_world->startSpells();
    GameSceneMagicMenu::create(m_world);
    CollisionDetector::initialize(m_world);
    addBackground();
    m_world->setTurret(Turret::create(m_world, {0, GlobalUtility::screenHeight() * 0.5f}));
    LevelLoader::load(m_world, m_world->turretFigures());
    addPauseButton();
}

void GameScene::initComponentsGameScene()
{
    for (int tag = 0; tag < kLayerCount; ++tag) {
        engine::Node* layer = engine::Node::create();
        addChild(layer, tag, tag);
        if (tag != LayerEnemy) continue;
        for (int subTag = 0; subTag < kEnemySubLayerCount; ++subTag)
            layer->addChild(engine::Node::create(), subTag, subTag);
    }
}

void GameScene::addChildByTag(int tag, engine::Node* node)
{
    if (m_world) m_world->addChildByTag(tag, node);
}

void GameScene::addChildByTag(int tag, int subTag, engine::Node* node)
{
    if (m_world) m_world->addChildByTag(tag, subTag, node);
}

engine::Node* GameScene::getLayer(int tag) const
{
    return getChildByTag(tag);
}

void GameScene::addBackground()
{
    engine::Sprite* background = engine::Sprite::create("game_background.png");
    SpriteUtility::sizeSprite(background, GlobalUtility::screenSize());
    addChildByTag(LayerBackground, background);
}

void GameScene::addPauseButton()
{
    ResourceItem* item = ResourceContainer::resourceById(ResourcePause);
    TiledSpriteButton* button = TiledSpriteButton::create(item->getName(), 2, 1, item->getSize(), this,
                                                          selectorOf(&GameScene::pause));
    if (!button) return; // a missing picture leaves the back key as the way to pause
    const engine::Size size = button->getContentSize();
    button->setPosition(GlobalUtility::screenWidth() - size.width, GlobalUtility::screenHeight() - size.height);
    registerTouchArea(button);
    addChildByTag(LayerMenu, button);
}

void GameScene::pause(engine::Object*)
{
    MenuManager::showMenu(MenuPause);
}

void GameScene::updateStatistics(int coins)
{
    if (!m_world || !m_world->countKill(coins)) return;
    if (m_world->getKills() < LevelLoader::totalEnemies()) return;
    ScoreUtility::submitScore();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kWinDelay),
        engine::CallFunc::create([this] { gameWin(); }, this),
    }));
}

void GameScene::gameWin()
{
    // The wall may have fallen during the second after the last kill: that stage is lost.
    if (getGameStatus() != GameStatusPlaying) return;
    gameComplete(GameStatusWon);
    MenuManager::showMenu(MenuComplete);
    AdsUtility::showInterstitials();
}

void GameScene::gameComplete(GameStatus status)
{
    if (m_world) m_world->complete(status);
}

void GameScene::replay()
{
    reset();
    startLevel();
}

void GameScene::reset()
{
    resetTouches();
    if (m_world) m_world->clearSpellsAndLists();
    clearTouchAreas();
    setPressedTouchArea(nullptr);
    removeAllChildrenWithCleanup(true);
    LevelLoader::unload();
    if (m_world) m_world->tearDown();
    m_world = nullptr;
    stopAllActions();
    unscheduleAllSelectors();
}

engine::Rect GameScene::getBattleArea() const
{
    return m_world ? m_world->getBattleArea() : engine::Rect();
}

void GameScene::stopActions()
{
    resetTouches();
    Turret* turret = getTurret();
    if (turret && turret->getIsInAction()) turret->stopFire();
    if (Magic* magic = getMagic()) {
        magic->cancelMagic();
        setMagic(nullptr);
    }
    if (Button* pressed = getPressedTouchArea()) {
        setPressedTouchArea(nullptr);
        pressed->cancel();
    }
}

void GameScene::activateDelegates()
{
    m_active = true;
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, 0, true);
    Scene::activateDelegates();
}

void GameScene::deactivateDelegates()
{
    m_active = false;
    engine::Director::instance().getTouchDispatcher().removeDelegate(this);
    Scene::deactivateDelegates();
}

bool GameScene::touchBegan(engine::Touch* touch)
{
    const bool takenByArea = Scene::touchBegan(touch);
    if (!isOneTouch()) return takenByArea;
    const engine::Vec2 location = touch->getLocation();
    if (Turret* turret = getTurret(); turret && !takenByArea) turret->startFire(location);
    if (Magic* magic = getMagic()) magic->updateAimPosition(location);
    return true;
}

void GameScene::touchMoved(engine::Touch* touch)
{
    const engine::Vec2 location = touch->getLocation();
    Turret* turret = getTurret();
    if (!getPressedTouchArea() && turret && turret->getIsInAction()) turret->updatePosition(location);
    if (Magic* magic = getMagic()) {
        magic->updateAimPosition(location);
        // The pressed touch area is the spell's button, which lights while the finger is on it.
        if (auto* button = dynamic_cast<MagicMenuItem*>(getPressedTouchArea())) button->updateActive(location);
    }
    Scene::touchMoved(touch);
}

void GameScene::touchEnded(engine::Touch* touch)
{
    if (Turret* turret = getTurret(); turret && !getPressedTouchArea()) turret->stopFire();
    Scene::touchEnded(touch);
    if (Magic* magic = getMagic()) {
        magic->removeAim();
        MagicManager::cast(magic); // the payment reads the battle's current spell
        setMagic(nullptr);
    }
}

void GameScene::touchCancelled(engine::Touch* touch)
{
    stopActions();
    Scene::touchCancelled(touch);
}

void GameScene::registerWithTouchDispatcher()
{
    activateDelegates();
}

void GameScene::keyBackClicked()
{
    if (getGameStatus() != GameStatusPlaying) {
        MenuManager::hideMenu();
        engine::Director::instance().replaceScene(SkillsScene::scene());
        return;
    }
    if (MenuContainer::isEmpty()) {
        MenuManager::showMenu(MenuPause);
        stopActions();
    } else {
        MenuManager::hideMenu();
    }
}

void GameScene::onEnterTransitionDidFinish()
{
    AdsUtility::hideBanner();
    Scene::onEnterTransitionDidFinish();
}

void GameScene::cleanup()
{
    reset();
    Scene::cleanup();
}
