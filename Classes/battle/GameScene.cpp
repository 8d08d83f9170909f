#include "battle/GameScene.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleHud.h"
#include "battle/CollisionDetector.h"
#include "battle/LevelLoader.h"
#include "battle/Turret.h"
#include "battle/Wall.h"
#include "db/DBManager.h"
#include "db/ProgressLimits.h"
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
// Design points kept clear between the free field and the HUD around it.
constexpr float kFieldGap = 3;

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

bool GameScene::init()
{
    if (!Scene::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    return true;
}

Magic* GameScene::getMagic() const { return m_magic; }
void GameScene::setMagic(Magic* magic) { m_magic = magic; }
Wall* GameScene::getWall() const { return m_wall; }
void GameScene::setWall(Wall* wall) { m_wall = wall; }
Turret* GameScene::getTurret() const { return m_turret; }
void GameScene::setTurret(Turret* turret) { m_turret = turret; }
float GameScene::getEnergyBarHeight() const { return m_energyBarHeight; }
float GameScene::getEnergyBarY() const { return m_energyBarY; }
GameStatus GameScene::getGameStatus() const { return m_gameStatus; }
void GameScene::setGameStatus(GameStatus status) { m_gameStatus = status; }
bool GameScene::getActive() const { return m_active; }
void GameScene::setActive(bool active) { m_active = active; }
std::int64_t GameScene::getStage() const { return m_stage; }
void GameScene::setStage(std::int64_t stage) { m_stage = stage; }
int GameScene::getKills() const { return m_kills; }
void GameScene::setKills(int kills) { m_kills = kills; }
std::int64_t GameScene::getLevelScore() const { return m_levelScore; }
void GameScene::setLevelScore(std::int64_t levelScore) { m_levelScore = levelScore; }
int GameScene::getLife() const { return m_life; }
void GameScene::setLife(int life) { m_life = life; }
std::int64_t GameScene::getTotalScore() const { return m_totalScore; }
void GameScene::setTotalScore(std::int64_t totalScore) { m_totalScore = totalScore; }

// The order matters: the battle area depends on the wall, and enemies read the turret.
void GameScene::startLevel()
{
    setGameStatus(GameStatusPlaying);
    AdsUtility::initInterstitials();
    initComponentsGameScene();

    // Read once: the stage's end writes this snapshot back without asking the database again.
    m_status = DBManager::fetchStatus();
    m_stage = m_status ? m_status->getLevel() : 0;
    m_kills = 0;
    m_levelScore = 0;
    m_totalScore = 0;

    m_energyBarHeight = GlobalUtility::applyDimension(10);
    m_energyBarY = GlobalUtility::applyDimension(5);
    m_wall = Wall::create(this, GlobalUtility::applyDimensionWidth(55));
    MenuManager::initialize(this);
    MagicManager::initialize(this);
    GameSceneMagicMenu::create(this);
    CollisionDetector::initialize(this);
    addBackground();
    m_turret = Turret::create(this, {0, GlobalUtility::screenHeight() * 0.5f});
    addPauseButton(); // before the waves: their lanes keep clear of it and of the HUD
    m_hud = BattleHud::create(this);
    LevelLoader::load(this);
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
    if (engine::Node* layer = getLayer(tag)) layer->addChild(node);
}

void GameScene::addChildByTag(int tag, int subTag, engine::Node* node)
{
    engine::Node* layer = getLayer(tag);
    if (engine::Node* subLayer = layer ? layer->getChildByTag(subTag) : nullptr) subLayer->addChild(node);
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
    m_pauseButton = button;
}

void GameScene::pause(engine::Object*)
{
    MenuManager::showMenu(MenuPause);
}

void GameScene::updateStatistics(int coins)
{
    // Kills after the stage's end (bullets still in flight while the wall falls) count nothing:
    // the stage's coins were saved already.
    if (m_gameStatus != GameStatusPlaying) return;
    ++m_kills;
    m_levelScore = ProgressLimits::addCapped(m_levelScore, coins + (coins == 0 ? 0 : m_stage / coins), ProgressLimits::kMaxCoins);
    if (m_hud) m_hud->showCoins(m_levelScore);
    if (m_kills < LevelLoader::totalEnemies()) return;
    ScoreUtility::submitScore();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kWinDelay),
        engine::CallFunc::create([this] { gameWin(); }, this),
    }));
}

void GameScene::gameWin()
{
    // The wall may have fallen during the second after the last kill: that stage is lost.
    if (m_gameStatus != GameStatusPlaying) return;
    gameComplete(GameStatusWon);
    MenuManager::showMenu(MenuComplete);
    AdsUtility::showInterstitials();
}

void GameScene::gameComplete(GameStatus status)
{
    if (m_gameStatus != GameStatusPlaying) return; // a stage ends once
    setGameStatus(status);
    DBStatus* record = m_status;
    const float energy = m_wall ? m_wall->getEnergy() : 0;
    m_life = energy > 0 ? static_cast<int>(m_wall->getEnergyLeft() / energy * 100) : 0;
    m_totalScore = ProgressLimits::addCapped(record ? record->getCoins() : 0, m_levelScore, ProgressLimits::kMaxCoins);
    if (!record) return; // the database has already reported why it cannot be read
    if (m_gameStatus == GameStatusWon) record->setLevel(std::min(m_stage + 1, ProgressLimits::kMaxStage));
    record->setCoins(m_totalScore);
    DBManager::saveStatus(record);
}

void GameScene::replay()
{
    reset();
    startLevel();
}

void GameScene::reset()
{
    resetTouches();
    MagicManager::cleanup();
    CollisionDetector::cleanup();
    clearTouchAreas();
    setPressedTouchArea(nullptr);
    m_magic = nullptr;
    m_armedMagic = nullptr;
    removeAllChildrenWithCleanup(true);
    m_pauseButton = nullptr;
    m_hud = nullptr;
    if (m_wall) m_wall->cleanup();
    m_wall = nullptr;
    if (m_turret) m_turret->cleanup();
    m_turret = nullptr;
    stopAllActions();
    unscheduleAllSelectors();
}

// The HUD lies in two bands, one along the bottom edge and one along the top: the field is
// what lies between them, so whatever a band gains (a button, a label) shrinks it.
engine::Rect GameScene::getBattleArea() const
{
    const float x = m_wall ? m_wall->getPosition().x + m_wall->getContentSize().width : 0;
    const float middle = GlobalUtility::screenHeight() * 0.5f;
    float bottom = 0;
    float top = GlobalUtility::screenHeight() - GlobalUtility::heightAds();
    for (const engine::Rect& box : hudBoxes()) {
        if (box.midY() < middle) {
            bottom = std::max(bottom, box.maxY());
        } else {
            top = std::min(top, box.minY());
        }
    }
    const float gap = GlobalUtility::applyDimension(kFieldGap);
    bottom = std::ceil(bottom + gap);
    top = std::floor(top - gap);
    return {x, bottom, GlobalUtility::screenWidth() - x, std::max(top - bottom, 0.f)};
}

std::vector<engine::Rect> GameScene::hudBoxes() const
{
    std::vector<engine::Rect> boxes;
    if (engine::Node* status = getLayer(LayerStatus)) {
        for (const engine::Ref<engine::Node>& node : status->getChildren()) {
            if (node->isVisible()) boxes.push_back(node->visibleWorldBox());
        }
    }
    if (m_pauseButton) boxes.push_back(m_pauseButton->visibleWorldBox());
    return boxes;
}

void GameScene::stopActions()
{
    resetTouches();
    if (m_turret && m_turret->getIsInAction()) m_turret->stopFire();
    if (m_magic) {
        m_magic->cancelMagic();
        m_magic = nullptr;
    }
    armMagic(nullptr);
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
    m_pressLeftItsButton = false;
    if (!takenByArea && m_armedMagic) {
        m_armedMagic->addAim(); // this press aims the armed spell instead of the turret
    } else if (!takenByArea && m_turret) {
        m_turret->startFire(location);
    }
    if (m_magic) m_magic->updateAimPosition(location);
    return true;
}

void GameScene::touchMoved(engine::Touch* touch)
{
    const engine::Vec2 location = touch->getLocation();
    if (Button* pressed = getPressedTouchArea(); pressed && !pressed->containsPoint(location)) m_pressLeftItsButton = true;
    if (!getPressedTouchArea() && m_turret && m_turret->getIsInAction()) m_turret->updatePosition(location);
    if (m_magic) {
        m_magic->updateAimPosition(location);
        // The pressed touch area is the spell's button, which lights while the finger is on it.
        if (auto* button = dynamic_cast<MagicMenuItem*>(getPressedTouchArea())) button->updateActive(location);
    }
    Scene::touchMoved(touch);
}

void GameScene::touchEnded(engine::Touch* touch)
{
    Button* pressed = getPressedTouchArea();
    if (!pressed && m_turret) m_turret->stopFire();
    Scene::touchEnded(touch);
    if (!m_magic) return;
    Magic* magic = m_magic;
    m_magic = nullptr;
    // A tap on a spell that is aimed arms it, and a second tap disarms it; nothing is paid. A
    // drag off the button and back only takes the spell back.
    const bool tapOnItsButton = pressed && pressed == MagicManager::getMagicMenuItem(magic) && !m_pressLeftItsButton;
    if (tapOnItsButton && magic->getAim()) {
        magic->cancelMagic();
        armMagic(magic == m_armedMagic ? nullptr : magic);
        return;
    }
    m_magic = magic; // the cast reads the scene's current spell
    magic->removeAim();
    m_magic = nullptr;
    armMagic(nullptr);
}

void GameScene::armMagic(Magic* magic)
{
    if (m_armedMagic) {
        if (MagicMenuItem* button = MagicManager::getMagicMenuItem(m_armedMagic)) button->setArmed(false);
    }
    m_armedMagic = magic;
    if (magic) {
        if (MagicMenuItem* button = MagicManager::getMagicMenuItem(magic)) button->setArmed(true);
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
    if (m_gameStatus != GameStatusPlaying) {
        MenuManager::hideMenu();
        engine::Director::instance().replaceScene(SkillsScene::scene());
        return;
    }
    if (m_armedMagic && MenuContainer::isEmpty()) {
        armMagic(nullptr);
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
