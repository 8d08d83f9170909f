#include "shell/GameApplication.h"

#include <random>

#include "autoplay/AutoPlayer.h"
#include "controls/PlayerControls.h"
#include "battle/GameScene.h"
#include "battle/LevelLoader.h"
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
#include "shell/SaveNotice.h"
#include "shell/SaveState.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

namespace {

constexpr double kFrameInterval = 1.0 / 60;

/// Ends the touches of a running battle, and pauses it behind its panel unless one is shown.
void pauseRunningBattle()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running || running->getChildren().empty()) return;
    auto* battle = dynamic_cast<GameScene*>(running->getChildren().front().get());
    if (!battle) return;
    if (battle->getActive()) MenuManager::showMenu(MenuPause);
    battle->stopActions();
}

/// Steps of logic this frame: the game speed's in a battle in play, one elsewhere.
int stepsThisFrame()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    if (!running || running->getChildren().empty()) return 1;
    auto* battle = dynamic_cast<GameScene*>(running->getChildren().front().get());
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

GameApplication::GameApplication(const LaunchOptions& options) : m_options(options) {}

GameApplication::~GameApplication() = default;

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    // Effects are decoded as they are preloaded, so the device comes before the sound table.
    engine::Audio::instance().open(m_options.sound);

    // First, so that a progress file refused leaves every file of the player as it was: the
    // settings write the preferences as they start.
    DBManager::initialize();
    SettingsManager::initialize();
    Language::initialize(engine::preferredLanguages());
    applyStoredSettings();
    director.setStatsFont(engine::FileUtils::fullPathForFilename(FontUtility::kFontFile));
    GlobalUtility::initialize();
    if (m_options.seed) GlobalUtility::seedRandom(*m_options.seed);
    SoundManager::initialize();
    ResourceContainer::initialize();
    MenuManager::initialize();
    LevelLoader::initialize();

    director.runWithScene(MainMenuScene::scene());
    if (m_options.autoplay) {
        // The hand draws from its own generator, so its misses leave the game's shuffles alone.
        const std::uint32_t handSeed = m_options.seed.value_or(std::random_device()());
        m_autoPlayer = std::make_unique<AutoPlayer>(m_options.stages, AutoPlayer::Report(),
                                                    Hand::make(m_options.player, handSeed));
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
    if (!SaveState::isFailing()) return;
    DBManager::retryFailedSaves();
    SettingsManager::retryFailedSave();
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
    SaveNotice::update();
    return !director.isEnding();
}
