#include "app/GameApplication.h"

#include <random>

#include "autoplay/AutoPlayer.h"
#include "autoplay/HandFactory.h"
#include "controls/PlayerControls.h"
#include "battle/BattleScene.h"
#include "battle/LevelLoader.h"
#include "battle/PlayedBattle.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Locale.h"
#include "menus/MenuContainer.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"
#include "shell/FontUtility.h"
#include "shell/GameSpeed.h"
#include "shell/GlobalUtility.h"
#include "shell/Language.h"
#include "shell/ResourceContainer.h"
#include "shell/SaveNotice.h"
#include "shell/SaveState.h"
#include "shell/SceneRouter.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"
#include "upgrade/SkillsScene.h"
#include "upgrade/TurretsScene.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60;

/// Ends the touches of a running battle, and pauses it behind its panel unless one is shown.
void pauseRunningBattle()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running || running->getChildren().empty()) return;
    auto* battle = dynamic_cast<PlayedBattle*>(running->getChildren().front().get());
    if (!battle) return;
    if (battle->getActive()) MenuManager::showMenu(MenuPause);
    battle->stopActions();
}

/// Steps of logic this frame: the game speed's in a battle in play, one elsewhere.
int stepsThisFrame()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running || running->getChildren().empty()) return 1;
    auto* battle = dynamic_cast<PlayedBattle*>(running->getChildren().front().get());
    return battle && MenuContainer::isEmpty() ? GameSpeed::current() : 1;
}

/// The settings that act outside the game's own scenes, as stored.
void applyStoredSettings()
{
    engine::Audio& audio = engine::Audio::instance();
    audio.setMusicVolume(float(SettingsManager::numberById(PrefMusicVolume)) / 100);
    audio.setEffectsVolume(float(SettingsManager::numberById(PrefEffectsVolume)) / 100);
    engine::Director& director = engine::Director::instance();
    if (SettingsManager::prefsById(PrefFullscreen) && !director.isFullscreen()) director.setFullscreen(true);
}

} // namespace

void GameApplication::installRoutes()
{
    SceneRouter::setFactory(SceneId::Title, MainMenuScene::scene);
    SceneRouter::setFactory(SceneId::Skills, SkillsScene::scene, SkillsScene::prefetchPictures);
    SceneRouter::setFactory(SceneId::Turrets, TurretsScene::scene, TurretsScene::prefetchPictures);
    SceneRouter::setFactory(SceneId::Battle, BattleScene::make, BattleScene::prefetchPictures);
    // A first play goes from the title straight to its battle, whose pictures are the slowest
    // to decode; a battle's end leads to the skills shop.
    SceneRouter::setNextScreens(SceneId::Title, {SceneId::Battle, SceneId::Skills});
    SceneRouter::setNextScreens(SceneId::Skills, {SceneId::Battle, SceneId::Turrets, SceneId::Title});
    SceneRouter::setNextScreens(SceneId::Turrets, {SceneId::Battle, SceneId::Skills, SceneId::Title});
    SceneRouter::setNextScreens(SceneId::Battle, {SceneId::Skills});
}

GameApplication::GameApplication(const LaunchOptions& options) : m_options(options) {}

GameApplication::~GameApplication() = default;

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    // Effects are decoded as they are preloaded, so the device comes before the sound table.
    engine::Audio::instance().open(m_options.sound);

    director.setStatsFont(engine::FileUtils::fullPathForFilename(FontUtility::kFontFile));
    for (const Manager& manager : managers()) {
        manager.start();
        m_stops.push_back(manager.stop);
    }
    installRoutes();

    SceneRouter::prefetchFrom(SceneId::Title); // decoded while the title is built and shows
    director.runWithScene(SceneRouter::make(SceneId::Title));
    if (m_options.autoplay) {
        // The hand draws from its own generator, so its misses leave the game's shuffles alone.
        const std::uint32_t handSeed = m_options.seed.value_or(std::random_device()());
        m_autoPlayer = std::make_unique<AutoPlayer>(m_options.stages, AutoPlayer::Report(),
                                                    HandFactory::make(m_options.player, handSeed));
    }
    m_controls = std::make_unique<PlayerControls>();
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    pauseRunningBattle();
    engine::Director& director = engine::Director::instance();
    director.pause();
    director.stopAnimation();
    SoundManager::pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground()
{
    engine::Director& director = engine::Director::instance();
    director.resume();
    director.startAnimation();
    SoundManager::updateBackgroundMusic();
}

void GameApplication::applicationWillTerminate()
{
    SettingsManager::finishWrites(); // a failed one is tried again below
    if (SaveState::isFailing()) {
        DBManager::retryFailedSaves();
        SettingsManager::retryFailedSave();
    }
    shutdown();
}

// The start-up order, written once: each manager may use those above it.
std::vector<GameApplication::Manager> GameApplication::managers() const
{
    const std::optional<std::uint32_t> seed = m_options.seed;
    return {
        // First, so that a progress file refused leaves every file of the player as it was:
        // the settings write the preferences as they start.
        {DBManager::initialize, DBManager::shutdown},
        {[] {
             SettingsManager::initialize();
             Language::initialize(engine::preferredLanguages());
             applyStoredSettings();
         },
         SettingsManager::shutdown},
        {[seed] {
             GlobalUtility::initialize();
             if (seed) GlobalUtility::seedRandom(*seed);
         },
         GlobalUtility::shutdown},
        {SoundManager::initialize, SoundManager::shutdown},
        {ResourceContainer::initialize, ResourceContainer::shutdown},
        {[] { MenuManager::initialize(); }, MenuManager::shutdown},
        {LevelLoader::initialize, LevelLoader::shutdown},
    };
}

void GameApplication::shutdown()
{
    SceneRouter::clear();
    while (!m_stops.empty()) {
        m_stops.back()();
        m_stops.pop_back();
    }
}

bool GameApplication::step()
{
    engine::Director& director = engine::Director::instance();
    if (m_controls) m_controls->beforeFrame();
    const int steps = stepsThisFrame();
    // The built-in player acts per step, so that it plays the same game at every speed.
    for (int i = 0; i < steps && !director.isEnding(); ++i) {
        if (m_autoPlayer) m_autoPlayer->beforeFrame();
        director.stepFrame(float(director.getAnimationInterval()), i == steps - 1);
    }
    SettingsManager::reportFinishedWrite();
    SaveNotice::update();
    return !director.isEnding();
}
