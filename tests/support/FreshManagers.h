#pragma once

#include "battle/LevelLoader.h"
#include "shell/GlobalUtility.h"
#include "shell/Language.h"
#include "shell/ResourceContainer.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

/// Stops the game's class-wide managers that a launch starts, so that the next launch finds
/// them as a new process does.
inline void forgetGameManagers()
{
    SoundManager::shutdown();
    SettingsManager::shutdown();
    Language::reset();
    GlobalUtility::shutdown();
    ResourceContainer::mResources.clear();
    LevelLoader::shutdown();
}
