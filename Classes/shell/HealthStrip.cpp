/*
 * Picks the lost-part colour at each call, so a changed setting shows at the next one.
 */
#include "shell/HealthStrip.h"

#include "shell/SettingsManager.h"

engine::Color4B HealthStrip::lostColor(const engine::Color4B& usual)
{
    constexpr engine::Color4B kHighContrast{220, 20, 60, 255};
    return SettingsManager::prefsOrDefault(PrefHighContrast) ? kHighContrast : usual;
}
