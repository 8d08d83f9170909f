/*
 * Reads and cycles the stored game speed; with a fastest of 3, 2 % 3 + 1 gives 3 and 3 % 3 + 1
 * wraps to 1.
 */
#include "shell/GameSpeed.h"

#include "engine/services/NotificationCenter.h"
#include "shell/SettingsManager.h"

int GameSpeed::current()
{
    return SettingsManager::numberById(PrefGameSpeed);
}

int GameSpeed::next()
{
    SettingsManager::setNumberById(PrefGameSpeed, current() % kFastest + 1);
    engine::NotificationCenter::instance().postNotification(kChangedNotification);
    return current();
}
