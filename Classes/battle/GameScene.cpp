#include "battle/GameScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/BattleHud.h"
#include "battle/BattleScene.h"
#include "battle/BattleWorld.h"
#include "battle/CollisionDetector.h"
#include "battle/FirstBattleHints.h"
#include "battle/LevelLoader.h"
#include "battle/SpeedButton.h"
#include "battle/Turret.h"
#include "battle/Wall.h"
#include "db/LocalRecords.h"
#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "magic/GameSceneMagicMenu.h"
#include "magic/Magic.h"
#include "magic/MagicManager.h"
#include "magic/MagicShield.h"
#include "magic/MagicMenuItem.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"
#include "shell/AdsUtility.h"
#include "shell/Button.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SceneRouter.h"
#include "shell/ScoreUtility.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "shell/TiledSpriteButton.h"

namespace {

constexpr const char* kBackground = "game_background.png";
const std::string kClockKey = "battle.clock";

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

engine::Scene* BattleScene::make()
{
    return GameScene::scene();
}

void BattleScene::prefetchPictures()
{
    GameScene::prefetchPictures();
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
std::int64_t GameScene::getStage() const { return m_world ? m_world->getStage() : 0; }
void GameScene::setStage(std::int64_t stage) { if (m_world) m_world->setStage(stage); }
int GameScene::getKills() const { return m_world ? m_world->getKills() : 0; }
void GameScene::setKills(int kills) { if (m_world) m_world->setKills(kills); }
std::int64_t GameScene::getLevelScore() const { return m_world ? m_world->getLevelScore() : 0; }
void GameScene::setLevelScore(std::int64_t levelScore) { if (m_world) m_world->setLevelScore(levelScore); }
int GameScene::getLife() const { return m_world ? m_world->getLife() : 0; }
void GameScene::setLife(int life) { if (m_world) m_world->setLife(life); }
std::int64_t GameScene::getTotalScore() const { return m_world ? m_world->getTotalScore() : 0; }
void GameScene::setTotalScore(std::int64_t totalScore) { if (m_world) m_world->setTotalScore(totalScore); }

// The order matters: the battle area depends on the wall, and enemies read the turret.
void GameScene::startLevel()
{
    AdsUtility::initInterstitials();
    initComponentsGameScene();

    m_world = BattleWorld::create(this);
    m_world->setWall(Wall::create(m_world, GlobalUtility::applyDimensionWidth(55)));
    MenuManager::initialize(
        {this, getLayer(LayerMenu), [this] { return summary(); }, [this] { replay(); }, [this] { relabel(); }});
    m_world->startSpells();
    GameSceneMagicMenu::create(m_world);
    CollisionDetector::initialize(m_world);
    addBackground();
    m_world->setTurret(Turret::create(m_world, {0, GlobalUtility::screenHeight() * 0.5f}));
    addPauseButton(); // before the waves: their lanes keep clear of it and of the HUD
    m_hud = BattleHud::create(m_world);
    LevelLoader::load(m_world, m_world->turretFigures());
    preloadEffects();
    addFirstBattleHints();
    // Game time in play: panels freeze this timer with the rest of the battle.
    m_playSeconds = 0;
    schedule(kClockKey, [this](float dt) { m_playSeconds += dt; });
}

namespace {

// The size a picture is kept at: as drawn for those drawn much smaller than their file, the
// file's own otherwise. A prefetch asks for the same, so that its decoding is the one used.
engine::Size keptSize(ResourceId id)
{
    if (id == ResourceMagicShield) return MagicShield::drawnSheetSize();
    if (id == ResourceWall) return Wall::drawnSize();
    return {};
}

} // namespace

void GameScene::prefetchPictures()
{
    engine::TextureCache& cache = engine::TextureCache::instance();
    cache.prefetch(kBackground, GlobalUtility::screenSize());
    // The largest first, as they take the longest to decode.
    for (ResourceId id : {ResourceMagicShield, ResourceExplosionIce, ResourceExplosion2, ResourceExplosion, ResourceWall,
                          ResourceMagicAimStrike, ResourceMagicAimStop, ResourceMagicEffectStop, ResourcePause, ResourceSpeed,
                          ResourceStatusBarTank, ResourceCoin, ResourceExplosionShield}) {
        if (ResourceItem* item = ResourceContainer::resourceById(id)) cache.prefetch(item->getName(), keptSize(id));
    }
    // The sheets of the spell buttons, the bars and the HUD's buttons, and the refill picture.
    for (const char* picture : {"magic_buttons.png", "bars.png", "upgrade_menu_items.png", "magic_energy.png"})
        cache.prefetch(picture);
    Turret::prefetchPictures();
    LevelLoader::prefetchPictures();
}

// The pictures of kills, hits and spells load before the first frame: loading one mid-battle
// makes a frame of play slow.
void GameScene::preloadEffects()
{
    for (ResourceId id : {ResourceExplosion, ResourceExplosion2, ResourceExplosionIce, ResourceExplosionShield,
                          ResourceMagicAimStrike, ResourceMagicAimStop, ResourceMagicEffectStop, ResourceMagicShield}) {
        if (ResourceItem* item = ResourceContainer::resourceById(id))
            engine::TextureCache::instance().addImage(item->getName(), keptSize(id));
    }
}

// Only the very first battle teaches; a replay of it is a second battle, as the value read
// changes at once. The file is written behind the battle's first frames, which a synced
// write would hold up by as much as the disk lags: a run ended before it lands only shows
// the hints once more.
void GameScene::addFirstBattleHints()
{
    m_hints = nullptr;
    if (!SettingsManager::prefsById(PrefFirstPlay)) return;
    SettingsManager::setPrefsById(PrefFirstPlay, false, SettingsManager::Write::InBackground);
    m_hints = FirstBattleHints::create(this);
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

std::vector<engine::Rect> GameScene::buttonBoxes() const
{
    std::vector<engine::Rect> boxes;
    for (int tag : {LayerStatus, LayerMenu}) {
        engine::Node* layer = getLayer(tag);
        if (!layer) continue;
        for (const engine::Ref<engine::Node>& child : layer->getChildren()) {
            if (auto* button = dynamic_cast<Button*>(child.get()); button && button->isVisible())
                boxes.push_back(button->rect());
        }
    }
    return boxes;
}

bool GameScene::enemyBulletsFly() const
{
    engine::Node* layer = getLayer(LayerEnemyBullet);
    return layer && !layer->getChildren().empty();
}

// At the screen's size and without blending: it covers the whole screen every frame. As a
// backdrop it leaves out what the opaque wall, enemies and buttons drawn over it hide.
void GameScene::addBackground()
{
    engine::Texture2D* picture = engine::TextureCache::instance().addImage(kBackground, GlobalUtility::screenSize());
    if (!picture) return;
    engine::Sprite* background = engine::Sprite::createWithTexture(picture);
    background->setBlendMode(engine::BlendMode::Opaque);
    background->setBackdrop(true);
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
    addSpeedButton(button->getPosition());
}

// Left of the pause button, with a small gap.
void GameScene::addSpeedButton(engine::Vec2 pausePosition)
{
    SpeedButton* speed = SpeedButton::create();
    if (!speed) return;
    speed->setPosition(pausePosition.x - speed->getContentSize().width - GlobalUtility::applyDimension(4), pausePosition.y);
    registerTouchArea(speed);
    addChildByTag(LayerMenu, speed);
}

void GameScene::pause(engine::Object*)
{
    MenuManager::showMenu(MenuPause);
}

void GameScene::updateStatistics(int coins)
{
    if (!m_world) return;
    const bool last = m_world->countKill(coins);
    if (m_hud) m_hud->showCoins(m_world->getLevelScore());
    if (!last) return;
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
    if (!m_world || !m_world->isPlaying()) return; // a stage ends once
    m_world->complete(status);
    LocalRecords::stageEnded({getStage(), status == GameStatusWon, getKills(), getLevelScore(),
                              std::int64_t(m_playSeconds * 1000 + 0.5)});
}

StageSummary GameScene::summary() const
{
    return {getStage(), getKills(), getLife(), getLevelScore()};
}

void GameScene::replay()
{
    reset();
    startLevel();
}

void GameScene::relabel()
{
    if (m_hud) m_hud->relabel();
    if (m_hints) m_hints->relabel();
}

void GameScene::reset()
{
    resetTouches();
    if (m_world) m_world->clearSpellsAndLists();
    clearTouchAreas();
    setPressedTouchArea(nullptr);
    m_armedMagic = nullptr;
    removeAllChildrenWithCleanup(true);
    m_hud = nullptr;
    m_hints = nullptr;
    LevelLoader::unload();
    if (m_world) m_world->tearDown();
    m_world = nullptr;
    stopAllActions();
    unscheduleAllSelectors();
}

// The HUD lies in two bands, one along the bottom edge and one along the top: the field is
// what lies between them, so whatever a band gains (a button, a label) shrinks it.
engine::Rect GameScene::getBattleArea() const
{
    Wall* wall = getWall();
    const float x = wall ? wall->getPosition().x + wall->getContentSize().width : 0;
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
    for (const engine::Ref<Button>& button : getTouchAreas()) {
        if (button->getParent() && button->isVisible()) boxes.push_back(button->visibleWorldBox());
    }
    return boxes;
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
    armMagic(nullptr);
    if (Button* pressed = getPressedTouchArea()) {
        setPressedTouchArea(nullptr);
        pressed->cancel();
    }
}

void GameScene::activateDelegates()
{
    m_active = true;
    if (m_hints) m_hints->setSuspended(false);
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, 0, true);
    Scene::activateDelegates();
}

void GameScene::deactivateDelegates()
{
    m_active = false;
    if (m_hints) m_hints->setSuspended(true);
    engine::Director::instance().getTouchDispatcher().removeDelegate(this);
    Scene::deactivateDelegates();
}

bool GameScene::touchBegan(engine::Touch* touch)
{
    const bool takenByArea = Scene::touchBegan(touch);
    if (!isOneTouch()) return takenByArea;
    const engine::Vec2 location = touch->getLocation();
    m_pressLeftItsButton = false;
    Turret* turret = getTurret();
    if (!takenByArea && m_armedMagic) {
        m_armedMagic->addAim(); // this press aims the armed spell instead of the turret
    } else if (!takenByArea && turret) {
        turret->startFire(location);
    }
    if (Magic* magic = getMagic()) magic->updateAimPosition(location);
    return true;
}

void GameScene::touchMoved(engine::Touch* touch)
{
    const engine::Vec2 location = touch->getLocation();
    if (Button* pressed = getPressedTouchArea(); pressed && !pressed->containsPoint(location)) m_pressLeftItsButton = true;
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
    Button* pressed = getPressedTouchArea();
    if (Turret* turret = getTurret(); turret && !pressed) turret->stopFire();
    Scene::touchEnded(touch);
    Magic* magic = getMagic();
    if (!magic) return;
    setMagic(nullptr);
    // A tap on a spell that is aimed arms it, and a second tap disarms it; nothing is paid. A
    // drag off the button and back only takes the spell back.
    const bool tapOnItsButton = pressed && pressed == MagicManager::getMagicMenuItem(magic) && !m_pressLeftItsButton;
    if (tapOnItsButton && magic->getAim()) {
        magic->cancelMagic();
        armMagic(magic == m_armedMagic ? nullptr : magic);
        return;
    }
    magic->removeAim();
    setMagic(magic); // the payment reads the battle's current spell
    MagicManager::cast(magic);
    setMagic(nullptr);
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
    if (getGameStatus() != GameStatusPlaying) {
        MenuManager::hideMenu();
        SceneRouter::go(SceneId::Skills);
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
